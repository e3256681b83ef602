// Construction and the window's own events: open and resize.
#include "app/designer.h"

#include <algorithm>
#include <climits>
#include <string>

#include "core/object_kinds.h"
#include "core/step_names.h"
#include "interaction/font_color_choice.h"

namespace flow {

w_flow_design::w_flow_design(engine::Canvas& canvas, WindowSystem& windowSystem)
    : dw_drawing_(canvas),
      ws_(windowSystem),
      model_(canvas),
      edits_(model_, counters_),
      connectors_(edits_),
      captions_(edits_),
      document_(edits_, ws_, *this),
      menus_(edits_, connectors_, ws_, placing_,
             {[this] { ue_cancelselect(); }, [this] { dw_drawing_doubleclicked(); },
              [this](str_choosefont& cf, str_logfont& lf) { return wf_choosefont(cf, lf); },
              [this](std::int64_t& color) { return wf_choosecolor(color); }}) {
  // What follows an edit's moved blocks: their captions, the handles, their connectors.
  edits_.add_follow_up(captions_);
  edits_.add_follow_up(*this);
  edits_.add_follow_up(connectors_);
  edits_.set_router(connectors_);
  change_subscription_ =
      dw_drawing_.SubscribeChanges([this](const engine::Change& change) { on_canvas_change(change); });
}

w_flow_design::~w_flow_design() { dw_drawing_.Unsubscribe(change_subscription_); }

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
  dw_drawing_.InsertRow(0);
}

void w_flow_design::resize() {
  // The event's own width and height are not used: the workspace is read again.
  const int width = ws_.workspaceWidth() - kCanvasX;
  const int height = ws_.workspaceHeight() - kCanvasY;
  dw_drawing_.Resize(width, height);
  fit_background();
}

bool w_flow_design::wf_choosefont(str_choosefont& cf, str_logfont& lf) {
  // The canvas control stands for its window: its address is the owner's identity here.
  return choose_font(ws_, &dw_drawing_, cf, lf);
}

bool w_flow_design::wf_choosecolor(std::int64_t& color) { return choose_color(ws_, color); }

std::string w_flow_design::wf_step_object(const std::string& name) const {
  return step_object(dw_drawing_, name);
}

}  // namespace flow
