#pragma once
// The selection: view state, owned by the view and never written into the drawing. It is
// what the last click chose (by the name of the object clicked, as the window's functions
// know it), the set of blocks and connectors selected, which show the red highlight, and the
// blocks the handles frame. The canvas view paints the highlight and the handles from it; the
// drawing, its history and its file never see them.
//
// One click selects one object; Shift or Ctrl with a click, the selection box and Ctrl+A
// select more. Whatever acts on the selection (a drag, the arrow keys, Delete, the clipboard,
// align and distribute, a layout of the selection) reads the set: nodes() and edges().

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "core/flow_model.h"
#include "engine/object_box.h"

namespace flow {

class Selection {
 public:
  // The object the last click chose (is_selected_object): "" for none, or the background's
  // name after a click on it; a shape, its caption, a text block or a connector segment.
  const std::string& object() const { return object_; }
  void set_object(std::string name) { object_ = std::move(name); }
  void clear_object() { object_.clear(); }

  // ---- The selected set: what the highlight shows -----------------------------------------
  // The blocks and connectors selected, each once, in the order they were selected. The click's
  // object is among them (a block by its node, a segment by its connector).
  const std::vector<NodeId>& nodes() const { return nodes_; }
  const std::vector<EdgeId>& edges() const { return edges_; }
  // The same, by the names the highlight's readers have used.
  const std::vector<NodeId>& highlighted_nodes() const { return nodes_; }
  const std::vector<EdgeId>& highlighted_edges() const { return edges_; }
  bool contains(NodeId node) const { return node_set_.count(node) != 0; }
  bool contains(EdgeId edge) const { return edge_set_.count(edge) != 0; }
  // Blocks and connectors together.
  std::size_t size() const { return nodes_.size() + edges_.size(); }
  bool many() const { return size() > 1; }
  // The set becomes `nodes` and `edges` (each kept once), with one change heard for all.
  void select(const std::vector<NodeId>& nodes, const std::vector<EdgeId>& edges);
  // One block or connector into the set, or out of it.
  void add(NodeId node);
  void add(EdgeId edge);
  void remove(NodeId node);
  void remove(EdgeId edge);

  // Shows (or stops showing) the highlight of `name`: every segment of its connector, the
  // caption of its block (a block's shape and caption are one), or the object itself. A block
  // or a connector goes into the set, or out of it.
  void highlight(const FlowModel& model, const std::string& name, bool on);
  // Nothing is selected any more.
  void clear_highlight();
  // Objects that are neither block nor connector, shown highlighted themselves.
  const std::vector<std::string>& highlighted_objects() const { return objects_; }
  bool highlighted(NodeId node) const { return contains(node); }
  bool highlighted(EdgeId edge) const { return contains(edge); }
  // The engine objects that show the highlight now: texts shown red, and lines whose pen is.
  struct Shown {
    std::vector<const engine::Object*> texts;
    std::vector<const engine::Object*> lines;
  };
  Shown shown(const FlowModel& model) const;
  // The same, of the objects that meet `area` alone: for a large selection a view paints only
  // what it shows, at the cost of what lies in the area.
  Shown shown_in(const FlowModel& model, const engine::Box& area) const;

  // ---- The handles ----------------------------------------------------------------------------
  // The box (canvas units) of the block the handles frame for the click's object, as it was
  // when they were drawn.
  const std::optional<engine::Box>& handle_frame() const { return frame_; }
  void frame(const engine::Box& box);
  // The boxes of the other selected blocks, framed the same way while several are selected.
  const std::vector<engine::Box>& other_frames() const { return other_frames_; }
  void frame_others(std::vector<engine::Box> boxes);
  // No handles at all.
  void unframe();

  // Called after every change of what the selection shows.
  int subscribe(std::function<void()> listener);
  void unsubscribe(int id);

 private:
  void changed();

  // A block or connector in or out of the set; true when that changed the set.
  bool put(NodeId node, bool on);
  bool put(EdgeId edge, bool on);

  std::string object_;
  // The set in selection order, and the same for the membership tests of large selections.
  std::vector<NodeId> nodes_;
  std::vector<EdgeId> edges_;
  std::unordered_set<NodeId> node_set_;
  std::unordered_set<EdgeId> edge_set_;
  std::vector<std::string> objects_;
  std::optional<engine::Box> frame_;
  std::vector<engine::Box> other_frames_;
  std::vector<std::pair<int, std::function<void()>>> listeners_;
  int next_listener_ = 1;
};

// The four handles around a framed box, 12 units square, in the order left top, right top,
// left bottom, right bottom: 8 units clear of the left and top edges, 10 of the right and
// bottom (each box's left and top are its corner, right and bottom one past it).
std::vector<engine::Box> handle_boxes(const engine::Box& framed);
// The handle of those that (x, y) lies on: 0 to 3, or -1.
int handle_at(const engine::Box& framed, std::int64_t x, std::int64_t y);

}  // namespace flow
