#pragma once
// What hovering a block shows: its whole name and its description, which the caption may show
// only in part (cut off with "…") or not at all. Reading them changes nothing.

#include <QRect>
#include <QString>
#include <optional>
#include <string>

#include "engine/canvas.h"

namespace flow::ui {

struct BlockTip {
  QString text;  // rich text: the name, and the description below it when there is one
  QRect box;     // drawing units: the object hovered, where the tip holds while the pointer stays
};

// The tip for the object `hovered` (the one under the pointer): a shape or its caption stands
// for its block, a text block for itself; anything else, or a block with nothing to show, has
// none.
std::optional<BlockTip> blockTipOf(const engine::Canvas& canvas, const std::string& hovered);

}  // namespace flow::ui
