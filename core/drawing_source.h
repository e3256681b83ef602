#pragma once
// What the flow-data extraction, the flow check and the BPMN export read of a drawing: every
// object's name, type, texts, picture file, place and whether it is shown, in creation order, an object by name, and the answer
// to a describe request. The window reads them from its model of the canvas (FlowModel);
// flowtool from a drawing file read in one pass for its flow alone (LeanSource). The rules
// that make flow data of them are written once, over this.

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/function_ref.h"
#include "engine/object.h"
#include "engine/object_box.h"

namespace flow {

// An object as the flow reads it: views of the drawing's own texts, valid until it changes.
struct DrawnObject {
  std::string_view name;
  engine::ObjectType type = engine::ObjectType::Rectangle;
  std::string_view text, tag;
  std::string_view filename;  // a picture's file, as given
  bool painted = true;        // painted and hit at all (engine::Canvas::IsPainted)
  // A line's ends; any other object's box (x, y, width, height).
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  int x = 0, y = 0, width = 0, height = 0;
  std::string_view label;  // a connector's condition, on its first segment

  // Its box as the flow check and the BPMN export place it (a negative size reaches left or up).
  engine::Box box() const { return engine::Box::OfSize(x, y, width, height); }
};

class DrawingSource {
 public:
  virtual ~DrawingSource() = default;
  // Every object in creation order; `visit` answers false to stop.
  virtual void for_each_object(engine::FunctionRef<bool(const DrawnObject&)> visit) const = 0;
  // The object named `name`; false when there is none.
  virtual bool find_object(std::string_view name, DrawnObject& found) const = 0;
  // What the canvas answers to the describe requests (engine::Canvas::Describe).
  virtual std::string describe(std::string_view requests) const = 0;
  virtual std::size_t object_count() const = 0;
};

}  // namespace flow
