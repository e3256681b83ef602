#include "layout/drawing/apply_layout.h"

#include <cstdint>
#include <string>

namespace flow::layout {
namespace {

// The block moves; its caption, and the connectors that touch it, follow as after a drag.
void move_block(w_flow_design& designer, const std::string& name, const BlockBox& box) {
  designer.wf_modifydw(name + ".x=" + std::to_string(box.x) + " " + name +
                       ".y=" + std::to_string(box.y));
  designer.is_selected_object = name;
  designer.redraw_oval();
  designer.redraw_rr();
  designer.redraw_r();
  designer.redraw_p();
  designer.redraw_lines();
  designer.is_selected_object.clear();
}

// As the line menu draws a connector in another style, with the pen it had.
void restyle_connector(w_flow_design& designer, const DrawnConnector& connector, int style) {
  const engine::Object* first = designer.dw_drawing.Find(designer.wf_line_name(connector.number, 0));
  if (first == nullptr) return;
  const int pen_style = first->pen_style;
  const std::int64_t pen_color = first->pen_color;
  designer.wf_delete_line(connector.number);
  // Drawn anew under its own number (the line menu would give it the next one): the number is
  // the connector's place in the drawn order, which a decision's branches and a second
  // layout read.
  const int last_number = designer.ii_line_cnt;
  designer.ii_line_cnt = connector.number - 1;
  std::string start = connector.start, end = connector.end;
  designer.wf_draw_line(start, end, 0, style, pen_style);
  designer.ii_line_cnt = last_number;
  if (pen_color != 0) designer.wf_change_linecolor(designer.wf_line_name(connector.number, 0), pen_color);
}

}  // namespace

void apply_layout(w_flow_design& designer, const DrawingGraph& drawing, const LayoutResult& result) {
  const LayoutGraph& graph = drawing.graph;
  if (result.boxes.size() != graph.nodes.size() || result.edges.size() != graph.edges.size()) return;
  designer.ue_cancelselect();
  // The style the next new connector gets is the user's, not the layout's.
  const int next_style = designer.is_curr_line_type;
  for (std::size_t i = 0; i < graph.nodes.size(); ++i) {
    const BlockBox& now = graph.nodes[i].box;
    const BlockBox& laid = result.boxes[i];
    if (laid.x != now.x || laid.y != now.y) move_block(designer, drawing.node_names[i], laid);
  }
  for (std::size_t i = 0; i < graph.edges.size(); ++i) {
    if (result.edges[i].style != graph.edges[i].style)
      restyle_connector(designer, drawing.connectors[i], result.edges[i].style);
  }
  designer.is_curr_line_type = next_style;
}

}  // namespace flow::layout
