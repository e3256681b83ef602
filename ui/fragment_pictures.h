#pragma once
// Pictures of a fragment of a drawing as an export paints them: what the clipboard offers
// beside the fragment, so that a paste into an office document or an image editor gives the
// copied blocks as a picture. A raster picture of a large copy is scaled down to a size those
// programs take.

#include <QByteArray>

#include "clipboard/fragment.h"

namespace flow::ui {

// The fragment as SVG, and as PNG at most kMaxFragmentPngSide pixels across and down; empty
// when no picture can be made of it.
QByteArray fragmentSvg(const Fragment& fragment);
QByteArray fragmentPng(const Fragment& fragment);

inline constexpr int kMaxFragmentPngSide = 4096;

}  // namespace flow::ui
