// Deleting the selected object: a whole connector, or a block with its caption and every
// connector that starts or ends at it.

#include <string>
#include <vector>

#include "app/designer.h"
#include "core/edit_step.h"
#include "core/object_kinds.h"
#include "shapes/block_removal.h"

namespace flow {

void w_flow_design::ue_delete_object() {
  const std::string selected = selection_.object();
  if (selected.empty() || kinds::is_background(selected)) return;
  if (kinds::is_lane(selected)) {
    // The lane goes, its blocks stay.
    ue_cancelselect();
    remove_lane(edits_, LaneId{kinds::lane_number(selected)});
    return;
  }
  // The block, its caption and its connectors go in one step.
  const edit_step step(edits_, "删除 " + wf_step_object(selected));
  dw_drawing_.SetRedraw(false);

  if (kinds::is_connector_segment(selected)) {
    wf_delete_line(wf_get_line_num(selected));
  } else {
    remove_handles();
    const std::vector<std::string> names = destroyed_names(selected);
    const std::string answer = edits_.destroy_block(names);
    if (!answer.empty()) {
      // The canvas's English answer and the command are kept as the detail.
      std::string command = "destroy " + names[0];
      if (names.size() > 1) command += " destroy " + names[1];
      ws_.messageBox("流程设计器", "无法删除所选的对象。\n（" + answer + "：" + command + "）",
                     Icon::Exclamation, Buttons::Ok);
    }
    remove_connectors_of(edits_, names);
  }

  // What was selected is gone, and shows no highlight any more.
  selection_.clear_highlight();
  dw_drawing_.SetRedraw(true);
  selection_.clear_object();
}

}  // namespace flow
