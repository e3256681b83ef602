#pragma once
// Drawing connectors on the canvas: the segments of a new connector routed between two
// objects, a connector's segments moved onto a fresh route, and the redraw of every connector
// that touches moved blocks. It is the edits' router (a new connector) and one of their
// follow-ups (the connectors of moved nodes).

#include <functional>
#include <string>
#include <vector>

#include "core/edits.h"
#include "core/follow_up.h"

namespace flow {

class ConnectorDrawing : public EdgeRouter, public FollowUp {
 public:
  explicit ConnectorDrawing(Edits& edits);
  ~ConnectorDrawing() override;
  ConnectorDrawing(const ConnectorDrawing&) = delete;
  ConnectorDrawing& operator=(const ConnectorDrawing&) = delete;

  // One segment: created (segment 0 opens a new connector number) and brought to the front
  // with the objects it joins; answers the connector's number.
  int create_line(const std::string& start_object, const std::string& end_object, int line_num,
                  int segment, int line_style, int start_x, int start_y, int end_x, int end_y,
                  int pen_style);
  // One segment of an existing connector moved to new end points.
  void redraw_line(int line_num, int segment, int start_x, int start_y, int end_x, int end_y);
  // The route between the two objects, drawn as a new connector (`line_num` 0) or onto the
  // segments of connector `line_num`; a caption given as an end comes back as its shape.
  void draw_line(std::string& start_object, std::string& end_object, int line_num,
                 int line_format, int pen_style);
  // Every connector 1 to the counter whose tag names one of `names`, redrawn onto its route
  // with one repaint and one restacking for all; answers 1.
  int redraw_touching(const std::vector<std::string>& names);

  // The line style of the connector drawn last (is_curr_line_type).
  int current_style() const { return current_style_; }
  void set_current_style(int style) { current_style_ = style; }
  // While on, a drawn connector leaves the canvas's redraw off, for a caller that draws many
  // (ib_drag_mode).
  bool drag_mode() const { return drag_mode_; }
  void set_drag_mode(bool on) { drag_mode_ = on; }

  EdgeId connect(const std::string& start, const std::string& end, int style,
                 int pen_style) override;
  std::vector<EdgeId> connect_all(const std::vector<Connection>& connections) override;
  void reroute(const std::vector<LineStyleChange>& changes) override;
  void follow(const std::vector<MovedNode>& moved) override;

  struct FrontBatch;

 private:
  // The segment `segment` of connector `line_num` created between the two objects, and
  // brought to the front with them.
  void create_segment(const std::string& start_object, const std::string& end_object,
                      int line_num, int segment, int line_style, int start_x, int start_y,
                      int end_x, int end_y, int pen_style);
  // After a connector was drawn: the texts over its segments, and its two objects over them.
  void bring_ends_to_front(std::string& start_object, std::string& end_object);
  // One connector of reroute.
  void reroute_one(EdgeId edge, int style);
  // SetPosition(name, "", true), or its record while a batch is collected.
  void bring_to_front(const std::string& name);
  // Every text object to the front in canvas order, or its record while a batch is collected.
  void bring_texts_to_front();
  // Brings to the front, once each, what the batch brought, leaving the same stacking.
  void apply_front_batch(const FrontBatch& batch);
  // Runs `draw`, which draws many connectors, with their front-bringing collected and applied
  // once at its end.
  void bring_to_front_once(const std::function<void()>& draw);

  Edits& edits_;
  int current_style_ = 0;
  bool drag_mode_ = false;
  // Front-bringing of the connectors that redraw_touching or reroute draws, collected while it runs
  // and applied once at its end (connectors/layering.h); null at all other times.
  FrontBatch* front_batch_ = nullptr;
};

}  // namespace flow
