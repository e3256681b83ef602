#pragma once
// The drawing file: a UTF-8 text of commands in the engine's own grammar. See
// docs/psr-format.md for the layout.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/atomic_file.h"
#include "engine/document.h"
#include "engine/drawing_lines.h"
#include "engine/file_problem.h"

namespace engine {

// The first line of a file of the first version, which is every file that uses nothing of a
// later one (engine/file_format.h).
inline constexpr const char* kPsrHeader = "FLOWDESIGN PSR 1";

// Picks the names of objects a file leaves out; empty: none.
using LeaveOutNames = std::function<bool(std::string_view name)>;

// The file text for `document`, without the drawn objects `leaveOut` picks (the layout's own
// objects are always written).
std::string WriteDrawing(const Document& document, const LeaveOutNames& leaveOut = {});
// One object as the file writes it: a layout's own object is written as assignments.
struct WrittenObject {
  const Object* object;
  bool layout;
};
// The file text of a drawing given as its layout name, its objects in creation order and its
// number of data rows; `comments` ('#' lines, each ending in a line feed) follow the two
// header lines, where every reader passes over them.
std::string WriteDrawing(std::string_view layout, const std::vector<WrittenObject>& objects,
                         int rows, std::string_view comments = {});
// The same texts handed to `put` in pieces as they are made, so that a large drawing is never
// whole in memory; false once `put` refused a piece.
bool WriteDrawingTo(const Document& document, const LeaveOutNames& leaveOut, PutPiece put);
bool WriteDrawingTo(std::string_view layout, const std::vector<WrittenObject>& objects, int rows,
                    std::string_view comments, PutPiece put);
// Reads the file text into `into` (a fresh document or lean store). Answers "" or the error, naming the
// line ("line 7: unknown property 'foo'"). A large file is read on several threads, with
// the same outcome as on one.
std::string ReadDrawing(std::string_view text, DrawingTarget& into, const ReadOptions& options = {},
                        FileProblem* problem = nullptr);

// Writes `document` to `path` whole or not at all (engine/atomic_file.h), without the drawn
// objects `leaveOut` picks; memory that runs out while it writes fails the save, and the file
// is left as it was.
std::string SaveDrawingFile(const Document& document, const std::string& path,
                            const LeaveOutNames& leaveOut = {});
SaveResult SaveDrawing(const Document& document, const std::string& path,
                       const LeaveOutNames& leaveOut = {});
// Opens `path` into `into` (a fresh document or lean store). Answers "" or the reason in English, and notes
// in `problem` (when given) what kind of failure it was.
std::string LoadDrawingFile(const std::string& path, DrawingTarget& into,
                            const ReadOptions& options = {}, FileProblem* problem = nullptr);

}  // namespace engine
