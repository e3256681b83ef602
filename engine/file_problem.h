#pragma once
// Why a drawing file could not be opened or saved, in terms a caller can explain in its own
// words. The engine's answer text stays English; this record says what kind of failure it
// was, so that nobody has to read that text to tell.

#include <cstddef>
#include <string>

namespace engine {

enum class FileProblemKind {
  None,
  NoFileName,      // the path is empty
  NotFound,        // the file to open does not exist
  FolderNotFound,  // the folder to save into does not exist
  IsAFolder,       // the path names a folder
  TooLarge,        // larger than a drawing file may be
  NotADrawing,     // no drawing file: another header, or a text that is not UTF-8
  BadLine,         // a line of the file was refused: `line` and `reason`
  System,          // a call to the system failed: `error_number` is its errno
};

struct FileProblem {
  FileProblemKind kind = FileProblemKind::None;
  int error_number = 0;
  std::size_t line = 0;
  std::string reason;  // BadLine: what was wrong with the line (English)
};

}  // namespace engine
