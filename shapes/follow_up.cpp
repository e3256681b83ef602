// The follow-up after the left button is released on the canvas: the canvas moves and
// sizes objects by itself, so the caption has to be fitted to its shape again (or the
// shape brought under its dragged caption), the handles redrawn and the connectors of the
// moved block redrawn.

#include <cmath>
#include <string>

#include "app/designer.h"
#include "core/edit_step.h"
#include "core/object_kinds.h"
#include "core/value_text.h"

namespace flow {

namespace {

// A quotient of the caption geometry as a whole number, its fraction dropped.
int whole(double value) { return static_cast<int>(std::trunc(value)); }

}  // namespace

int w_flow_design::dw_drawing_lbuttonup() {
  // A release that moved and resized nothing since the click leaves captions and connectors
  // as they were (fitting them would only restack objects: an edit of the drawing out of a
  // mere click); the handles are drawn again for what is selected, and a block the click
  // placed past the background's edge takes the background along.
  if (moves_ == moves_at_press_) {
    ws.post([this, selected = is_selected_object, gesture = ii_gesture_count] {
      wf_create_resizeborder(selected);
      fit_background_if_outgrown();
      wf_end_gesture(gesture);
    });
    return 0;
  }
  // A release without its press still makes its follow-up one step.
  if (!ib_gesture) wf_begin_gesture();
  ws.post([this] { redraw_oval(); });
  ws.post([this] { redraw_rr(); });
  ws.post([this] { redraw_r(); });
  ws.post([this] { redraw_p(); });
  // The handles frame what is selected now, even if the selection changes before they run.
  ws.post([this, selected = is_selected_object] { wf_create_resizeborder(selected); });
  // A block moved or sized past the background's edge takes the background with it, so
  // that clicks beside it still land on the background. The step of the move ends with the
  // last follow-up.
  ws.post([this, gesture = ii_gesture_count] {
    redraw_lines();
    fit_background_if_outgrown();
    wf_end_gesture(gesture);
  });
  return 0;
}

int w_flow_design::redraw_oval() { return redraw_block_follow("oval_"); }
int w_flow_design::redraw_rr() { return redraw_block_follow("rr_"); }
int w_flow_design::redraw_r() { return redraw_block_follow("r_"); }
int w_flow_design::redraw_p() { return redraw_block_follow("p_"); }

int w_flow_design::redraw_block_follow(const std::string& prefix) {
  const edit_step step(*this, "");
  dw_drawing.SetRedraw(false);
  const std::string& selected = is_selected_object;
  const int x = text_to_units(dw_drawing.Describe(selected + ".x"));
  const int y = text_to_units(dw_drawing.Describe(selected + ".y"));
  const int w = text_to_units(dw_drawing.Describe(selected + ".width"));
  const int h = text_to_units(dw_drawing.Describe(selected + ".height"));

  if (starts_with(selected, prefix) && kinds::is_caption(selected)) {
    // The caption was dragged: the shape moves so that the caption sits in its middle.
    const std::string shape = kinds::shape_of_caption(selected);
    const int w1 = text_to_units(dw_drawing.Describe(shape + ".width"));
    const int h1 = text_to_units(dw_drawing.Describe(shape + ".height"));
    dw_drawing.Modify(shape + ".x=" + std::to_string(x - whole(w1 / 6.0)));
    dw_drawing.Modify(shape + ".y=" + std::to_string(y - whole(h1 / 6.0)));
    dw_drawing.SetPosition(selected, "", true);
  } else if (starts_with(selected, prefix)) {
    // The shape was moved or resized: its caption takes the middle two thirds again.
    const std::string caption = kinds::caption_of(selected);
    dw_drawing.Modify(caption + ".width=" + std::to_string(whole(2.0 * w / 3.0)));
    dw_drawing.Modify(caption + ".height=" + std::to_string(whole(2.0 * h / 3.0)));
    dw_drawing.Modify(caption + ".x=" + std::to_string(x + whole(w / 6.0)));
    dw_drawing.Modify(caption + ".y=" + std::to_string(y + whole(h / 6.0)));
    dw_drawing.SetPosition(caption, "", true);
  }

  dw_drawing.SetRedraw(true);
  return 0;
}

}  // namespace flow
