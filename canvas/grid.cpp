// The grid: thin lines behind every object, and the step to which new blocks snap.
#include <algorithm>
#include <cmath>
#include <string>

#include "app/designer.h"
#include "canvas/history_scope.h"
#include "canvas/object_kinds.h"
#include "canvas/value_text.h"

namespace flow {
namespace {

// The pen and background every grid line shares.
const char* const kGridLineLook =
    " tag=''"
    " pen.style='0'"
    " pen.width='1'"
    " pen.color='0' "
    " background.mode='0' "
    " background.color='16777215')";

std::string horizontalLine(int n, int y, int maxX) {
  const std::string ys = std::to_string(y);
  return std::string("create line(") + " band=detail" + " moveable=0 " + " resizeable=0 " +
         " x1='19'" + " y1='" + ys + "' " + " x2='" + std::to_string(maxX) + "' " + " y2='" +
         ys + "' " + " name=" + "grid_line" + std::to_string(n) + kGridLineLook;
}

std::string verticalLine(int n, int x, int maxY) {
  const std::string xs = std::to_string(x);
  return std::string("create line(") + " band=detail" + " moveable=0 " + " resizeable=0 " +
         " x1='" + xs + "'" + " y1='18' " + " x2='" + xs + "' " + " y2='" +
         std::to_string(maxY) + "' " + " name=" + "grid_line" + std::to_string(n) +
         kGridLineLook;
}

// How many lines fit: computed in floating point and truncated, none for a size of 0.
int lineCount(int extent, int gridSize) {
  if (gridSize <= 0) return 0;
  return static_cast<int>(std::trunc(static_cast<double>(extent) / gridSize));
}

}  // namespace

void w_flow_design::cb_6_clicked() {
  if (!ib_show_grid) {
    ib_show_grid = true;
    ue_toggle_grid(1);
  } else {
    ib_show_grid = false;
    ue_toggle_grid(0);
  }
}

void w_flow_design::ue_toggle_grid(int wordparm) {
  // The grid is part of the view, not of the drawing: showing or hiding it is no edit and
  // never a step of the drawing's history.
  const view_marks marks(dw_drawing);
  dw_drawing.SetRedraw(false);
  if (wordparm == 1) {
    ib_show_grid = true;
    int n = 0;
    std::string commands;
    // The grid covers the grid area and all that the view shows: the background lies under
    // both.
    grid_reach_ = grid_reach();
    const int max_x = grid_reach_.width, max_y = grid_reach_.height;
    const int rows = lineCount(max_y, ii_grid_size);
    for (int i = 1; i <= rows; ++i) commands += " " + horizontalLine(++n, i * ii_grid_size, max_x);
    const int columns = lineCount(max_x, ii_grid_size);
    for (int i = 1; i <= columns; ++i) commands += " " + verticalLine(++n, i * ii_grid_size, max_y);
    // The grid is view furniture, not part of the drawing: showing it is no edit.
    dw_drawing.Modify(commands);
    for (int i = 1; i <= n; ++i) dw_drawing.SetPosition("grid_line" + std::to_string(i), "", false);
    ii_num_grid_lines = n;
  } else {
    ib_show_grid = false;
    std::string commands;
    for (int i = 1; i <= ii_num_grid_lines; ++i) commands += " destroy grid_line" + std::to_string(i);
    // Removing the grid is not an edit of the drawing.
    dw_drawing.Modify(commands);
  }
  dw_drawing.SetRedraw(true);
}

w_flow_design::BackgroundSize w_flow_design::grid_reach() const {
  const std::string background(kinds::kBackground);
  return {std::max(ii_max_x, text_to_units(dw_drawing.Describe(background + ".width"))),
          std::max(ii_max_y, text_to_units(dw_drawing.Describe(background + ".height")))};
}

void w_flow_design::wf_fit_grid() {
  // Only a grid on the canvas is drawn again: a canvas just replaced gets its grid from
  // wf_show_grid_if_on.
  if (!ib_show_grid || !dw_drawing.Find("grid_line1")) return;
  const BackgroundSize reach = grid_reach();
  if (reach.width == grid_reach_.width && reach.height == grid_reach_.height) return;
  ue_toggle_grid(0);
  ue_toggle_grid(1);
}

void w_flow_design::wf_show_grid_if_on() {
  // A replaced canvas has no grid lines of its own: the grid shown is the view's.
  if (ib_show_grid) ue_toggle_grid(1);
}

void w_flow_design::ue_change_grid_size(int wordparm) {
  // Snapping divides by the grid size: a size of 0 or below is refused and the grid stays.
  if (wordparm <= 0) return;
  ii_grid_size = wordparm;
  if (ib_show_grid) {
    ue_toggle_grid(0);
    ue_toggle_grid(1);
  }
}

void w_flow_design::wf_set_grid_position(int& xcoord, int& ycoord) {
  const int g = ii_grid_size;
  if (g <= 0) return;
  auto snap = [g](int& value) {
    if (value % g == 0) return;
    value = static_cast<int>(std::trunc((value + g * 0.5) / g)) * g;
  };
  snap(xcoord);
  snap(ycoord);
}

}  // namespace flow
