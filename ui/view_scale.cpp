#include "ui/view_scale.h"

#include <algorithm>
#include <iterator>

namespace flow::ui {
namespace {

// Whole percentages, each about 1.25 times the one before (1.2 to 1.33).
constexpr float kSteps[] = {0.1f, 0.125f, 0.15f, 0.2f, 0.25f, 0.3f, 0.4f, 0.5f, 0.6f,
                            0.8f, 1.0f,   1.25f, 1.5f, 2.0f,  2.5f, 3.0f, 4.0f};
static_assert(kSteps[0] == ViewScale::kMinimumZoom &&
              kSteps[std::size(kSteps) - 1] == ViewScale::kMaximumZoom);

// A zoom reached by fitting or pinching lies between steps; one close to a step counts as it.
constexpr float kSameStep = 1.02f;

}  // namespace

float ViewScale::clampZoom(float zoom) {
  if (!(zoom > 0)) return 1.0f;  // also NaN
  return std::clamp(zoom, kMinimumZoom, kMaximumZoom);
}

int ViewScale::unitsOf(int pixels) const {
  const double units = std::round(static_cast<double>(pixels) * kUnitsPerPixel / zoom_);
  if (pixels > 0) return std::max(1, static_cast<int>(units));
  if (pixels < 0) return std::min(-1, static_cast<int>(units));
  return 0;
}

float ViewScale::stepUp(float zoom) {
  for (float step : kSteps)
    if (step > zoom * kSameStep) return step;
  return kMaximumZoom;
}

float ViewScale::stepDown(float zoom) {
  for (auto it = std::rbegin(kSteps); it != std::rend(kSteps); ++it)
    if (*it * kSameStep < zoom) return *it;
  return kMinimumZoom;
}

float ViewScale::fitting(QSizeF units, QSize pixels) {
  if (units.width() <= 0 || units.height() <= 0 || pixels.isEmpty()) return 1.0f;
  const double across = pixels.width() * kUnitsPerPixel / units.width();
  const double down = pixels.height() * kUnitsPerPixel / units.height();
  return clampZoom(static_cast<float>(std::min(across, down)));
}

}  // namespace flow::ui
