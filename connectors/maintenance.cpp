// Whole-connector operations: following a moved block, deleting, recolouring.
#include <algorithm>
#include <string>
#include <vector>

#include "app/designer.h"
#include "canvas/history_scope.h"
#include "connectors/layering.h"
#include "canvas/object_kinds.h"
#include "canvas/value_text.h"

namespace flow {
namespace {

// The tags of segment 0 of the connectors 1 to `count`, read in one describe request. A tag
// that holds a line break would shift the answers, so then every tag is asked for alone.
std::vector<std::string> first_segment_tags(const engine::Canvas& canvas, int count) {
  std::vector<std::string> tags;
  if (count <= 0) return tags;
  std::string request;
  for (int i = 1; i <= count; ++i) {
    request.append("line_").append(std::to_string(i)).append(".tag ");
  }
  const std::string answer = canvas.Describe(request);
  for (std::size_t from = 0;;) {
    const std::size_t end = answer.find('\n', from);
    tags.emplace_back(answer, from, end == std::string::npos ? std::string::npos : end - from);
    if (end == std::string::npos) break;
    from = end + 1;
  }
  if (static_cast<int>(tags.size()) == count) return tags;
  tags.clear();
  for (int i = 1; i <= count; ++i) {
    tags.push_back(canvas.Describe("line_" + std::to_string(i) + ".tag"));
  }
  return tags;
}

}  // namespace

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
    std::vector<std::string> tags = first_segment_tags(dw_drawing, ii_line_cnt);
    for (int i = 1; i <= ii_line_cnt; ++i) {
      std::string& rest = tags[i - 1];
      std::string start = wf_get_token(rest, "|");
      std::string end = wf_get_token(rest, "@");
      if (!names_moved(start) && !names_moved(end)) continue;
      wf_draw_line(start, end, i, text_to_int(rest), 0);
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
