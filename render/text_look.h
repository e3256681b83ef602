#pragma once
// How the letters of a text object look: the font and the alignment its properties give. The
// painter shows a text with them, and whatever shows the same text elsewhere (the editor that
// types over a caption in place) takes them from here, so that both set the same lines.

#include <QFont>

#include "engine/object.h"

namespace flow::ui {

// The text's font, sized in window units (the painter scales units to pixels), with the
// Simplified Chinese families after its own (chinese_glyphs.h).
QFont textFont(const engine::Object& object);

// The horizontal alignment of an alignment code: 0 left, 1 right, 2 centred.
Qt::Alignment textAlignment(int code);

}  // namespace flow::ui
