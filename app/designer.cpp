// Construction and the window's own events: open and resize.
#include "app/designer.h"

#include <string>


namespace flow {

w_flow_design::w_flow_design(engine::Canvas& canvas, WindowSystem& windowSystem)
    : dw_drawing(canvas), ws(windowSystem) {}

void w_flow_design::open() {
  // The drawn objects live in the detail band, which is shown only while there is a row.
  dw_drawing.InsertRow(0);
}

void w_flow_design::resize() {
  // The event's own width and height are not used: the workspace is read again.
  const int width = ws.workspaceWidth() - kCanvasX;
  const int height = ws.workspaceHeight() - kCanvasY;
  dw_drawing.Resize(width, height);
  fit_background();
}

}  // namespace flow
