#pragma once
// Bringing a canvas object into sight: the canvas view scrolls, as little as it must, until
// the object's box (a line's end points) lies inside the visible part.

#include <string>

namespace flow::ui {

class CanvasView;

// Answers false when the canvas holds no object of that name.
bool scrollIntoView(CanvasView& view, const std::string& name);

}  // namespace flow::ui
