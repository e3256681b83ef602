#pragma once
// The drawing as the flow check and the BPMN export reason about it: the blocks with their
// boxes, texts and node kinds from the flow-data table, and the connectors with the objects
// their tags name and the route their segments draw.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/canvas.h"
#include "engine/rowset.h"

namespace flow {

// A box in canvas units; (x, y) is its top-left corner.
struct Box {
  std::int64_t x = 0, y = 0, width = 0, height = 0;
  std::int64_t right() const { return x + width; }
  std::int64_t bottom() const { return y + height; }
};

struct Point {
  std::int64_t x = 0, y = 0;
  bool operator==(const Point&) const = default;
};

enum class BlockKind { Ellipse, RoundRectangle, Rectangle, Picture, Text };

struct FlowBlock {
  std::string name;         // canvas name (oval_1, text_2, ...)
  BlockKind kind = BlockKind::Rectangle;
  Box box;
  std::string text;         // the caption's text (a text block's own); "" without one
  std::string description;  // the tag of the same object
  long flow_prop = 0;       // node kind from the flow-data table: 1, 2, 3 or 9
  std::vector<std::string> successors;  // obj_nextobj, in list order
  bool is_text_block() const { return kind == BlockKind::Text; }
};

struct FlowConnector {
  std::string name;  // what its segments share: line_<n>
  std::string start, end;
  // The route as drawn, from the start anchor to the tip: the legs and the arrow stub, never
  // the barbs; collinear and repeated points dropped. Empty when no leg could be read.
  std::vector<Point> route;
};

struct FlowDrawing {
  std::vector<FlowBlock> blocks;          // in the order of the flow-data rows
  std::vector<FlowConnector> connectors;  // in canvas order, one per connector
  // The flow-data rows of names that are no block on the canvas (connector ends that do not
  // exist), with their node kind and successors and nothing else.
  std::vector<FlowBlock> phantoms;

  // The block named `name`, or null when there is none.
  const FlowBlock* find(const std::string& name) const;

  std::unordered_map<std::string, std::size_t> index;  // name -> position in blocks
};

// Reads the blocks and connectors of `canvas`; `flowdata` is the flow-data table that the
// extraction made of the same canvas (the store variant, rows in insertion order).
FlowDrawing read_flow_drawing(const engine::Canvas& canvas, const engine::RowSet& flowdata);

// Block texts keep the line breaks they were given; this is the text with every CR LF and
// every lone CR made one LF.
std::string with_lf_breaks(std::string_view text);

}  // namespace flow
