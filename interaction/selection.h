#pragma once
// The selection: view state, owned by the view and never written into the drawing. It is
// what the last click chose (by the name of the object clicked, as the window's functions
// know it), the blocks and connectors that show the red highlight, and the block the four
// handles frame. The canvas view paints the highlight and the handles from it; the drawing,
// its history and its file never see them.

#include <functional>
#include <optional>
#include <string>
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

  // ---- The highlight ------------------------------------------------------------------------
  // Shows (or stops showing) the highlight of `name`: every segment of its connector, the
  // caption of its block (a block's shape and caption are one), or the object itself.
  void highlight(const FlowModel& model, const std::string& name, bool on);
  void clear_highlight();
  const std::vector<NodeId>& highlighted_nodes() const { return nodes_; }
  const std::vector<EdgeId>& highlighted_edges() const { return edges_; }
  // Objects that are neither block nor connector, shown highlighted themselves.
  const std::vector<std::string>& highlighted_objects() const { return objects_; }
  bool highlighted(NodeId node) const;
  bool highlighted(EdgeId edge) const;
  // The engine objects that show the highlight now: texts shown red, and lines whose pen is.
  struct Shown {
    std::vector<const engine::Object*> texts;
    std::vector<const engine::Object*> lines;
  };
  Shown shown(const FlowModel& model) const;

  // ---- The handles ----------------------------------------------------------------------------
  // The box (canvas units) of the block the handles frame, as it was when they were drawn.
  const std::optional<engine::Box>& handle_frame() const { return frame_; }
  void frame(const engine::Box& box);
  void unframe();

  // Called after every change of what the selection shows.
  int subscribe(std::function<void()> listener);
  void unsubscribe(int id);

 private:
  void changed();

  std::string object_;
  std::vector<NodeId> nodes_;
  std::vector<EdgeId> edges_;
  std::vector<std::string> objects_;
  std::optional<engine::Box> frame_;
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
