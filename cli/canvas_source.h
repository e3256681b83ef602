#pragma once
// A drawing held whole on a canvas of its own, read as the flow reads a drawing: what flowtool
// reads of a BPMN model, which has no drawing file to read in one pass.

#include <cstddef>
#include <string>
#include <string_view>

#include "core/drawing_source.h"
#include "core/flow_model.h"
#include "engine/canvas.h"

namespace flow::cli {

class CanvasSource final : public DrawingSource {
 public:
  CanvasSource() : model_(canvas_) {}

  engine::Canvas& canvas() { return canvas_; }

  void for_each_object(engine::FunctionRef<bool(const DrawnObject&)> visit) const override {
    model_.for_each_object(visit);
  }
  bool find_object(std::string_view name, DrawnObject& found) const override {
    return model_.find_object(name, found);
  }
  std::string describe(std::string_view requests) const override { return model_.describe(requests); }
  std::size_t object_count() const override { return model_.object_count(); }

 private:
  engine::Canvas canvas_;
  FlowModel model_;
};

}  // namespace flow::cli
