#pragma once
// Colour numbers of the canvas engine turned into Qt colours.
//
// An ordinary colour number is blue*65536 + green*256 + red. Numbers of 16777216 and above are
// special codes (system colours, transparency); every one of them is resolved here, in one
// table, so the view and the export agree on what a drawing looks like.

#include <QColor>
#include <cstdint>

namespace flow::ui {

// The colour of an ordinary colour number (its low 24 bits).
QColor fromRgbNumber(std::int64_t number);

// The colour a colour number stands for; transparent codes answer a colour with alpha 0.
QColor resolveColor(std::int64_t code);

// Whether painting with `code` would show nothing (the transparent code, or alpha 0).
bool isTransparentColor(std::int64_t code);

}  // namespace flow::ui
