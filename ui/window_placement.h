#pragma once
// Where the main window opens: the first time on a screen, at 80 % of its free area in the
// middle of it (never smaller than the window's own size where the screen has room, so that
// the whole button column shows); after that where and as the user left it, maximised too.

#include <QMargins>
#include <QRect>

class QWidget;

namespace flow::ui {

// The first place of a window whose own size is `least`, on a screen whose free area is
// `available`, with a frame `frame` wide around it (position of the frame, size inside it,
// as QWidget::pos and QWidget::size).
QRect firstPlacement(QSize least, const QMargins& frame, const QRect& available);

// Places `window` (not yet shown) as it was left, or at its first place.
void placeWindow(QWidget& window);

// Remembers where and how `window` is, for the next start.
void rememberWindowPlacement(const QWidget& window);

}  // namespace flow::ui
