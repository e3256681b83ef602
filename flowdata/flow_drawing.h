#pragma once
// The drawing as the flow check and the BPMN export reason about it: the blocks with their
// boxes, texts and node kinds from the flow-data table, and the connectors with the objects
// their tags name and the route their segments draw.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/kinds.h"
#include "core/drawing_source.h"
#include "engine/object_box.h"
#include "engine/rowset.h"
#include "flowdata/name_table.h"

namespace flow {

using engine::Box;

struct Point {
  std::int64_t x = 0, y = 0;
  bool operator==(const Point&) const = default;
};

// The points of a route: a connector has at most five (start, three legs' ends, tip), so
// they are kept in place rather than on the heap, one allocation fewer per connector.
class Route {
 public:
  static constexpr std::size_t kMostPoints = 6;
  Route() = default;
  Route(std::initializer_list<Point> points) {
    for (const Point& p : points) push_back(p);
  }
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  void push_back(const Point& p) {
    if (size_ < kMostPoints) points_[size_++] = p;
  }
  void pop_back() { --size_; }
  void clear() { size_ = 0; }
  const Point& back() const { return points_[size_ - 1]; }
  const Point& operator[](std::size_t i) const { return points_[i]; }
  const Point* begin() const { return points_.data(); }
  const Point* end() const { return points_.data() + size_; }

 private:
  std::array<Point, kMostPoints> points_{};
  std::size_t size_ = 0;
};

struct FlowBlock {
  std::string name;         // canvas name (oval_1, text_2, ...)
  const Kind* kind = &kind_row(NodeKind::Rectangle);
  Box box;
  std::string text;         // the caption's text (a text block's own); "" without one
  std::string description;  // the tag of the same object
  long flow_prop = 0;       // node kind from the flow-data table: 1, 2, 3 or 9
  std::string successors;   // obj_nextobj as the table holds it: ",a,b," (or "")
  // Its lane: a position in FlowDrawing::lanes, kNoLane for a block in none.
  static constexpr std::size_t kNoLane = static_cast<std::size_t>(-1);
  std::size_t lane = kNoLane;
  // A free text block: a note beside the flow, not a step of it.
  bool is_text_block() const { return kind->flow_role == FlowRole::Note; }
  // A decision: its outgoing connectors are the branches of one choice.
  bool is_decision() const { return kind->flow_role == FlowRole::Choice; }
};

struct FlowConnector {
  std::string name;  // what its segments share: line_<n>
  std::string start, end;
  // Positions in FlowDrawing::blocks of the blocks named start and end, kNoBlock for a name
  // that is no block.
  static constexpr std::size_t kNoBlock = static_cast<std::size_t>(-1);
  std::size_t start_block = kNoBlock, end_block = kNoBlock;
  // The route as drawn, from the start anchor to the tip: the legs and the arrow stub, never
  // the barbs; collinear and repeated points dropped. Empty when no leg could be read.
  Route route;
  // The condition the connector carries ("同意"); "" for a connector without one.
  std::string label;
};

// A lane of the drawing, and who does the blocks in it.
struct FlowLane {
  std::string name;   // lane_<n>
  std::string title;  // what its header says
  engine::Box box;
};

struct FlowDrawing {
  std::vector<FlowBlock> blocks;          // in the order of the flow-data rows
  std::vector<FlowLane> lanes;            // from the top down
  std::vector<FlowConnector> connectors;  // in canvas order, one per connector
  // The flow-data rows of names that are no block on the canvas (connector ends that do not
  // exist), with their node kind and successors and nothing else.
  std::vector<FlowBlock> phantoms;

  // The block named `name`, or null when there is none.
  const FlowBlock* find(std::string_view name) const;
  // The block at a position that FlowConnector gives, or null for kNoBlock.
  const FlowBlock* block_at(std::size_t position) const {
    return position == FlowConnector::kNoBlock ? nullptr : &blocks[position];
  }

  NameTable index;  // name -> position in blocks
};

// Calls `visit` with each name of a comma-delimited list (",a,b," gives a and b).
template <typename Visit>
void for_each_list_item(std::string_view list, Visit visit) {
  while (!list.empty()) {
    const std::size_t comma = list.find(',');
    const std::string_view item = list.substr(0, comma);
    if (!item.empty()) visit(item);
    if (comma == std::string_view::npos) break;
    list.remove_prefix(comma + 1);
  }
}

// Reads the blocks and connectors of `drawing`; `flowdata` is the flow-data table that the
// extraction made of the same drawing (the store variant, rows in insertion order).
FlowDrawing read_flow_drawing(const DrawingSource& drawing, const engine::RowSet& flowdata);
// The connectors of `drawing` alone, in creation order, without their blocks' positions.
std::vector<FlowConnector> read_flow_connectors(const DrawingSource& drawing);

// Block texts keep the line breaks they were given; this is the text with every CR LF and
// every lone CR made one LF.
std::string with_lf_breaks(std::string_view text);

}  // namespace flow
