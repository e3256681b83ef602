#pragma once
// At start the main window fits the screen's available area: it keeps its size and place
// where they fit, and is shrunk and moved into the area where they do not (a large scale
// factor makes the window's logical size larger than small screens).

#include <QMargins>
#include <QRect>

class QWidget;

namespace flow::ui {

// `wanted` and the answer hold the position of the window's frame (as QWidget::pos) and the
// size inside it (as QWidget::size): the answer is the nearest one whose frame, `frame` wide,
// lies inside `available`.
QRect fittedGeometry(const QRect& wanted, const QMargins& frame, const QRect& available);

// The frame the window manager puts around `window`; until it has framed the window, a
// title bar as the style draws one.
QMargins windowFrame(const QWidget& window);

// Fits `window` to the available area of its screen, before or after it is shown.
void fitWindowToScreen(QWidget& window);

}  // namespace flow::ui
