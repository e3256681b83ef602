#pragma once
// The files of recovery copies: the folder they live in, the delay before a copy is written,
// the '#' lines in which a copy records the drawing it stands for, and the list of copies.

#include <cstdint>
#include <string>
#include <vector>

namespace flow {

// $XDG_STATE_HOME/flowdesigner/recovery, or ~/.local/state/flowdesigner/recovery when the
// variable is unset or not an absolute path; "" when neither can be found.
std::string recovery_folder(const char* state_home, const char* home);
// Creates `folder` and its missing parents with mode 0700 and gives an existing one that
// mode, since the copies hold the user's drawings. Answers "" or why not, with the system's
// error number in `error_number` when given.
std::string make_private_folder(const std::string& folder, int* error_number = nullptr);

// The delay of FLOWDESIGNER_AUTOSAVE_SECONDS: a whole number of seconds from 1 to 3600;
// 5 when unset or anything else.
int autosave_delay_seconds(const char* value);

// What a copy records in its '#' lines, which a drawing reader passes over.
struct CopyRecord {
  std::string own_file;      // the drawing's own file; "" for a new drawing
  std::int64_t written = 0;  // when the copy was taken, in seconds since 1970
};
// The record as lines, each ending in a line feed.
std::string copy_record_lines(const CopyRecord& record);
// Reads the record of the copy at `path` into `record`. Answers "" or why the file is no
// readable copy (not a drawing file, no record).
std::string read_copy_record(const std::string& path, CopyRecord& record);

// The copies in `folder` (files named *.PSR, not hidden ones such as a save's temporary
// file), sorted by name.
std::vector<std::string> copies_in(const std::string& folder);
// The copies whose lock file ("<copy>.lock") is in `folder` while the copy itself is not:
// what a designer ended after its copy had gone leaves behind.
std::vector<std::string> locks_without_copy_in(const std::string& folder);

}  // namespace flow
