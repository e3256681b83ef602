#pragma once
// The kinds of block, one row each: everything the program needs to know of a kind lives in
// its row, so that a new kind is a row here plus its painting. The rows are in the order the
// designer tests a name's prefix (oval_, rr_, r_, p_, text_, then dec_), which is also the
// order of the kinds' counters and last blocks.

#include <span>
#include <string_view>

#include "engine/object.h"

namespace flow {

enum class NodeKind : unsigned char { Ellipse, RoundRectangle, Rectangle, Picture, Text, Decision };
inline constexpr int kNodeKindCount = 6;

// Where a block's text is: a shape carries a caption object over its middle two thirds; a
// free text block is its own text.
enum class CaptionRule : unsigned char { OverShape, OwnText };

// What the flow data makes of a block: a step of the flow, a choice (a step whose outgoing
// connectors are the branches of which one is taken), or a note beside it (text blocks, which
// the extraction still lists, but the check and the BPMN export treat as annotations).
enum class FlowRole : unsigned char { Step, Choice, Note };

struct Kind {
  NodeKind kind;
  engine::ObjectType type;         // the engine object that draws the block
  std::string_view type_name;      // its type word in commands and describe answers
  std::string_view prefix;         // the block's name is the prefix and a number
  int default_width, default_height;  // a new block's size when there is no last one
  CaptionRule caption;
  // A caption over the shape leaves the shape's width divided by the first free on the left
  // and on the right, and its height divided by the second above and below: 6 gives the
  // middle two thirds. A diamond's caption is half its width and three fifths of its height,
  // two lines of a name, which the diamond holds.
  int caption_margin_x, caption_margin_y;
  bool filled;                     // has a fill and an outline (its colour menu items)
  FlowRole flow_role;
  int flow_data_pass;              // the extraction lists unconnected blocks by this, then by creation
  std::string_view bpmn_element;   // the BPMN 2.0 element it becomes
  std::string_view tool_state;     // the designer's armed-tool state while placing one
  std::string_view button;         // the button that arms the tool, its caption and tooltip
  std::string_view button_caption;
  std::string_view button_tip;
  std::string_view shortcut;       // the keys that press the button
  bool picture_file;               // shows an image file, asked for when the block is placed
  // The create command of the shape up to its picture file or its box, and what follows its
  // name; empty for a text block, which is made as a text object (core/block_commands.h).
  std::string_view create_start;
  std::string_view create_end;
};

// Every kind, in the table's order.
std::span<const Kind> kinds_table();
const Kind& kind_row(NodeKind kind);
// The kind a block's name or its caption's name begins like ("oval_3", "oval_3_text"); null
// for any other name.
const Kind* kind_of_name(std::string_view name);
// The kind whose tool `state` arms ("oval_t"); null for any other state.
const Kind* kind_of_tool(std::string_view state);
// The kind drawn by an engine object of `type`; null for types no block is drawn with.
const Kind* kind_of_type(engine::ObjectType type);

}  // namespace flow
