// The grid: thin lines behind every object, and the step to which new blocks snap.
#include <algorithm>
#include <cmath>
#include <string>

#include "app/designer.h"
#include "core/edit_step.h"
#include "core/object_kinds.h"
#include "core/value_text.h"

namespace flow {
namespace {

// A grid line's name: the prefix that makes it one, and its number.
std::string gridLineName(int n) { return std::string(kinds::kGridLinePrefix) + std::to_string(n); }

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
         ys + "' " + " name=" + gridLineName(n) + kGridLineLook;
}

std::string verticalLine(int n, int x, int maxY) {
  const std::string xs = std::to_string(x);
  return std::string("create line(") + " band=detail" + " moveable=0 " + " resizeable=0 " +
         " x1='" + xs + "'" + " y1='18' " + " x2='" + xs + "' " + " y2='" +
         std::to_string(maxY) + "' " + " name=" + gridLineName(n) +
         kGridLineLook;
}

// How many lines fit: computed in floating point and truncated, none for a size of 0.
int lineCount(int extent, int gridSize) {
  if (gridSize <= 0) return 0;
  return static_cast<int>(std::trunc(static_cast<double>(extent) / gridSize));
}

}  // namespace

void w_flow_design::set_grid_area(int width, int height) {
  ii_max_x_ = width;
  ii_max_y_ = height;
}

void w_flow_design::cb_6_clicked() {
  if (!ib_show_grid_) {
    ib_show_grid_ = true;
    ue_toggle_grid(1);
  } else {
    ib_show_grid_ = false;
    ue_toggle_grid(0);
  }
}

void w_flow_design::ue_toggle_grid(int wordparm) {
  // The grid is part of the view, not of the drawing: showing or hiding it is no edit and
  // never a step of the drawing's history.
  const view_marks marks(dw_drawing_);
  dw_drawing_.SetRedraw(false);
  if (wordparm == 1) {
    ib_show_grid_ = true;
    int n = 0;
    std::string commands;
    // The grid covers the grid area and all that the view shows: the background lies under
    // both.
    grid_reach_ = grid_reach();
    const int max_x = grid_reach_.width, max_y = grid_reach_.height;
    const int rows = lineCount(max_y, ii_grid_size_);
    for (int i = 1; i <= rows; ++i) commands += " " + horizontalLine(++n, i * ii_grid_size_, max_x);
    const int columns = lineCount(max_x, ii_grid_size_);
    for (int i = 1; i <= columns; ++i) commands += " " + verticalLine(++n, i * ii_grid_size_, max_y);
    // The grid is view furniture, not part of the drawing: showing it is no edit.
    dw_drawing_.Modify(commands);
    for (int i = 1; i <= n; ++i) dw_drawing_.SetPosition(gridLineName(i), "", false);
    ii_num_grid_lines_ = n;
  } else {
    ib_show_grid_ = false;
    std::string commands;
    for (int i = 1; i <= ii_num_grid_lines_; ++i) commands += " destroy " + gridLineName(i);
    // Removing the grid is not an edit of the drawing.
    dw_drawing_.Modify(commands);
  }
  dw_drawing_.SetRedraw(true);
}

w_flow_design::BackgroundSize w_flow_design::grid_reach() const {
  const std::string background(kinds::kBackground);
  return {std::max(ii_max_x_, text_to_units(dw_drawing_.Describe(background + ".width"))),
          std::max(ii_max_y_, text_to_units(dw_drawing_.Describe(background + ".height")))};
}

void w_flow_design::wf_fit_grid() {
  // Only a grid on the canvas is drawn again: a canvas just replaced gets its grid from
  // wf_show_grid_if_on.
  if (!ib_show_grid_ || !dw_drawing_.Find(gridLineName(1))) return;
  const BackgroundSize reach = grid_reach();
  if (reach.width == grid_reach_.width && reach.height == grid_reach_.height) return;
  ue_toggle_grid(0);
  ue_toggle_grid(1);
}

void w_flow_design::wf_show_grid_if_on() {
  // A replaced canvas has no grid lines of its own: the grid shown is the view's.
  if (ib_show_grid_) ue_toggle_grid(1);
}

void w_flow_design::ue_change_grid_size(int wordparm) {
  // Snapping divides by the grid size: a size of 0 or below is refused and the grid stays.
  if (wordparm <= 0) return;
  ii_grid_size_ = wordparm;
  if (ib_show_grid_) {
    ue_toggle_grid(0);
    ue_toggle_grid(1);
  }
}

void w_flow_design::wf_set_grid_position(int& xcoord, int& ycoord) {
  const int g = ii_grid_size_;
  if (g <= 0) return;
  auto snap = [g](int& value) {
    if (value % g == 0) return;
    value = static_cast<int>(std::trunc((value + g * 0.5) / g)) * g;
  };
  snap(xcoord);
  snap(ycoord);
}

}  // namespace flow
