// Flow-data extraction: one row per block with its predecessors, successors, node kind and
// levels, read from the connector tags and the blocks on the canvas.
#include "flowdata/extraction.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "core/kinds.h"
#include "core/object_kinds.h"
#include "core/objects_by_type.h"
#include "core/connector_tag.h"
#include "core/value_text.h"
#include "flowdata/name_lookup.h"
#include "flowdata/names_met.h"

namespace flow {
namespace {

// Appends `name` to the list in `column` of `row` unless it is there already; the name is
// searched with a comma on each side, so r_1 never matches inside r_11.
void add_to_list(engine::RowSet& rows, long row, const char* column, const std::string& name) {
  std::string list = list_or_comma(rows, row, column);
  if (list.find("," + name + ",") != std::string::npos) return;
  rows.SetItem(row, column, list + name + ",");
}

// A new row for a block, with the text and description of the block or its caption.
long add_row(const engine::Canvas& canvas, engine::RowSet& rows, const std::string& name) {
  const long row = rows.InsertRow(0);
  rows.SetItem(row, "obj_name", name);
  // A free text block shows its own text; a shape shows the text of its caption.
  const std::string source = kinds::text_holder_of(name);
  rows.SetItem(row, "obj_text", canvas.Describe(source + ".text"));
  rows.SetItem(row, "obj_tag", canvas.Describe(source + ".tag"));
  return row;
}

// One connector "start|end@style": the start's successors and the end's predecessors.
void link(const engine::Canvas& canvas, engine::RowSet& rows, const std::string& start,
          const std::string& end) {
  // The start is finished before the end is looked up: a connector from a block to itself
  // gives one row holding the block in both lists.
  if (long row = find_flow_row(rows, start)) {
    add_to_list(rows, row, "obj_nextobj", end);
  } else {
    row = add_row(canvas, rows, start);
    rows.SetItem(row, "obj_nextobj", "," + end + ",");
  }
  if (long row = find_flow_row(rows, end)) {
    add_to_list(rows, row, "obj_preobj", start);
  } else {
    row = add_row(canvas, rows, end);
    rows.SetItem(row, "obj_preobj", "," + start + ",");
  }
}

FlowDataResult fill(const engine::Canvas& canvas, engine::RowSet& rows, long max_levels,
                    const LevelWork& run) {
  read_flow_rows(canvas, rows);
  // The node pass and the level walk touch only `rows`, which nothing else holds yet: they may
  // run on a worker while the window goes on answering.
  FlowDataResult result = FlowDataResult::Cancelled;
  const bool finished = run([&rows, &result, max_levels](WorkProgress& progress) {
    result = mark_flow_nodes(rows, max_levels, &progress);
  });
  return finished ? result : FlowDataResult::Cancelled;
}

}  // namespace

bool run_levels_here(const std::function<void(WorkProgress&)>& work) {
  WorkProgress progress;
  work(progress);
  return !progress.cancelled();
}

void read_flow_rows(const engine::Canvas& canvas, engine::RowSet& rows) {
  // Connector pass. All segments of a connector carry the same tag, so one segment of each
  // connector is read; and reading a tag a second time changes nothing (names are looked up
  // before they are added), so each distinct tag is worked in once. Grid lines have an empty
  // tag and are passed over.
  const ObjectsByType objects = list_objects_by_type(canvas);
  NamesMet connectors_read, tags_read;
  for (const std::string& line : objects.of("line")) {
    if (!connectors_read.first_time(kinds::connector_of_segment(line))) continue;
    const std::string tag = canvas.Describe(line + ".tag");
    if (tag.empty() || !tags_read.first_time(tag)) continue;
    const line_tag ends = parse_line_tag_text(tag);
    link(canvas, rows, ends.is_start_object, ends.is_end_object);
  }

  // Block pass: blocks that no connector touches, kind by kind in the table's pass order.
  std::vector<const Kind*> passes;
  for (const Kind& kind : kinds_table()) passes.push_back(&kind);
  std::sort(passes.begin(), passes.end(),
            [](const Kind* a, const Kind* b) { return a->flow_data_pass < b->flow_data_pass; });
  for (const Kind* kind : passes) {
    for (const std::string& name : objects.of(std::string(kind->type_name))) {
      if (kinds::is_view_furniture(name)) continue;
      // A shape's caption stands for its shape.
      if (kind->caption == CaptionRule::OwnText && ends_with(name, kinds::kCaptionSuffix)) continue;
      if (find_flow_row(rows, name) == 0) add_row(canvas, rows, name);
    }
  }
}

FlowDataResult flow_data_for_grid(const engine::Canvas& canvas, engine::RowSet& grid,
                                  long max_levels, const LevelWork& run) {
  // The table is built aside and handed to the grid only when it is complete, so a stopped
  // extraction leaves the grid as it was.
  engine::RowSet rows;
  rows.SetDataObject(kFlowDataLayout);
  const FlowDataResult result = fill(canvas, rows, max_levels, run);
  if (result != FlowDataResult::Complete) return result;
  grid.SetDataObject(kFlowDataLayout);
  grid.TakeRows(rows);
  grid.AcceptText();
  grid.SetSort("flow_level A");
  grid.Sort();
  return result;
}

FlowDataResult flow_data_store(const engine::Canvas& canvas, std::unique_ptr<engine::RowSet>& table,
                               long max_levels, const LevelWork& run) {
  table = std::make_unique<engine::RowSet>();
  table->SetDataObject(kFlowDataLayout);
  const FlowDataResult result = fill(canvas, *table, max_levels, run);  // rows stay in the order inserted
  if (result != FlowDataResult::Complete) table->Reset();
  return result;
}

}  // namespace flow
