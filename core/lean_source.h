#pragma once
// A drawing file read in one pass for its flow alone (engine/lean_drawing.h), as the flow data
// reads a drawing (core/drawing_source.h): what flowtool's flowdata, check and BPMN export
// read, without the document the window shows.
//
// It holds the drawing as the designer shows it once opened: without the grid lines and
// selection handles that files of older versions hold. A describe request that asks more than
// the lean drawing keeps (a connector naming something that is no object name, which the
// canvas reads as several requests) is answered by the whole drawing, read again from the file
// when first asked: the answer is the canvas's own.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/drawing_source.h"
#include "engine/canvas.h"
#include "engine/file_problem.h"

namespace engine {
class LeanDrawing;
}

namespace flow {

class LeanSource final : public DrawingSource {
 public:
  // Opens the whole drawing as a canvas, for the requests the lean drawing cannot answer.
  using WholeDrawing = std::function<void(engine::Canvas& canvas)>;

  LeanSource(std::unique_ptr<engine::LeanDrawing> drawing, WholeDrawing whole);
  ~LeanSource() override;

  void for_each_object(engine::FunctionRef<bool(const DrawnObject&)> visit) const override;
  bool find_object(std::string_view name, DrawnObject& found) const override;
  std::string describe(std::string_view requests) const override;
  std::size_t object_count() const override;

  const engine::LeanDrawing& drawing() const { return *drawing_; }

 private:
  std::unique_ptr<engine::LeanDrawing> drawing_;
  WholeDrawing whole_;
  mutable std::unique_ptr<engine::Canvas> canvas_;
};

// Reads the drawing file `path` for its flow; answers "" or the engine's reason (as the canvas
// gives it on open), noting its kind in `problem`. `source` is set only on success.
std::string read_lean_drawing_file(const std::string& path, std::unique_ptr<LeanSource>& source,
                                   engine::FileProblem* problem);

}  // namespace flow
