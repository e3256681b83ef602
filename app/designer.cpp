// Construction and the window's own events: open and resize.
#include "app/designer.h"

#include <string>

#include "canvas/object_kinds.h"
#include "connectors/connector_ends.h"

namespace flow {

w_flow_design::w_flow_design(engine::Canvas& canvas, WindowSystem& windowSystem)
    : dw_drawing(canvas),
      ws(windowSystem),
      connector_ends_(std::make_unique<ConnectorEnds>(canvas)) {
  change_subscription_ =
      dw_drawing.SubscribeChanges([this](const engine::Change& change) { on_canvas_change(change); });
}

w_flow_design::~w_flow_design() { dw_drawing.Unsubscribe(change_subscription_); }

void w_flow_design::on_canvas_change(const engine::Change& change) {
  // A drag moves or resizes a drawn object; the background, the handles and the grid lines
  // are only kept in step with the view.
  if (change.kind != engine::Change::Kind::Changed || !(change.aspects & engine::kChangePlace))
    return;
  const std::string& name = change.object->name;
  if (kinds::is_background(name) || kinds::is_handle(name) || kinds::is_grid_line(name)) return;
  ++moves_;
}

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
