// Whole-connector operations: following a moved block, deleting, recolouring.
#include <algorithm>
#include <string>
#include <vector>

#include "app/designer.h"
#include "core/edit_step.h"
#include "connectors/layering.h"
#include "core/object_kinds.h"
#include "core/value_text.h"

namespace flow {

int w_flow_design::redraw_lines() {
  const edit_step step(*this, "");
  dw_drawing.SetRedraw(false);
  ib_drag_mode = true;

  if (!is_selected_object.empty() && kinds::may_have_connectors(is_selected_object)) {
    // A connector touches the moved block when its tag names the block itself (or, for a
    // dragged caption, its shape) as start or end object. Comparing whole names keeps
    // oval_1 from picking the connectors of oval_12.
    const std::string moved = is_selected_object;
    // Tags name the shape, not its caption.
    const std::string shape = kinds::is_caption(moved) ? kinds::shape_of_caption(moved) : "";
    const auto names_moved = [&](const std::string& object) {
      return object == moved || (!shape.empty() && object == shape);
    };

    FrontBatch batch;
    front_batch_ = &batch;
    struct StopCollecting {  // however the loop ends
      FrontBatch*& slot;
      ~StopCollecting() { slot = nullptr; }
    } stop_collecting{front_batch_};
    // The connectors 1 to ii_line_cnt whose tags name the block, in that order: found from
    // the index of connector ends instead of reading every connector's tag.
    std::vector<std::string> named{moved};
    if (!shape.empty()) named.push_back(shape);
    for (const EdgeId edge : model_.edges_naming(named)) {
      const int i = edge.value;
      if (i > ii_line_cnt) break;
      line_tag tag = wf_parse_line_tag(wf_line_name(i, 0));
      if (!names_moved(tag.is_start_object) && !names_moved(tag.is_end_object)) continue;
      wf_draw_line(tag.is_start_object, tag.is_end_object, i, tag.line_style, 0);
    }
    front_batch_ = nullptr;
    apply_front_batch(batch);
  }

  dw_drawing.SetRedraw(true);
  ib_drag_mode = false;
  return 1;
}

void w_flow_design::wf_delete_line(int line_num) {
  const line_tag tag = wf_parse_line_tag(wf_line_name(line_num, 0));
  for (int code : segment_codes(tag.line_style)) {
    wf_modifydw("destroy " + wf_line_name(line_num, code));
  }
}

int w_flow_design::wf_change_linecolor(const std::string& object, std::int64_t linecolor) {
  const line_tag tag = wf_parse_line_tag(object);
  const int line_num = wf_get_line_num(object);
  // One request for all segments, so the connector changes colour at once.
  std::string command;
  for (int code : segment_codes(tag.line_style)) {
    command += " " + wf_line_name(line_num, code) + ".pen.color = " + std::to_string(linecolor);
  }
  wf_modifydw(command);
  return 0;
}

}  // namespace flow
