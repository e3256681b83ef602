#pragma once
// Where a BPMN diagram's shapes and lines come on the canvas. A diagram counts in pixels, the
// canvas in window units, four to a pixel (a modeler shows a shape at the size the designer
// does, and the BPMN export divides by four). A diagram may reach left of or above its origin,
// where the canvas has no room: the whole is then shifted right or down, never scaled.

#include <vector>

#include "bpmn/bpmn_process.h"
#include "engine/object_box.h"

namespace flow {

// A point in canvas units.
struct UnitPoint {
  long long x = 0, y = 0;
  bool operator==(const UnitPoint&) const = default;
};

class DiagramUnits {
 public:
  // Looks at everything the process's diagram places (shapes and lines) for its extent.
  explicit DiagramUnits(const bpmn::BpmnProcess& process);

  engine::Box box(const bpmn::Bounds& bounds) const;
  UnitPoint point(const bpmn::Waypoint& waypoint) const;
  std::vector<UnitPoint> points(const std::vector<bpmn::Waypoint>& waypoints) const;
  // The lowest canvas y below every shape and line placed (0 for an empty diagram).
  long long bottom() const { return bottom_; }

 private:
  long long x(double pixels) const;
  long long y(double pixels) const;

  double shift_x_ = 0, shift_y_ = 0;  // pixels
  long long bottom_ = 0;
};

}  // namespace flow
