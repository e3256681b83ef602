#include "core/drawing_extent.h"

#include <algorithm>
#include <climits>

#include "core/object_kinds.h"

namespace flow {
namespace {

// A coordinate plus a size can leave the range of int for a hostile file's values.
int clamped(long long value) {
  return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

}  // namespace

DrawingReach drawing_reach(const engine::Canvas& canvas) {
  DrawingReach reach;
  for (const engine::Object* object : canvas.CreationOrder()) {
    // The grid lines lie under all the view shows; they are not what the view must show.
    if (object->type == engine::ObjectType::Column || kinds::is_background(object->name) ||
        kinds::is_grid_line(object->name))
      continue;
    long long right = 0, bottom = 0;
    if (object->type == engine::ObjectType::Line) {
      right = std::max(object->x1, object->x2);
      bottom = std::max(object->y1, object->y2);
    } else {
      right = std::max<long long>(object->x, static_cast<long long>(object->x) + object->width);
      bottom =
          std::max<long long>(object->y, static_cast<long long>(object->y) + object->height);
    }
    reach.right = std::max(reach.right, clamped(right));
    reach.bottom = std::max(reach.bottom, clamped(bottom));
  }
  return reach;
}

}  // namespace flow
