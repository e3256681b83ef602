// The property dialog of a block: opened by a double click on the canvas for the block under
// the pointer, or from the keyboard for the selected block. A shape is edited through its
// caption; the name is the text object's text, the description its tag.
#include "interaction/property_edit.h"

#include <string>

#include "core/edit_step.h"
#include "core/step_names.h"
#include "core/tokens.h"
#include "core/object_kinds.h"
#include "interaction/text_dialog.h"

namespace flow {

namespace {
bool isEditableType(const std::string& type) {
  return type == "text" || kinds::is_shape_type(type);
}
}  // namespace

int edit_properties(Edits& edits, WindowSystem& ws, std::string name) {
  if (name.empty()) return 0;
  engine::Canvas& canvas = edits.canvas();

  std::string values = canvas.Describe(name + ".type " + name + ".text ");
  std::string type = wf_get_token(values, "\n");
  // The background rectangle has no caption; connectors and grid lines have no name to edit.
  if (!isEditableType(type) || kinds::is_background(name)) return 0;
  if (kinds::is_shape_type(type)) name = kinds::caption_of(name);

  str_flow_design_flowtxt parm;
  parm.txt = canvas.Describe(name + ".text ");
  parm.prg = canvas.Describe(name + ".tag ");
  if (parm.prg == "none") parm.prg = "";

  w_flow_design_text dialog(ws);
  std::optional<str_flow_design_flowtxt> edited = dialog.openWithParm(parm);
  if (!edited) return 0;

  const edit_step step(edits, "编辑文字 " + step_object(canvas, name));
  edits.send(name + ".text = '" + edited->txt + "'");
  edits.send(name + ".tag = '" + edited->prg + "'");
  return 1;
}

}  // namespace flow
