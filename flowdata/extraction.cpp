// Flow-data extraction: one row per block with its predecessors, successors, node kind and
// levels, read from the connector tags and the blocks on the canvas.
#include <string>
#include <string_view>
#include <vector>

#include "app/designer.h"
#include "canvas/object_kinds.h"
#include "canvas/objects_by_type.h"
#include "canvas/value_text.h"
#include "engine/properties.h"
#include "flowdata/name_lookup.h"
#include "flowdata/names_met.h"

namespace flow {
namespace {

constexpr const char* kFlowDataLayout = "d_flow_design_flowdata";
constexpr const char* kProgressLabel = "正在解析流程数据……";

// What a describe request "<name>.text" (or ".tag") answers, read from the object itself: the
// tags name any text, and only a name of letters, digits and '_' is read by the request as a
// name; any other is asked as a request, as it always was.
std::string describe_text(const engine::Canvas& canvas, const std::string& name, bool tag) {
  if (!engine::IsValidName(name)) return canvas.Describe(name + (tag ? ".tag" : ".text"));
  const engine::Object* object = canvas.Find(name);
  if (!object) return "!";  // what describe answers for a missing object
  return (tag ? object->tag : object->text).str();
}

// Appends `name` to the list in `column` of `row` unless it is there already; the name is
// searched with a comma on each side, so r_1 never matches inside r_11.
void add_to_list(engine::RowSet& rows, long row, const char* column, const std::string& name) {
  std::string list = list_or_comma(rows, row, column);
  if (list.find("," + name + ",") != std::string::npos) return;
  rows.SetItem(row, column, list + name + ",");
}

}  // namespace

long w_flow_design::wf_add_flowdata_row(engine::RowSet& rows, const std::string& name) {
  const long row = rows.InsertRow(0);
  rows.SetItem(row, "obj_name", name);
  // A free text block shows its own text; a shape shows the text of its caption.
  const std::string source = kinds::text_holder_of(name);
  rows.SetItem(row, "obj_text", describe_text(dw_drawing, source, false));
  rows.SetItem(row, "obj_tag", describe_text(dw_drawing, source, true));
  return row;
}

void w_flow_design::wf_link_flowdata(engine::RowSet& rows, const std::string& start,
                                     const std::string& end) {
  // The start is finished before the end is looked up: a connector from a block to itself
  // gives one row holding the block in both lists.
  if (long row = find_flow_row(rows, start)) {
    add_to_list(rows, row, "obj_nextobj", end);
  } else {
    row = wf_add_flowdata_row(rows, start);
    rows.SetItem(row, "obj_nextobj", "," + end + ",");
  }
  if (long row = find_flow_row(rows, end)) {
    add_to_list(rows, row, "obj_preobj", start);
  } else {
    row = wf_add_flowdata_row(rows, end);
    rows.SetItem(row, "obj_preobj", "," + start + ",");
  }
}

void w_flow_design::wf_read_flowdata(engine::RowSet& rows) {
  // Neither the highlight colour nor the resize handles may be read as part of the drawing.
  ue_cancelselect();

  // Connector pass. All segments of a connector carry the same tag, so one segment of each
  // connector is read; and reading a tag a second time changes nothing (names are looked up
  // before they are added), so each distinct tag is worked in once. Grid lines have an empty
  // tag and are passed over.
  const ObjectsByType objects = list_objects_by_type(*this);
  const std::vector<std::string_view>& lines = objects.of("line");
  NamesMet connectors_read, tags_read;
  for (const std::string_view line : lines) {
    if (!connectors_read.first_time(kinds::connector_of_segment(line))) continue;
    std::string tag = dw_drawing.Find(line)->tag;
    if (tag.empty() || !tags_read.first_time(tag)) continue;
    const std::string start = wf_get_token(tag, "|");
    const std::string end = wf_get_token(tag, "@");
    wf_link_flowdata(rows, start, end);
  }

  // Block pass: blocks that no connector touches, ellipses first, pictures last.
  for (const std::string type : {"ellipse", "roundrectangle", "rectangle", "text", "bitmap"}) {
    for (const std::string_view view : objects.of(type)) {
      if (type == "rectangle" && kinds::is_background(view)) continue;
      // A shape's caption stands for its shape.
      if (type == "text" && view.ends_with(kinds::kCaptionSuffix)) continue;
      const std::string name(view);
      if (find_flow_row(rows, name) == 0) wf_add_flowdata_row(rows, name);
    }
  }
}

FlowDataResult w_flow_design::wf_fill_flowdata(engine::RowSet& rows) {
  wf_read_flowdata(rows);
  // The node pass and the level walk touch only `rows`, which nothing else holds yet: they may
  // run on a worker while the window goes on answering.
  FlowDataResult result = FlowDataResult::Cancelled;
  const long max_levels = il_max_flow_levels;
  const bool finished = ws.runWithProgress(
      kProgressLabel,
      [&rows, &result, max_levels](WorkProgress& progress) {
        result = mark_flow_nodes(rows, max_levels, &progress);
      });
  return finished ? result : FlowDataResult::Cancelled;
}

FlowDataResult w_flow_design::wf_getflowdata(ReportControl& dw) {
  // The table is built aside and handed to the control only when it is complete, so a stopped
  // extraction leaves the control as it was.
  engine::RowSet rows;
  rows.SetDataObject(kFlowDataLayout);
  const FlowDataResult result = wf_fill_flowdata(rows);
  if (result != FlowDataResult::Complete) return result;
  dw.rows().SetDataObject(kFlowDataLayout);
  dw.rows().TakeRows(rows);
  dw.rows().AcceptText();
  dw.rows().SetSort("flow_level A");
  dw.rows().Sort();
  return result;
}

FlowDataResult w_flow_design::wf_getflowdata(std::unique_ptr<engine::RowSet>& ds) {
  ds = std::make_unique<engine::RowSet>();
  ds->SetDataObject(kFlowDataLayout);
  const FlowDataResult result = wf_fill_flowdata(*ds);  // rows stay in the order inserted
  if (result != FlowDataResult::Complete) ds->Reset();
  return result;
}

}  // namespace flow
