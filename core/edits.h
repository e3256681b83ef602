#pragma once
// The one way the drawing is changed: every edit is one step of its history, marks the
// drawing modified when it changed it, and runs the follow-up for every node it moved (their
// captions fitted, their connectors redrawn, the view's marks), within the same step.
//
// The edits send the canvas the same commands the designer's own functions send, so that a
// drawing changed through them is the same drawing, and the same file, as one changed by
// hand. What a connector's route is and how a caption follows its shape belong to the
// flowchart folders: they plug in as the router and the follow-ups (core/follow_up.h).

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/flow_model.h"
#include "core/follow_up.h"
#include "core/gesture.h"
#include "core/name_counters.h"
#include "engine/object_box.h"

namespace flow {

// How a new block looks, beyond its kind's own look.
struct BlockLook {
  std::string font_size = "-10";  // its text's font.height
  std::string border = "2";       // a text block's border code
  std::string picture_file;       // a picture block's image, as the drawing refers to it
};

// One property of a block's object: the shape (or the text block itself), or its caption.
enum class BlockPart { Shape, Caption };

class Edits {
 public:
  Edits(FlowModel& model, NameCounters& counters);
  Edits(const Edits&) = delete;
  Edits& operator=(const Edits&) = delete;

  FlowModel& model() const { return model_; }
  engine::Canvas& canvas() const { return model_.canvas(); }
  NameCounters& counters() const { return counters_; }
  Gesture& gesture() { return gesture_; }

  // Runs `command`; true when the canvas took it. A command that changed the drawing marks
  // it modified (a pointer, a view mark or a value an object already has does not).
  bool send(const std::string& command);
  // Whoever keeps the modified mark hears of every edit that changed the drawing.
  void on_drawing_changed(std::function<void()> listener) { changed_ = std::move(listener); }
  void drawing_changed() {
    if (changed_) changed_();
  }

  // What follows moved nodes, in the order plugged in; and what draws new connectors.
  void add_follow_up(FollowUp& follow_up) { follow_ups_.push_back(&follow_up); }
  void set_router(EdgeRouter& router) { router_ = &router; }
  // The follow-ups for `moved`, within the step under way.
  void follow(const std::vector<MovedNode>& moved);

  // ---- The edits: each is one step -------------------------------------------------------
  // A new block of `kind` with its box (snapped and centred as the caller wants it) and its
  // caption over the shape's middle two thirds, named from the kind's counter.
  NodeId add_block(const Kind& kind, const engine::Box& box, const BlockLook& look = {});
  // A new connector from `from` to `to`, routed between them in line `style`.
  EdgeId connect(NodeId from, NodeId to, int style, int pen_style = 0);
  // New connectors between blocks, in the order given, as one step: the drawing `connect`
  // gives one by one, drawn at once (a drawing opened from elsewhere has thousands).
  struct Link {
    NodeId from, to;
    int style = 0;
  };
  std::vector<EdgeId> connect_all(const std::vector<Link>& links);
  // Moves the blocks by (dx, dy); their captions and connectors follow.
  void move(const std::vector<NodeId>& nodes, int dx, int dy);
  // Moves each block's shape (or text block) to its own top-left corner; their captions and
  // connectors follow. Blocks already there are left alone.
  struct Placement {
    NodeId node;
    int x = 0, y = 0;
  };
  void place(const std::vector<Placement>& placements);
  // Gives a block a new box; its caption and connectors follow.
  void resize(NodeId node, const engine::Box& box);
  // The text a block shows (its name) and its description, as typed (line breaks as CR).
  void set_text(NodeId node, std::string_view name, std::string_view description);
  // Sets a property of a block's shape or caption, or of every segment of a connector.
  void restyle(NodeId node, BlockPart part, std::string_view property, std::string_view value);
  void restyle(EdgeId edge, std::string_view property, std::string_view value);
  // Draws each connector anew in its new line style between the blocks it joins; each keeps
  // its number, its pen and its colour. Connectors already in their style are left alone.
  void set_line_styles(const std::vector<LineStyleChange>& changes);
  // The connector's label, its condition ("同意"; "" takes it away), kept on its first
  // segment; false, and no step, when the connector is not there or already says that.
  bool set_label(EdgeId edge, std::string_view label);
  // Removes the blocks, with their captions and every connector that touches them, and the
  // connectors.
  void remove(const std::vector<NodeId>& nodes, const std::vector<EdgeId>& edges);

  // ---- Pieces of the edits, which the designer's own functions share --------------------
  // Destroys every segment of connector `number`, as its tag's style names them.
  void remove_edge(int number);
  // Destroys the block objects `names` (a shape and its caption, in that order of commands)
  // in one command sent to the canvas directly; answers the canvas's refusal, or "".
  std::string destroy_block(const std::vector<std::string>& names);

 private:
  FlowModel& model_;
  NameCounters& counters_;
  Gesture gesture_{*this};
  std::function<void()> changed_;
  std::vector<FollowUp*> follow_ups_;
  EdgeRouter* router_ = nullptr;
};

}  // namespace flow
