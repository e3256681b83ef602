#pragma once
// What the user has selected, as the window's furniture (the status bar, the menus) reads it:
// the one place that knows where the designer keeps its selection.

#include <string>
#include <vector>

namespace flow {
class w_flow_design;
}

namespace flow::ui {

// The selected objects: a block by its shape's name (a caption stands for its shape), a text
// block by its own, a connector by what its segments share ("line_3"); nothing for the
// background or no selection.
std::vector<std::string> selectedObjects(const w_flow_design& designer);

}  // namespace flow::ui
