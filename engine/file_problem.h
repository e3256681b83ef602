#pragma once
// Why a drawing file could not be opened or saved, in terms a caller can explain in its own
// words. The engine's answer text stays English; this record says what kind of failure it
// was, so that nobody has to read that text to tell.

#include <cstddef>
#include <string>

#include "engine/atomic_file.h"

namespace engine {

enum class FileProblemKind {
  None,
  NoFileName,      // the path is empty
  NotFound,        // the file to open does not exist
  FolderNotFound,  // the folder to save into does not exist
  IsAFolder,       // the path names a folder
  NotRegularFile,  // the path names a device, a pipe or a socket
  TooLarge,        // the drawing needs more memory than the machine has free
  NotADrawing,     // no drawing file: another header, or a text that is not UTF-8
  NewerFormat,     // a drawing file of a version newer than this program reads: `reason`
                   // holds that version's number
  BadLine,         // a line of the file was refused: `line` and `reason`
  ReadOnly,        // the file to save exists and the user may not write it
  NoPermission,    // the file or its folder may not be read or written
  NoSpace,         // the disk or the user's quota is full
  NameTooLong,     // the file system refuses the name
  LinkLoop,        // symbolic links that lead round in a circle
  System,          // another failed call to the system: `error_number` is its errno (0 when
                   // not known)
};

struct FileProblem {
  FileProblemKind kind = FileProblemKind::None;
  int error_number = 0;
  std::size_t line = 0;
  std::string reason;  // BadLine: what was wrong with the line (English)
};

// What a failed save (engine/atomic_file.h) was, in these terms.
inline FileProblem FileProblemOf(SaveProblem save) {
  FileProblem problem;
  switch (save) {
    case SaveProblem::None: break;
    case SaveProblem::NoName: problem.kind = FileProblemKind::NoFileName; break;
    case SaveProblem::NoFolder: problem.kind = FileProblemKind::FolderNotFound; break;
    case SaveProblem::IsFolder: problem.kind = FileProblemKind::IsAFolder; break;
    case SaveProblem::NotRegular: problem.kind = FileProblemKind::NotRegularFile; break;
    case SaveProblem::ReadOnly: problem.kind = FileProblemKind::ReadOnly; break;
    case SaveProblem::NoPermission: problem.kind = FileProblemKind::NoPermission; break;
    case SaveProblem::NoSpace: problem.kind = FileProblemKind::NoSpace; break;
    case SaveProblem::NameTooLong: problem.kind = FileProblemKind::NameTooLong; break;
    case SaveProblem::LinkLoop: problem.kind = FileProblemKind::LinkLoop; break;
    case SaveProblem::Abandoned:
    case SaveProblem::Other: problem.kind = FileProblemKind::System; break;
  }
  return problem;
}

}  // namespace engine
