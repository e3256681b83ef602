// Flow-data extraction: one row per block with its predecessors, successors, node kind and
// levels, read from the connector tags and the blocks on the canvas.
#include "flowdata/extraction.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include <unordered_map>

#include "core/kinds.h"
#include "core/lanes.h"
#include "core/object_kinds.h"
#include "core/connector_tag.h"
#include "core/value_text.h"
#include "engine/properties.h"
#include "flowdata/name_lookup.h"
#include "flowdata/names_met.h"

namespace flow {
namespace {

// What a describe request "<name>.text" (or ".tag") answers, read from the object itself: the
// tags name any text, and only a name of letters, digits and '_' is read by the request as a
// name; any other is asked as a request, as it always was.
std::string describe_text(const DrawingSource& drawing, const std::string& name, bool tag) {
  if (!engine::IsValidName(name)) return drawing.describe(name + (tag ? ".tag" : ".text"));
  DrawnObject object;
  if (!drawing.find_object(name, object)) return "!";  // what describe answers for a missing object
  return std::string(tag ? object.tag : object.text);
}

// The names wf_dw_get_objects answers for each type of block (band "*"), each list in creation
// order.
struct BlocksByType {
  std::unordered_map<engine::ObjectType, std::vector<std::string_view>> names;

  const std::vector<std::string_view>& of(engine::ObjectType type) const {
    static const std::vector<std::string_view> none;
    const auto it = names.find(type);
    return it == names.end() ? none : it->second;
  }
};

// Appends `name` to the list in `column` of `row` unless it is there already; the name is
// searched with a comma on each side, so r_1 never matches inside r_11.
void add_to_list(engine::RowSet& rows, long row, const char* column, const std::string& name) {
  std::string list = list_or_comma(rows, row, column);
  if (list.find("," + name + ",") != std::string::npos) return;
  rows.SetItem(row, column, list + name + ",");
}

// A new row for a block, with the text and description of the block or its caption.
long add_row(const DrawingSource& drawing, engine::RowSet& rows, const std::string& name) {
  const long row = rows.InsertRow(0);
  rows.SetItem(row, "obj_name", name);
  // A free text block shows its own text; a shape shows the text of its caption.
  const std::string source = kinds::text_holder_of(name);
  rows.SetItem(row, "obj_text", describe_text(drawing, source, false));
  rows.SetItem(row, "obj_tag", describe_text(drawing, source, true));
  return row;
}

// One connector "start|end@style": the start's successors and the end's predecessors.
void link(const DrawingSource& drawing, engine::RowSet& rows, const std::string& start,
          const std::string& end) {
  // The start is finished before the end is looked up: a connector from a block to itself
  // gives one row holding the block in both lists.
  if (long row = find_flow_row(rows, start)) {
    add_to_list(rows, row, "obj_nextobj", end);
  } else {
    row = add_row(drawing, rows, start);
    rows.SetItem(row, "obj_nextobj", "," + end + ",");
  }
  if (long row = find_flow_row(rows, end)) {
    add_to_list(rows, row, "obj_preobj", start);
  } else {
    row = add_row(drawing, rows, end);
    rows.SetItem(row, "obj_preobj", "," + start + ",");
  }
}

// Each block's lane, by the lane that holds its centre.
void write_lanes(const DrawingSource& drawing, engine::RowSet& rows) {
  const std::vector<Lane> lanes = lanes_of(drawing);
  if (lanes.empty()) return;
  for (long row = 1; row <= rows.RowCount(); ++row) {
    const std::optional<std::string> name = rows.GetItemString(row, "obj_name");
    DrawnObject block;
    if (!name || !drawing.find_object(*name, block)) continue;
    const int index = lane_index(lanes, lane_of_box(lanes, block.box()));
    if (index >= 0) rows.SetItem(row, kLaneColumn, std::string(lanes[static_cast<std::size_t>(index)].title));
  }
}

FlowDataResult fill(const DrawingSource& drawing, engine::RowSet& rows, long max_levels,
                    const LevelWork& run) {
  read_flow_rows(drawing, rows);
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

void read_flow_rows(const DrawingSource& drawing, engine::RowSet& rows) {
  // Connector pass. All segments of a connector carry the same tag, so the first segment of
  // each connector is read (a connector's segments mostly follow one another, and need no
  // look-up then); reading a tag a second time would change nothing, since names are looked up
  // before they are added. Grid lines have an empty tag and are passed over. The segments are
  // read as the drawing lists them, not gathered first: on a large drawing they are most of its
  // objects. The blocks are gathered on the way for the pass after.
  BlocksByType objects;
  NamesMet connectors_read;
  std::string previous;
  drawing.for_each_object([&](const DrawnObject& object) {
    if (object.type != engine::ObjectType::Line) {
      objects.names[object.type].push_back(object.name);
      return true;
    }
    std::string connector = kinds::connector_of_segment(object.name);
    if (connector == previous) return true;
    previous = connector;
    if (!connectors_read.first_time(std::move(connector)) || object.tag.empty()) return true;
    const line_tag ends = parse_line_tag_text(std::string(object.tag));
    link(drawing, rows, ends.is_start_object, ends.is_end_object);
    return true;
  });

  // Block pass: blocks that no connector touches, kind by kind in the table's pass order.
  std::vector<const Kind*> passes;
  for (const Kind& kind : kinds_table()) passes.push_back(&kind);
  std::sort(passes.begin(), passes.end(),
            [](const Kind* a, const Kind* b) { return a->flow_data_pass < b->flow_data_pass; });
  for (const Kind* kind : passes) {
    for (const std::string_view view : objects.of(kind->type)) {
      if (kinds::is_view_furniture(view)) continue;
      // A shape's caption stands for its shape.
      if (kind->caption == CaptionRule::OwnText && view.ends_with(kinds::kCaptionSuffix)) continue;
      const std::string name(view);
      if (find_flow_row(rows, name) == 0) add_row(drawing, rows, name);
    }
  }
  write_lanes(drawing, rows);
}

FlowDataResult flow_data_for_grid(const DrawingSource& drawing, engine::RowSet& grid,
                                  long max_levels, const LevelWork& run) {
  // The table is built aside and handed to the grid only when it is complete, so a stopped
  // extraction leaves the grid as it was.
  engine::RowSet rows;
  rows.SetDataObject(kFlowDataLayout);
  const FlowDataResult result = fill(drawing, rows, max_levels, run);
  if (result != FlowDataResult::Complete) return result;
  grid.SetDataObject(kFlowDataLayout);
  grid.TakeRows(rows);
  grid.AcceptText();
  grid.SetSort("flow_level A");
  grid.Sort();
  return result;
}

FlowDataResult flow_data_store(const DrawingSource& drawing, std::unique_ptr<engine::RowSet>& table,
                               long max_levels, const LevelWork& run) {
  table = std::make_unique<engine::RowSet>();
  table->SetDataObject(kFlowDataLayout);
  const FlowDataResult result = fill(drawing, *table, max_levels, run);  // rows stay in the order inserted
  if (result != FlowDataResult::Complete) table->Reset();
  return result;
}

}  // namespace flow
