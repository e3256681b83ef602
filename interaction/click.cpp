// The left click on the canvas: moves the selection to the clicked object, carries out the
// armed tool (a new block on the background, or the start and end pick of a connector) and
// has the resize handles redrawn by a posted call.

#include <cmath>
#include <string>

#include "app/designer.h"
#include "core/object_kinds.h"
#include "core/value_text.h"

namespace flow {
namespace {

// The press opens the step that its release closes (documents/history.cpp); once the click
// is handled, what it left selected is what a drag moves.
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
    w_flow_design& w;
    ~NoteMovesAtPress() { w.moves_at_press_ = w.moves_; }
  } note_moves_at_press{*this};
  std::string sobject = wf_object_at_pointer();

  if (sobject != is_selected_object && !is_selected_object.empty() &&
      !kinds::is_background(is_selected_object)) {
    wf_select_object(is_selected_object, false);
    is_selected_object.clear();
  }

  const int v_scroll_pos = text_to_units(dw_drawing.Describe("Canvas.VerticalScrollPosition"));
  const int h_scroll_pos = text_to_units(dw_drawing.Describe("Canvas.HorizontalScrollPosition"));
  const int pt_x = static_cast<int>(std::trunc(dw_drawing.PointerX() / ir_zoom + h_scroll_pos));
  const int pt_y = static_cast<int>(std::trunc(dw_drawing.PointerY() / ir_zoom + v_scroll_pos));

  if (kinds::is_grid_line(sobject)) sobject = kinds::kBackground;

  if (!sobject.empty() && !kinds::is_background(sobject)) wf_highlight_object(sobject);

  is_selected_object = sobject;

  if (kinds::is_background(sobject)) {
    struct Tool {
      const char* state;
      std::string* last_object;
      int default_width, default_height;
      void (w_flow_design::*create)(int, int, int, int, const std::string&);
    };
    const Tool tools[] = {
        {"text_t", &is_lasttext_obj, ii_text_w, ii_text_h, &w_flow_design::wf_create_text_block},
        {"oval_t", &is_lastoval_obj, ii_oval_w, ii_oval_h, &w_flow_design::wf_create_oval_block},
        {"rr_t", &is_lastrr_obj, ii_rr_w, ii_rr_h, &w_flow_design::wf_create_rr_block},
        {"r_t", &is_lastr_obj, ii_r_w, ii_r_h, &w_flow_design::wf_create_r_block},
        {"p_t", &is_lastp_obj, ii_p_w, ii_p_h, &w_flow_design::wf_create_p_block},
    };
    bool created = false;
    for (const Tool& tool : tools) {
      if (is_state != tool.state) continue;
      // The next block of a kind takes the size of the last one; a size that reads as 0
      // (none yet, or deleted since) falls back to the kind's default.
      int li_text_w = 0, li_text_h = 0;
      if (!is_blank(*tool.last_object)) {
        li_text_w = text_to_units(dw_drawing.Describe(*tool.last_object + ".width"));
        li_text_h = text_to_units(dw_drawing.Describe(*tool.last_object + ".height"));
      }
      if (li_text_w == 0) li_text_w = tool.default_width;
      if (li_text_h == 0) li_text_h = tool.default_height;
      is_state.clear();
      wf_modifydw("Canvas.Pointer=''");
      (this->*tool.create)(pt_x, pt_y, li_text_w, li_text_h, is_text_border);
      created = true;
      break;
    }
    if (!created && is_state == "line_t") {
      is_state.clear();
      wf_modifydw("Canvas.Pointer=''");
    }
    ws.post([this, selected = is_selected_object] { wf_create_resizeborder(selected); });
    return 0;
  }

  if (is_state == "line_t") {
    const bool start_pick = is_start_obj.empty();
    std::string& picked = start_pick ? is_start_obj : is_end_obj;
    picked = is_selected_object;
    // A click on a caption stands for its shape.
    if (kinds::is_caption(is_selected_object)) {
      picked = kinds::shape_of_caption(is_selected_object);
      dw_drawing.SetPosition(is_selected_object, "", true);
    }
    if (start_pick) {
      wf_modifydw("Canvas.Pointer='join2.cur'");
      ib_gesture_held = ib_gesture;  // the end pick completes the step
    } else {
      wf_modifydw("Canvas.Pointer=''");
      wf_draw_line(is_start_obj, is_end_obj, 0, is_curr_line_type, 0);
      is_start_obj.clear();
      is_end_obj.clear();
      is_state.clear();
    }
    ws.post([this, selected = is_selected_object] { wf_create_resizeborder(selected); });
    return 0;
  }

  // A connector keeps an armed block tool armed and gets no handles.
  if (kinds::is_connector_segment(is_selected_object)) return 0;

  is_start_obj.clear();
  is_end_obj.clear();
  is_state.clear();
  wf_modifydw("Canvas.Pointer=''");
  ws.post([this, selected = is_selected_object] { wf_create_resizeborder(selected); });
  return 0;
}

}  // namespace flow
