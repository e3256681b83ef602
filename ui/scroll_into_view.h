#pragma once
// Bringing a canvas object into sight: the canvas view scrolls, as little as it must, until
// the object's box (a line's end points) lies inside the visible part.

#include <QRect>
#include <string>

namespace flow::ui {

class CanvasView;

// Answers false when the canvas holds no object of that name. `covered` is a part of the
// viewport (its pixels) that another window hides, such as the flow-data window the object
// was chosen in: where the object fits beside it, above or below, it is brought there.
bool scrollIntoView(CanvasView& view, const std::string& name, const QRect& covered = {});

}  // namespace flow::ui
