// Flow-data extraction: one row per block with its predecessors, successors, node kind and
// levels, read from the connector tags and the blocks on the canvas.
#include <string>
#include <unordered_set>
#include <vector>

#include "app/designer.h"
#include "flowdata/name_lookup.h"

namespace flow {
namespace {

constexpr const char* kFlowDataLayout = "d_flow_design_flowdata";

bool starts_with(const std::string& s, const char* prefix) {
  return s.rfind(prefix, 0) == 0;
}
bool ends_with(const std::string& s, const std::string& suffix) {
  return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}
bool has_items(const std::optional<std::string>& list) { return list && !list->empty(); }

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
  const std::string source = starts_with(name, "text_") ? name : name + "_text";
  rows.SetItem(row, "obj_text", dw_drawing.Describe(source + ".text"));
  rows.SetItem(row, "obj_tag", dw_drawing.Describe(source + ".tag"));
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

void w_flow_design::wf_fill_flowdata(engine::RowSet& rows) {
  // Neither the highlight colour nor the resize handles may be read as part of the drawing.
  ue_cancelselect();

  // Connector pass. All segments of a connector carry the same tag, and reading a tag a
  // second time changes nothing (names are looked up before they are added), so each
  // distinct tag is read once. Grid lines have an empty tag and are passed over.
  std::vector<std::string> lines;
  const int line_count = wf_dw_get_objects(dw_drawing, lines, "line", "*");
  std::unordered_set<std::string> tags_read;
  for (int i = 0; i < line_count; ++i) {
    std::string tag = dw_drawing.Describe(lines[i] + ".tag");
    if (tag.empty() || !tags_read.insert(tag).second) continue;
    const std::string start = wf_get_token(tag, "|");
    const std::string end = wf_get_token(tag, "@");
    wf_link_flowdata(rows, start, end);
  }

  // Block pass: blocks that no connector touches, ellipses first, pictures last.
  std::vector<std::string> ellipses, round_rects, rects, pictures, texts;
  const int ellipse_count = wf_dw_get_objects(dw_drawing, ellipses, "ellipse", "*");
  const int round_rect_count = wf_dw_get_objects(dw_drawing, round_rects, "roundrectangle", "*");
  const int rect_count = wf_dw_get_objects(dw_drawing, rects, "rectangle", "*");
  const int picture_count = wf_dw_get_objects(dw_drawing, pictures, "bitmap", "*");
  const int text_count = wf_dw_get_objects(dw_drawing, texts, "text", "*");
  auto add_unconnected = [&](const std::vector<std::string>& names, int count) {
    for (int i = 0; i < count; ++i) {
      const std::string& name = names[i];
      if (name == "sizing_grid" || ends_with(name, "_text")) continue;  // background, captions
      if (find_flow_row(rows, name) == 0) wf_add_flowdata_row(rows, name);
    }
  };
  add_unconnected(ellipses, ellipse_count);
  add_unconnected(round_rects, round_rect_count);
  add_unconnected(rects, rect_count);
  add_unconnected(texts, text_count);
  add_unconnected(pictures, picture_count);

  // Node pass: the kind of every row; each start node's flow is walked before the next row.
  for (long row = 1; row <= rows.RowCount(); ++row) {
    const bool has_pre = has_items(rows.GetItemString(row, "obj_preobj"));
    const auto next = rows.GetItemString(row, "obj_nextobj");
    const bool has_next = has_items(next);
    if (has_pre && has_next) {
      rows.SetItem(row, "flow_prop", 2L);
    } else if (has_pre) {
      rows.SetItem(row, "flow_prop", 3L);
    } else if (!has_next) {
      rows.SetItem(row, "flow_prop", 9L);
    } else {
      rows.SetItem(row, "flow_prop", 1L);
      rows.SetItem(row, "flow_level", std::string(",1,"));
      // Every row of this table was inserted with chk 0 and every walk leaves the marks at
      // 0, so the walk needs no look for stale marks first.
      wf_walk_flowlevels(*next, rows, 1, {});
    }
  }
}

void w_flow_design::wf_getflowdata(ReportControl& dw) {
  dw.rows().SetDataObject(kFlowDataLayout);  // leaves the control without rows
  wf_fill_flowdata(dw.rows());
  dw.rows().AcceptText();
  dw.rows().SetSort("flow_level A");
  dw.rows().Sort();
}

void w_flow_design::wf_getflowdata(std::unique_ptr<engine::RowSet>& ds) {
  ds = std::make_unique<engine::RowSet>();
  ds->SetDataObject(kFlowDataLayout);
  wf_fill_flowdata(*ds);  // rows stay in the order they were inserted
}

}  // namespace flow
