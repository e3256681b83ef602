#pragma once
// Saving a file whole or not at all: the drawing, the recovery copies and the files exported
// from a drawing all go through here.
//
// The text goes to a temporary file in the target's folder, is flushed to the disk and is then
// renamed over the target, so the target holds its old or its new text, never a mixture.
// - A symbolic link is saved through: the file it points to is replaced, the link stays.
// - A replaced file keeps its permissions, and its owner and group where the process may set
//   them. A file the user may not write is refused, not replaced behind their back.
// - Only a regular file is replaced: a device, a pipe or a socket at the path is refused, so
//   that a name such as /dev/full never becomes a plain file.
// - The temporary file has no name at all where the file system allows it (O_TMPFILE), so a
//   save killed half-way leaves nothing behind; elsewhere it has a short name of one pattern,
//   and the next save into the folder removes those of processes that no longer run.

#include <string>
#include <string_view>

#include "engine/function_ref.h"

namespace engine {

// Why a save failed, for callers that put it in their own words.
enum class SaveProblem {
  None,
  NoName,        // the path is empty
  NoFolder,      // the folder does not exist (or is not a folder)
  IsFolder,      // the path names a folder
  NotRegular,    // the path names a device, a pipe or a socket, which a save must not replace
  ReadOnly,      // the file exists and the user may not write it
  NoPermission,  // the folder may not be written
  NoSpace,       // the disk or the user's quota is full
  NameTooLong,   // the file system refuses the name
  LinkLoop,      // symbolic links that lead round in a circle
  Abandoned,     // the content's own writer gave up (for its own reason); nothing was saved
  Other,
};

struct SaveResult {
  SaveProblem problem = SaveProblem::None;
  std::string message;  // "" on success, else the engine's words, naming the path
  std::string written;  // the file written: the target of a link saved through
  bool ok() const { return problem == SaveProblem::None; }
};

struct AtomicSaveOptions {
  // Off only in tests, to exercise the named temporary that some file systems need.
  bool unnamed_temporary = true;
};

// Saves `text` as the file `path` (see above).
SaveResult AtomicSave(const std::string& path, std::string_view text,
                      const AtomicSaveOptions& options = {});

// The same for content made piece by piece, never whole in memory (a large picture): `write`
// hands each piece to `put`, which answers false once the file refused one, and answers
// whether the content is complete. Nothing is saved unless it is.
using PutPiece = FunctionRef<bool(std::string_view piece)>;
SaveResult AtomicSaveWith(const std::string& path, FunctionRef<bool(PutPiece put)> write,
                          const AtomicSaveOptions& options = {});

// The same, answering only "" or the message.
std::string SaveFileAtomically(const std::string& path, std::string_view text);

// Whether `name` has the pattern of this program's named temporary files.
bool IsSaveTemporaryName(std::string_view name);

}  // namespace engine
