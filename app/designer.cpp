// Construction and the window's own events: open and resize.
#include "app/designer.h"

#include <algorithm>
#include <climits>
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
  using Kind = engine::Change::Kind;
  if (change.kind == Kind::Replaced) {
    // Anything may lie anywhere now.
    grown_right_ = grown_bottom_ = INT_MAX;
    return;
  }
  const bool placed = change.kind == Kind::Created ||
                      (change.kind == Kind::Changed && (change.aspects & engine::kChangePlace));
  if (!placed) return;
  const engine::Object& object = *change.object;
  // The grid follows the background; it never makes it grow.
  if (kinds::is_background(object.name) || kinds::is_grid_line(object.name) ||
      object.type == engine::ObjectType::Column)
    return;
  const engine::Box box = engine::FootprintOf(object);
  grown_right_ = static_cast<int>(std::clamp<std::int64_t>(box.right, grown_right_, INT_MAX));
  grown_bottom_ = static_cast<int>(std::clamp<std::int64_t>(box.bottom, grown_bottom_, INT_MAX));
  // A drag moves or resizes a drawn object; the handles are only kept in step with the view.
  if (change.kind == Kind::Changed && !kinds::is_handle(object.name)) ++moves_;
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
