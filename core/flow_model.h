#pragma once
// The drawing as blocks and connectors: a typed index over the canvas, which stays the one
// store of the drawing. The model listens to the canvas's changes and keeps in step by itself,
// whatever changed it (an edit, a drag in the view, undo and redo, an opened file); it never
// changes the canvas. Nodes and edges are read from the canvas objects they stand for.
//
// What an object is comes from its name (core/object_kinds.h): a node is a shape "oval_<n>"
// with its caption "oval_<n>_text" (or another kind's prefix, core/kinds.h), or a free text
// block "text_<n>"; an edge is the connector "line_<n>", whose ends are the names its first
// segment's tag gives (core/connector_tag.h).

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/drawing_source.h"
#include "core/ids.h"
#include "core/kinds.h"
#include "engine/canvas.h"
#include "engine/object_box.h"

namespace flow {

// A block as the model sees it, while it is on the canvas.
struct Node {
  NodeId id;
  const Kind* kind = nullptr;
  std::string_view name;                  // the block's own name: oval_3, text_2
  const engine::Object* shape = nullptr;  // the shape, or the text block itself
  const engine::Object* text = nullptr;   // what shows its name: the caption, or the text block
  NodeId container;                       // the node it lies in (none: the drawing itself)

  // Its box on the canvas (the shape's; a negative size reaches left or up).
  engine::Box box() const { return engine::FootprintOf(*shape); }
  // The text it shows and its description ("" without a caption).
  std::string_view caption() const { return text ? std::string_view(text->text) : std::string_view(); }
  std::string_view description() const { return text ? std::string_view(text->tag) : std::string_view(); }
};

// A connector as the model sees it, while its first segment is on the canvas.
struct Edge {
  EdgeId id;
  std::string start, end;  // the objects its tag names
  NodeId from, to;         // their nodes (none for a name that is no block)
  int style = 0;           // line style: 0 straight, 1 bent once, 2 bent twice
  std::string label;       // its condition ("同意"), the first segment's label; "" for none
};

// A node that moved, and which of its objects did: the shape (or the text block itself), or
// the caption. A follow-up fits the caption to a moved shape, and brings the shape under a
// caption that was dragged on its own.
struct MovedNode {
  NodeId id;
  bool shape = false;
  bool caption = false;
  bool operator==(const MovedNode&) const = default;
};

class FlowModel final : public DrawingSource {
 public:
  explicit FlowModel(engine::Canvas& canvas);
  ~FlowModel() override;
  FlowModel(const FlowModel&) = delete;
  FlowModel& operator=(const FlowModel&) = delete;

  engine::Canvas& canvas() const { return canvas_; }

  // ---- The drawing as the flow data reads it (core/drawing_source.h) ----------------------
  void for_each_object(engine::FunctionRef<bool(const DrawnObject&)> visit) const override;
  bool find_object(std::string_view name, DrawnObject& found) const override;
  std::string describe(std::string_view requests) const override;
  std::size_t object_count() const override;

  // ---- Nodes -----------------------------------------------------------------------------
  // The node of a block's name or its caption's name (whether the block is on the canvas or
  // not); none for a name that is no block's.
  NodeId node_named(std::string_view name) const;
  // The node while its block is on the canvas.
  std::optional<Node> node(NodeId id) const;
  // The block's own name of a node ("" for none).
  const std::string& name_of(NodeId id) const;
  // Every block on the canvas, in creation order.
  std::vector<NodeId> nodes() const;

  // ---- Edges -----------------------------------------------------------------------------
  // The connector a segment's name belongs to (whether it is on the canvas or not); none
  // for a name that is no segment's.
  static EdgeId edge_of_segment(std::string_view segment);
  // The connector while its first segment is on the canvas.
  std::optional<Edge> edge(EdgeId id) const;
  // Every connector on the canvas, by number.
  std::vector<EdgeId> edges() const;
  // The connectors whose tag names the node's block or its caption as their start or end, by
  // number, each once; those out of it, and those into it.
  std::vector<EdgeId> edges_of(NodeId id) const;
  std::vector<EdgeId> edges_out_of(NodeId id) const;
  std::vector<EdgeId> edges_into(NodeId id) const;
  // The connectors whose tag names any of `names`, by number, each once.
  std::vector<EdgeId> edges_naming(const std::vector<std::string>& names) const;
  // The segments of a connector that are on the canvas, in segment-code order.
  std::vector<const engine::Object*> segments(EdgeId id) const;

  // ---- At a point (canvas units), from the engine's spatial index -----------------------
  // The block whose shape, caption or text block is topmost at the point.
  NodeId node_at(int x, int y) const;
  // The connector whose segment is topmost at the point, a line counting within `tolerance`.
  EdgeId edge_at(int x, int y, int tolerance) const;
  // The connector whose label's ground holds the point (core/connector_label.h); labels lie
  // over everything, so this is asked before anything else is.
  EdgeId label_at(int x, int y) const;

  // ---- Moves -------------------------------------------------------------------------------
  // The nodes whose shape, caption or text block moved or changed size since the last call
  // (or since forget_moved), in the order they first moved: what a follow-up serves.
  std::vector<MovedNode> take_moved();
  // The same without forgetting them.
  const std::vector<MovedNode>& moved() const;
  void forget_moved();

 private:
  struct Index;
  void on_change(const engine::Change& change);

  engine::Canvas& canvas_;
  std::unique_ptr<Index> index_;
  int subscription_ = -1;
};

}  // namespace flow
