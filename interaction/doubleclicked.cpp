// The property dialog of a block: opened by a double click on the canvas for the block under
// the pointer, or from the keyboard for the selected block. A shape is edited through its
// caption; the name is the text object's text, the description its tag.

#include <string>

#include "app/designer.h"
#include "canvas/history_scope.h"
#include "canvas/object_kinds.h"
#include "interaction/text_dialog.h"

namespace flow {

namespace {
bool isEditableType(const std::string& type) {
  return type == "text" || kinds::is_shape_type(type);
}
}  // namespace

int w_flow_design::dw_drawing_doubleclicked() {
  // A double click is a press: what it edits is the step that its release closes, and a
  // release that follows an edit cancelled moves nothing.
  wf_begin_gesture();
  return wf_edit_properties(wf_object_at_pointer());
}

int w_flow_design::wf_edit_properties(std::string name) {
  if (name.empty()) return 0;

  std::string values = dw_drawing.Describe(name + ".type " + name + ".text ");
  std::string type = wf_get_token(values, "\n");
  // The background rectangle has no caption; connectors and grid lines have no name to edit.
  if (!isEditableType(type) || kinds::is_background(name)) return 0;
  if (kinds::is_shape_type(type)) name = kinds::caption_of(name);

  str_flow_design_flowtxt parm;
  parm.txt = dw_drawing.Describe(name + ".text ");
  parm.prg = dw_drawing.Describe(name + ".tag ");
  if (parm.prg == "none") parm.prg = "";

  w_flow_design_text dialog(ws);
  std::optional<str_flow_design_flowtxt> edited = dialog.openWithParm(parm);
  if (!edited) return 0;

  const edit_step step(*this, "编辑文字 " + wf_step_object(name));
  wf_modifydw(name + ".text = '" + edited->txt + "'");
  wf_modifydw(name + ".tag = '" + edited->prg + "'");
  return 1;
}

}  // namespace flow
