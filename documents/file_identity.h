#pragma once
// What the designer remembers of its drawing's own file when it opens or saves it, so that a
// later save can tell whether someone else has changed the file in between: another designer
// that saved the same drawing, another program that rewrote it, or a file deleted meanwhile.
//
// The size and a hash of the bytes decide. The modification time is remembered too and
// named in the record, but a new time with the same bytes (a touch, or another designer
// saving the very same drawing) is no change: nothing would be lost by writing over it.

#include <cstdint>
#include <string>

namespace flow {

struct FileIdentity {
  bool known = false;   // the record stands for a file that was opened or saved
  bool exists = false;  // a regular file was there
  std::uintmax_t size = 0;
  std::int64_t modified_ns = 0;  // the modification time, in nanoseconds since 1970
  std::uint64_t hash = 0;        // of the whole content
};

// The identity of the regular file at `path` as it is now (exists false when there is none,
// or it is a device or a pipe, which is never read).
FileIdentity identify_file(const std::string& path);

enum class FileChange { None, Changed, Gone };

// How the file at `path` differs from what `remembered` recorded of it: None when nothing
// was recorded, or the bytes are the same.
FileChange file_change_since(const FileIdentity& remembered, const std::string& path);

}  // namespace flow
