#include "import/diagram_units.h"

#include <algorithm>
#include <cmath>

#include "core/unit_limit.h"

namespace flow {
namespace {

constexpr double kUnitsPerPixel = 4;
// The room left of and above a diagram that had to be shifted.
constexpr double kMarginPixels = 20;
// The farthest a shape may reach and the largest size it may have: a diagram of numbers far
// beyond what any modeler shows still makes values the designer's sums cannot overflow.
constexpr double kFarthest = kUnitLimit / 2.0;

long long units(double pixels) {
  return std::llround(std::clamp(pixels * kUnitsPerPixel, -kFarthest, kFarthest));
}

struct Extent {
  double left = 0, top = 0, bottom = 0;
  bool any = false;
  void add(double x, double y) {
    left = any ? std::min(left, x) : x;
    top = any ? std::min(top, y) : y;
    bottom = any ? std::max(bottom, y) : y;
    any = true;
  }
  void add(const std::optional<bpmn::Bounds>& b) {
    if (!b) return;
    add(b->x, b->y);
    add(b->x + b->width, b->y + b->height);
  }
  void add(const std::vector<bpmn::Waypoint>& points) {
    for (const bpmn::Waypoint& p : points) add(p.x, p.y);
  }
};

}  // namespace

DiagramUnits::DiagramUnits(const bpmn::BpmnProcess& process) {
  Extent extent;
  for (const bpmn::FlowNode& node : process.nodes) extent.add(node.bounds);
  for (const bpmn::Annotation& annotation : process.annotations) extent.add(annotation.bounds);
  for (const bpmn::SequenceFlow& flow : process.flows) extent.add(flow.waypoints);
  for (const bpmn::Association& association : process.associations) extent.add(association.waypoints);
  if (!extent.any) return;
  if (extent.left < 0) shift_x_ = kMarginPixels - extent.left;
  if (extent.top < 0) shift_y_ = kMarginPixels - extent.top;
  bottom_ = y(extent.bottom);
}

long long DiagramUnits::x(double pixels) const { return units(pixels + shift_x_); }
long long DiagramUnits::y(double pixels) const { return units(pixels + shift_y_); }

engine::Box DiagramUnits::box(const bpmn::Bounds& bounds) const {
  // A size of nothing (or less) is drawn one pixel wide, so the block can still be seen and
  // taken hold of.
  const long long left = x(bounds.x), top = y(bounds.y);
  const long long width = std::max<long long>(units(bounds.width), kUnitsPerPixel);
  const long long height = std::max<long long>(units(bounds.height), kUnitsPerPixel);
  return engine::Box::OfSize(left, top, width, height);
}

UnitPoint DiagramUnits::point(const bpmn::Waypoint& waypoint) const {
  return {x(waypoint.x), y(waypoint.y)};
}

std::vector<UnitPoint> DiagramUnits::points(const std::vector<bpmn::Waypoint>& waypoints) const {
  std::vector<UnitPoint> out;
  out.reserve(waypoints.size());
  for (const bpmn::Waypoint& p : waypoints) out.push_back(point(p));
  return out;
}

}  // namespace flow
