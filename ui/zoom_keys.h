#pragma once
// The zoom keys of the main window: Ctrl+= and Ctrl++ zoom in, Ctrl+- zooms out (each around
// the middle of the canvas), Ctrl+0 goes back to 100 %, Ctrl+Shift+0 fits the whole drawing.

class QWidget;

namespace flow::ui {

class CanvasView;

// Adds the keys to `window`, acting on `view`, wherever the focus is in the window.
void addZoomKeys(QWidget* window, CanvasView* view);

}  // namespace flow::ui
