#pragma once
// The menu of a lane's header (重命名, 上移, 下移, 删除泳道) and what its items do; and the
// property dialog on a lane, which renames it.

#include <functional>
#include <string>

#include "core/edits.h"
#include "core/ids.h"
#include "platform/menu_model.h"
#include "platform/window_system.h"

namespace flow {

// The popup for the lane at place `index` of `count` lanes: 上移 only below the first, 下移
// only above the last.
MenuItem lane_popup(int index, int count);

// Shows the lane's menu and does what is picked. `before_removal` runs before the lane is
// taken away (the window drops a selection that shows it).
void open_lane_menu(Edits& edits, WindowSystem& ws, LaneId lane,
                    const std::function<void()>& before_removal);

// The property dialog with the lane's name and description; OK renames it (one line: a line
// break typed in the name becomes a blank). False when nothing changed.
bool rename_lane_in_dialog(Edits& edits, WindowSystem& ws, LaneId lane);

}  // namespace flow
