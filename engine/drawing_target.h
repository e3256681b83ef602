#pragma once
// What a drawing file is read into: a document the canvas shows, or a lean store that keeps
// only what the flow data reads (engine/lean_drawing.h). The file's header, its pieces, the
// UTF-8 check and the memory watch are the reader's (engine/drawing_reader.h), the same for
// both; what the lines do is the target's, by the same rules of the grammar.

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

struct ReadOptions;
struct LineRefusal;

class DrawingTarget {
 public:
  virtual ~DrawingTarget() = default;
  // Makes room for `objects` objects in all, as a drawing file about to be read will bring.
  virtual void ReserveObjects(std::size_t objects) = 0;
  // The file was read whole: room made for objects that never came is given back.
  virtual void FitRoomToObjects() = 0;
  // "" when the layout exists, else an error; builds the layout's own objects.
  virtual std::string BuildLayout(std::string_view layout) = 0;
  // Reads `lines`, whose first line is line number `firstLine` of the file. Answers "" or
  // the first refusal, as ReadDrawingLines does (engine/drawing_lines.h).
  virtual std::string ReadLines(std::string_view lines, std::size_t firstLine,
                                const ReadOptions& options, LineRefusal* refusal) = 0;
};

}  // namespace engine
