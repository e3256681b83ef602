// The left click on the canvas: moves the selection to the clicked object, lets the armed
// tool act (a new block on the background, or the start and end pick of a connector) and has
// the resize handles redrawn by a posted call.

#include <cmath>
#include <string>

#include "app/designer.h"
#include "core/connector_tag.h"
#include "core/object_kinds.h"
#include "core/tokens.h"
#include "core/value_text.h"

namespace flow {
namespace {

// The press opens the step that its release closes (core/gesture.h); once the click is
// handled, what it left selected is what a drag moves.
class press_step {
 public:
  explicit press_step(w_flow_design& designer) : designer_(designer) {
    designer_.wf_begin_gesture();
  }
  ~press_step() { designer_.wf_note_gesture_target(); }
  press_step(const press_step&) = delete;
  press_step& operator=(const press_step&) = delete;

 private:
  w_flow_design& designer_;
};

}  // namespace

int w_flow_design::dw_drawing_clicked() {
  const press_step press(*this);
  // Whatever this click creates or changes, the release that follows it compares with this.
  struct NoteMovesAtPress {
    unsigned long& at_press;
    const unsigned long& moves;
    ~NoteMovesAtPress() { at_press = moves; }
  } note_moves_at_press{moves_at_press_, moves_};
  std::string sobject = wf_object_at_pointer();

  const std::string& selected = selection_.object();
  if (sobject != selected && !selected.empty() && !kinds::is_background(selected)) {
    wf_select_object(selected, false);
    selection_.clear_object();
  }

  const int v_scroll_pos = text_to_units(dw_drawing_.Describe("Canvas.VerticalScrollPosition"));
  const int h_scroll_pos = text_to_units(dw_drawing_.Describe("Canvas.HorizontalScrollPosition"));
  const int pt_x = static_cast<int>(std::trunc(dw_drawing_.PointerX() / ir_zoom_ + h_scroll_pos));
  const int pt_y = static_cast<int>(std::trunc(dw_drawing_.PointerY() / ir_zoom_ + v_scroll_pos));

  if (kinds::is_grid_line(sobject)) sobject = kinds::kBackground;
  note_lanes_at_press(sobject);

  if (!sobject.empty() && !kinds::is_background(sobject)) wf_highlight_object(sobject);

  selection_.set_object(sobject);

  ToolClick click;
  click.x = pt_x;
  click.y = pt_y;
  click.selected = sobject;
  click.place = [this](const Kind& kind, int x, int y) {
    const auto [width, height] = placing_.size_for(dw_drawing_, kind);
    switch (kind.kind) {
      case NodeKind::Ellipse: wf_create_oval_block(x, y, width, height, placing_.text_border); break;
      case NodeKind::RoundRectangle: wf_create_rr_block(x, y, width, height, placing_.text_border); break;
      case NodeKind::Rectangle: wf_create_r_block(x, y, width, height, placing_.text_border); break;
      case NodeKind::Picture: wf_create_p_block(x, y, width, height, placing_.text_border); break;
      case NodeKind::Text: wf_create_text_block(x, y, width, height, placing_.text_border); break;
      case NodeKind::Decision: wf_create_decision_block(x, y, width, height, placing_.text_border); break;
    }
  };
  click.draw = [this](std::string& start, std::string& end) {
    wf_draw_line(start, end, 0, connectors_.current_style(), 0);
  };
  click.point = [this](std::string_view cursor) { point(cursor); };
  click.raise = [this](const std::string& caption) { dw_drawing_.SetPosition(caption, "", true); };
  click.hold_step = [this] { edits_.gesture().hold(); };
  click.frame_selection = [this] {
    ws_.post([this, framed = selection_.object()] { wf_create_resizeborder(framed); });
  };

  if (kinds::is_background(sobject)) {
    tools_.armed().on_background(tools_, click);
    click.frame_selection();
    return 0;
  }
  tools_.armed().on_object(tools_, click);
  return 0;
}

std::string w_flow_design::wf_object_at_pointer() {
  // The handles only mark the selected block: what lies under the pointer on one is the
  // selection, unless the view holds an object there (a resize edge, or the corner a handle
  // grabs).
  if (!dw_drawing_.HoldsObject() && selection_.handle_frame()) {
    int x = 0, y = 0;
    dw_drawing_.PointerPoint(x, y);
    if (handle_at(*selection_.handle_frame(), x, y) >= 0) return selection_.object();
  }
  // A connector's label lies over everything: a click on it is a click on its connector.
  if (!dw_drawing_.HoldsObject()) {
    int x = 0, y = 0;
    dw_drawing_.PointerPoint(x, y);
    if (const EdgeId labelled = model_.label_at(x, y)) return segment_name(labelled.value, 0);
  }
  std::string answer = dw_drawing_.GetObjectAtPointer();
  return wf_get_token(answer, "\t");
}

}  // namespace flow
