#include "canvas/drawing_extent.h"

#include <algorithm>
#include <climits>

#include "canvas/object_kinds.h"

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
    if (object->type == engine::ObjectType::Column || kinds::is_background(object->name))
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

bool reaches_beyond(const engine::Canvas& canvas, int right, int bottom) {
  constexpr std::int64_t kFar = std::int64_t{1} << 40;  // beyond any int coordinate and size
  const engine::Box beyond[] = {{std::int64_t{right} + 1, -kFar, kFar, kFar},
                                {-kFar, std::int64_t{bottom} + 1, kFar, kFar}};
  bool found = false;
  for (const engine::Box& area : beyond) {
    canvas.ForEachObjectMeeting(area, engine::Canvas::StackOrder::FrontToBack,
                                [&](const engine::Object& object) {
      if (kinds::is_background(object.name)) return true;
      // The index files objects by their outer box, which a pen widens beyond the box.
      const engine::Box box = engine::FootprintOf(object);
      found = box.right > right || box.bottom > bottom;
      return !found;
    });
    if (found) return true;
  }
  return false;
}

}  // namespace flow
