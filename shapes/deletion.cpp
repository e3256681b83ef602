// Deleting the selected object: a whole connector, or a block with its caption and every
// connector that starts or ends at it.

#include <string>
#include <vector>

#include "app/designer.h"
#include "core/edit_step.h"
#include "core/object_kinds.h"

namespace flow {

namespace {

// The names a block deletion destroys: a shape block goes with its partner (shape and
// caption), anything else alone. The selected name comes first.
std::vector<std::string> destroyed_names(const std::string& selected) {
  if (kinds::is_caption(selected)) return {selected, kinds::shape_of_caption(selected)};
  if (kinds::is_shape(selected)) return {selected, kinds::caption_of(selected)};
  return {selected};
}

bool names_one_of(const std::string& name, const std::vector<std::string>& names) {
  for (const std::string& candidate : names) {
    if (name == candidate) return true;
  }
  return false;
}

}  // namespace

void w_flow_design::ue_delete_object() {
  if (is_selected_object.empty() || kinds::is_background(is_selected_object)) return;
  // The block, its caption and its connectors go in one step.
  const edit_step step(*this, "删除 " + wf_step_object(is_selected_object));
  dw_drawing.SetRedraw(false);

  if (kinds::is_connector_segment(is_selected_object)) {
    wf_delete_line(wf_get_line_num(is_selected_object));
  } else {
    {
      const view_marks marks(dw_drawing);
      for (std::string_view handle : kinds::kHandles)
        dw_drawing.Modify("Destroy " + std::string(handle));
    }

    const std::vector<std::string> names = destroyed_names(is_selected_object);
    std::string command = "destroy " + names[0];
    if (names.size() > 1) command += " destroy " + names[1];
    const std::string answer = dw_drawing.Modify(command);
    if (!answer.empty()) {
      // The canvas's English answer and the command are kept as the detail.
      ws.messageBox("流程设计器", "无法删除所选的对象。\n（" + answer + "：" + command + "）",
                    Icon::Exclamation, Buttons::Ok);
    }

    // The connectors that start or end at the block, found from the index of connector ends;
    // each is checked against its tag as read now, and deleted in ascending order.
    for (const EdgeId edge : model_.edges_naming(names)) {
      const int line_num = edge.value;
      if (line_num > ii_line_cnt) break;
      const line_tag tag = wf_parse_line_tag(wf_line_name(line_num, 0));
      if (names_one_of(tag.is_start_object, names) || names_one_of(tag.is_end_object, names)) {
        wf_delete_line(line_num);
      }
    }
  }

  is_textcolor.clear();
  is_linecolor.clear();
  dw_drawing.SetRedraw(true);
  is_selected_object.clear();
}

}  // namespace flow
