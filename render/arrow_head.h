#pragma once
// The arrow head as it is painted. A connector stores its head as three thin segments: the
// stub from the head's base to the tip and two barbs at 45 degrees from their outer ends to
// the tip. The picture shows a filled triangle instead, as long as the barbs reach back plus
// the pen's reach (so it grows with the pen, and with the drawing when zoomed), in the
// barbs' own outer boxes, which the engine files and culls them by; each barb fills the
// half of the triangle on its side, so that what is painted is the union of what each
// object covers.

#include <QLineF>
#include <QPolygonF>
#include <optional>

#include "engine/object.h"

namespace flow::ui {

// The half of the filled head that `barb` paints, given the stub of its connector and the
// reach of the pen (window units). Nothing when the two do not form a head (a stub without
// length, a barb that does not end at the stub's tip or lies on its axis): the barb is then
// painted as the line it is.
std::optional<QPolygonF> arrowHeadHalf(const engine::Object& barb, const engine::Object& stub,
                                       qreal penReach);

// The part of the stub painted as a line: it ends inside the filled head, so that its pen's
// end never blunts the head's point.
QLineF paintedStub(const engine::Object& stub, qreal penReach);

}  // namespace flow::ui
