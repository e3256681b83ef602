#pragma once
// What the flowchart folders do for the edits: after blocks moved, bring what belongs to them
// up to date (their captions, their connectors, what marks them in the view); and draw a new
// connector between two blocks. The edits (core/edits.h) call them within the step of the
// edit, so that an edit and everything that follows it is one step.

#include <string>
#include <vector>

#include "core/flow_model.h"

namespace flow {

// A connector to be drawn in another line style (0 straight, 1 bent once, 2 bent twice).
struct LineStyleChange {
  EdgeId edge;
  int style = 0;
};

class FollowUp {
 public:
  virtual ~FollowUp() = default;
  virtual void follow(const std::vector<MovedNode>& moved) = 0;
};

// A new connector from the object `start` to `end`, in line style `style`.
struct Connection {
  std::string start, end;
  int style = 0;
  int pen_style = 0;
};

class EdgeRouter {
 public:
  virtual ~EdgeRouter() = default;
  // A new connector from the object `start` to `end` in line style `style`: its number.
  virtual EdgeId connect(const std::string& start, const std::string& end, int style,
                         int pen_style) = 0;
  // New connectors in the order given, as connect draws each: their numbers. A router may
  // draw them as one batch, as long as the drawing comes out the same.
  virtual std::vector<EdgeId> connect_all(const std::vector<Connection>& connections) {
    std::vector<EdgeId> edges;
    edges.reserve(connections.size());
    for (const Connection& c : connections) edges.push_back(connect(c.start, c.end, c.style, c.pen_style));
    return edges;
  }
  // Each connector drawn anew in its new line style between the objects it joins, under its
  // own number and with the pen its segments had.
  virtual void reroute(const std::vector<LineStyleChange>& changes) = 0;
};

}  // namespace flow
