#include "interaction/lane_menu.h"

#include "core/lane_edits.h"
#include "core/lanes.h"

namespace flow {
namespace {

std::string replaced(std::string text, std::string_view from, std::string_view to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

}  // namespace

MenuItem lane_popup(int index, int count) {
  MenuItem popup{"m_lane", "泳道", true, false, {}};
  popup.items = {
      {"m_lane_rename", "重命名", true, false, {}},
      {"m_lane_up", "上移", index > 0, false, {}},
      {"m_lane_down", "下移", index + 1 < count, false, {}},
      {"m_lane_sep", "-", true, false, {}},
      {"m_lane_delete", "删除泳道", true, false, {}},
  };
  return popup;
}

void open_lane_menu(Edits& edits, WindowSystem& ws, LaneId lane,
                    const std::function<void()>& before_removal) {
  const std::vector<Lane> lanes = lanes_of(edits.canvas());
  const int index = lane_index(lanes, lane);
  if (index < 0) return;
  const std::string picked = ws.popupMenu(lane_popup(index, static_cast<int>(lanes.size())));
  if (picked == "m_lane_rename") {
    rename_lane_in_dialog(edits, ws, lane);
  } else if (picked == "m_lane_up") {
    move_lane_to(edits, lane, index - 1, "上移泳道");
  } else if (picked == "m_lane_down") {
    move_lane_to(edits, lane, index + 1, "下移泳道");
  } else if (picked == "m_lane_delete") {
    if (before_removal) before_removal();
    remove_lane(edits, lane);
  }
}

bool rename_lane_in_dialog(Edits& edits, WindowSystem& ws, LaneId id) {
  const std::vector<Lane> lanes = lanes_of(edits.canvas());
  const int index = lane_index(lanes, id);
  if (index < 0) return false;
  const Lane& lane = lanes[static_cast<std::size_t>(index)];
  std::string title(lane.title);
  std::string description = replaced(lane.object->tag, "\r", "\r\n");
  if (!ws.propertyDialog(title, description)) return false;
  title = replaced(replaced(replaced(title, "\r\n", " "), "\r", " "), "\n", " ");
  return rename_lane(edits, id, title, replaced(description, "\r\n", "\r"));
}

}  // namespace flow
