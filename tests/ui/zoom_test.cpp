// Zooming the real window the ways a person does: Ctrl and the mouse wheel over a point, the
// zoom keys, fitting the whole drawing, a pinch; and what zooming leaves alone (the drawing,
// its modified flag) and what it shows (the scale label, lines one pixel wide).

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QNativeGestureEvent>
#include <QPointingDevice>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>
#include <cmath>
#include <string>

#include "core/object_kinds.h"
#include "tests/ui/user_session.h"
#include "ui/canvas_view.h"

namespace flow::ui {
namespace {

class Zoom : public testing::UserSession {
 protected:
  CanvasView* view() const { return window_->canvasView(); }
  QWidget* viewport() const { return view()->viewport(); }

  // The drawing point under a viewport position, as the click handler reckons it (unrounded).
  QPointF drawingPointAt(QPointF pixel) const {
    return QPointF(pixel.x() * kUnitsPerPixel / designer_->zoom() + canvas_.HorizontalScrollPosition(),
                   pixel.y() * kUnitsPerPixel / designer_->zoom() + canvas_.VerticalScrollPosition());
  }

  void wheel(QPoint at, int notches, Qt::KeyboardModifiers modifiers = Qt::ControlModifier) {
    QWheelEvent event(QPointF(at), QPointF(viewport()->mapToGlobal(at)), QPoint(),
                      QPoint(0, 120 * notches), Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(viewport(), &event);
  }

  void key(int key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier) {
    QTest::keyClick(window_.get(), static_cast<Qt::Key>(key), modifiers);
  }

  // Blocks from the top left to `far` units right and down: a big drawing gives every zoom
  // room to scroll.
  void spreadBlocks(int far = 30000) {
    designer_->wf_create_oval_block(400, 300, 530, 270, designer_->placing().text_border);
    designer_->wf_create_r_block(far, far / 15, 517, 244, designer_->placing().text_border);
    designer_->wf_create_rr_block(far / 2, far * 7 / 10, 517, 244, designer_->placing().text_border);
    designer_->wf_create_text_block(far / 12, far / 2, 300, 100, designer_->placing().text_border);
    settle();
  }
};

TEST_F(Zoom, CtrlWheelZoomsAroundThePointerKeepingThePointUnderIt) {
  spreadBlocks();
  view()->horizontalScrollBar()->setValue(2000);
  view()->verticalScrollBar()->setValue(1500);
  struct Case {
    QPoint at;
    int notches;
    float zoom;  // after the turn
  };
  const Case cases[] = {
      {{100, 80}, 1, 1.25f}, {{400, 500}, 2, 2.0f},  {{37, 600}, -1, 1.5f},
      {{250, 250}, -3, 0.8f}, {{500, 90}, -4, 0.3f}, {{300, 300}, 12, 4.0f},
  };
  for (const Case& c : cases) {
    const QPointF before = drawingPointAt(c.at);
    wheel(c.at, c.notches);
    EXPECT_FLOAT_EQ(view()->zoom(), c.zoom) << c.notches << " notches at " << c.at.x();
    EXPECT_FLOAT_EQ(designer_->zoom(), c.zoom);
    const QPointF after = drawingPointAt(c.at);
    // The scroll position is whole units: half a unit either way.
    EXPECT_NEAR(after.x(), before.x(), 0.5) << c.zoom;
    EXPECT_NEAR(after.y(), before.y(), 0.5) << c.zoom;
  }
  // A wheel without Ctrl scrolls and leaves the scale.
  const int scrolled = canvas_.VerticalScrollPosition();
  wheel({300, 300}, -1, Qt::NoModifier);
  EXPECT_FLOAT_EQ(view()->zoom(), 4.0f);
  EXPECT_GT(canvas_.VerticalScrollPosition(), scrolled);
}

TEST_F(Zoom, ASmoothWheelZoomsOnceItHasTurnedAWholeNotch) {
  spreadBlocks();
  for (int part = 0; part < 3; ++part) {
    QWheelEvent event(QPointF(50, 50), QPointF(viewport()->mapToGlobal(QPoint(50, 50))), QPoint(),
                      QPoint(0, 40), Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(viewport(), &event);
    EXPECT_FLOAT_EQ(view()->zoom(), part < 2 ? 1.0f : 1.25f) << part;
  }
}

TEST_F(Zoom, KeysStepAroundTheMiddleGoBackToFullSizeAndFit) {
  spreadBlocks();
  view()->horizontalScrollBar()->setValue(1000);
  view()->verticalScrollBar()->setValue(1000);
  const QPoint middle = viewport()->rect().center();
  struct Case {
    const char* what;
    int key;
    Qt::KeyboardModifiers modifiers;
    float zoom;
  };
  const Case cases[] = {
      {"Ctrl+=", Qt::Key_Equal, Qt::ControlModifier, 1.25f},
      {"Ctrl++", Qt::Key_Plus, Qt::ControlModifier, 1.5f},
      {"Ctrl+ keypad +", Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier, 2.0f},
      {"Ctrl+-", Qt::Key_Minus, Qt::ControlModifier, 1.5f},
      {"Ctrl+- again", Qt::Key_Minus, Qt::ControlModifier, 1.25f},
      {"Ctrl+ keypad -", Qt::Key_Minus, Qt::ControlModifier | Qt::KeypadModifier, 1.0f},
      {"Ctrl+- below full size", Qt::Key_Minus, Qt::ControlModifier, 0.8f},
      {"Ctrl+0", Qt::Key_0, Qt::ControlModifier, 1.0f},
  };
  for (const Case& c : cases) {
    const QPointF before = drawingPointAt(middle);
    key(c.key, c.modifiers);
    EXPECT_FLOAT_EQ(view()->zoom(), c.zoom) << c.what;
    EXPECT_NEAR(drawingPointAt(middle).x(), before.x(), 0.5) << c.what;
    EXPECT_NEAR(drawingPointAt(middle).y(), before.y(), 0.5) << c.what;
  }
  for (int i = 0; i < 30; ++i) key(Qt::Key_Equal);
  EXPECT_FLOAT_EQ(view()->zoom(), 4.0f) << "at most 400 %";
  for (int i = 0; i < 30; ++i) key(Qt::Key_Minus);
  EXPECT_FLOAT_EQ(view()->zoom(), 0.1f) << "at least 10 %";
}

TEST_F(Zoom, FitShowsEveryDrawnObjectAndNotTheEmptyArea) {
  spreadBlocks(12000);
  std::string start = "oval_1", end = "rr_1";
  designer_->wf_draw_line(start, end, 0, 2, 0);
  settle();
  key(Qt::Key_0, Qt::ControlModifier | Qt::ShiftModifier);
  const float fitted = view()->zoom();
  EXPECT_LT(fitted, 0.2f);
  EXPECT_GT(fitted, 0.1f) << "the drawing fits above the least zoom";
  const QRect shown = viewport()->rect();
  const qreal perUnit = fitted / kUnitsPerPixel;
  std::string outside;
  const QRect drawn = drawnPixels(&outside);
  EXPECT_EQ(outside, "") << "every drawn object is shown";
  // Fitted, not merely shown: the drawing fills the viewport across or down.
  EXPECT_TRUE(drawn.width() > shown.width() * 0.9 || drawn.height() > shown.height() * 0.9);
  // And it is painted there: the far rectangle's fill (a rectangle block is yellow) shows.
  const engine::Object& far = object("r_1");
  const QPoint middle(qRound((far.x + far.width / 2 - canvas_.HorizontalScrollPosition()) * perUnit),
                      qRound((far.y + far.height / 2 - canvas_.VerticalScrollPosition()) * perUnit));
  const QImage image = viewport()->grab().toImage();
  EXPECT_NE(image.pixelColor(middle * image.devicePixelRatio()), QColor(Qt::white));
}

TEST_F(Zoom, ZoomingIsNoEditAndShowsTheScaleForAMoment) {
  spreadBlocks();
  designer_->wf_set_modified(false);
  const std::size_t steps = canvas_.HistorySteps();
  const std::string lastStep = canvas_.UndoLabel();
  canvas_.SetRecording(true);
  key(Qt::Key_Equal);
  wheel({200, 200}, -2);
  key(Qt::Key_0, Qt::ControlModifier | Qt::ShiftModifier);
  key(Qt::Key_0);
  canvas_.SetRecording(false);
  // Zoomed out, the background grows to lie under all the control shows; nothing else.
  for (const std::string& command : canvas_.Recorded())
    EXPECT_EQ(command.rfind("sizing_grid.", 0), 0u) << command;
  EXPECT_FALSE(designer_->modified());
  EXPECT_EQ(canvas_.HistorySteps(), steps) << "zooming is no step to undo";
  EXPECT_EQ(canvas_.UndoLabel(), lastStep);

  key(Qt::Key_Equal);
  QLabel* label = view()->scaleLabel();
  ASSERT_NE(label, nullptr);
  EXPECT_TRUE(label->isVisible());
  EXPECT_EQ(label->text(), QStringLiteral("显示比例 125%"));
  EXPECT_TRUE(viewport()->geometry().contains(label->geometry())) << "at a corner of the canvas";
  QTRY_VERIFY_WITH_TIMEOUT(!label->isVisible(), 3000);
}

TEST_F(Zoom, ZoomingOutAndBackInNeverChangesTheSavedFile) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString file = QDir(dir.path()).filePath(QStringLiteral("缩放.PSR"));
  designer_->wf_create_oval_block(400, 300, 530, 270, designer_->placing().text_border);
  settle();
  testing::answerFileDialog(file);
  key(Qt::Key_S);
  ASSERT_TRUE(QFile::exists(file)) << "Ctrl+S did not save";
  const auto saved = [&] {
    QFile in(file);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
  };
  const QByteArray atFullSize = saved();
  const std::string shownAtFullSize = canvas_.Describe("sizing_grid.width");
  // The keys go to the main window again once the dialog has gone.
  ASSERT_TRUE(testing::giveKeyboardTo(window_.get()));

  for (int i = 0; i < 6; ++i) key(Qt::Key_Minus);
  ASSERT_LT(view()->zoom(), 0.3f);
  ASSERT_NE(canvas_.Describe("sizing_grid.width"), shownAtFullSize) << "the background grew";
  EXPECT_FALSE(designer_->modified());
  designer_->wf_create_oval_block(400, 300, 530, 270, designer_->placing().text_border);  // a change
  settle();
  canvas_.Modify("destroy oval_2 destroy oval_2_text");  // and back
  key(Qt::Key_S);
  EXPECT_EQ(saved(), atFullSize) << "saved while zoomed out";
  EXPECT_NE(canvas_.Describe("sizing_grid.width"), shownAtFullSize) << "the screen keeps its background";
  key(Qt::Key_0);
  designer_->wf_set_modified(true);
  key(Qt::Key_S);
  EXPECT_EQ(saved(), atFullSize) << "saved at 100 % again";
}

TEST_F(Zoom, TheGridCoversAllTheViewShowsInALargeWindowAndZoomedOut) {
  window_->resize(1600, 1000);
  settle();
  press("显示网格");
  const auto gridIn = [&](const QRect& area) {
    const QImage image = viewport()->grab().toImage();
    const qreal ratio = image.devicePixelRatio();
    int grey = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
      for (int x = area.left(); x <= area.right(); ++x)
        grey += image.pixelColor(QPoint(x, y) * ratio) == QColor(0xC0, 0xC0, 0xC0);
    return grey;
  };
  const QRect shown = viewport()->rect();
  ASSERT_GT(shown.width(), 1200) << "the window did not grow";
  const QRect rightEdge(shown.right() - 60, shown.top() + 10, 50, shown.height() - 20);
  const QRect bottomEdge(shown.left() + 10, shown.bottom() - 60, shown.width() - 20, 50);
  EXPECT_GT(gridIn(QRect(shown.left(), shown.top(), 60, 60)), 0) << "no grid at all";
  EXPECT_GT(gridIn(rightEdge), 0) << "the grid stops short of the right edge";
  EXPECT_GT(gridIn(bottomEdge), 0) << "the grid stops short of the bottom";
  for (int i = 0; i < 4; ++i) key(Qt::Key_Minus);
  ASSERT_LT(view()->zoom(), 0.5f);
  EXPECT_GT(gridIn(rightEdge), 0) << "zoomed out, the grid stops short of the right edge";
  EXPECT_GT(gridIn(bottomEdge), 0) << "zoomed out, the grid stops short of the bottom";
}

TEST_F(Zoom, APinchZoomsAroundItsMiddle) {
  spreadBlocks();
  view()->horizontalScrollBar()->setValue(500);
  view()->verticalScrollBar()->setValue(500);
  const QPoint at(220, 180);
  const QPointF before = drawingPointAt(at);
  QNativeGestureEvent pinch(Qt::ZoomNativeGesture, QPointingDevice::primaryPointingDevice(), 2,
                            QPointF(at), QPointF(at), QPointF(viewport()->mapToGlobal(at)), 0.5,
                            QPointF(), 1);
  QCoreApplication::sendEvent(viewport(), &pinch);
  EXPECT_FLOAT_EQ(view()->zoom(), 1.5f);
  EXPECT_NEAR(drawingPointAt(at).x(), before.x(), 0.5);
  EXPECT_NEAR(drawingPointAt(at).y(), before.y(), 0.5);
}

TEST_F(Zoom, LinesStayOnePixelWideAndTextGrowsWithTheDrawing) {
  // A straight connector running across, between two blocks side by side.
  designer_->wf_create_r_block(600, 600, 517, 244, designer_->placing().text_border);
  designer_->wf_create_r_block(1800, 600, 517, 244, designer_->placing().text_border);
  std::string start = "r_1", end = "r_2";
  designer_->wf_draw_line(start, end, 0, 0, 0);
  designer_->ue_cancelselect();
  settle();
  const engine::Object& line = object("line_1");
  ASSERT_EQ(line.y1, line.y2);
  const engine::Object& caption = object("r_1_text");
  // Shows drawing point `units` in the viewport's middle at `zoom`, and answers the picture
  // and the viewport pixel of that point.
  auto showAt = [&](float zoom, QPoint units, QPoint& middle) {
    view()->zoomAt(zoom, QPoint(0, 0));
    const QPoint centre = viewport()->rect().center();
    view()->horizontalScrollBar()->setValue(qRound(units.x() * zoom / kUnitsPerPixel) - centre.x());
    view()->verticalScrollBar()->setValue(qRound(units.y() * zoom / kUnitsPerPixel) - centre.y());
    middle = QPoint(qRound((units.x() - canvas_.HorizontalScrollPosition()) * zoom / kUnitsPerPixel),
                    qRound((units.y() - canvas_.VerticalScrollPosition()) * zoom / kUnitsPerPixel));
    return viewport()->grab().toImage();
  };
  auto dark = [](const QImage& image, QPoint logical) {
    return qGray(image.pixel(logical * image.devicePixelRatio())) < 128;
  };
  // Dark pixels across the connector, half way along it.
  auto lineWidth = [&](float zoom) {
    QPoint middle;
    const QImage image = showAt(zoom, QPoint((line.x1 + line.x2) / 2, line.y1), middle);
    int across = 0;
    for (int y = middle.y() - 12; y <= middle.y() + 12; ++y) across += dark(image, {middle.x(), y});
    return across;
  };
  // Rows of the caption's box in which its text shows.
  auto textRows = [&](float zoom) {
    QPoint middle;
    const QImage image = showAt(zoom, QPoint(caption.x + caption.width / 2, caption.y + caption.height / 2), middle);
    const int halfWidth = qRound(caption.width * zoom / kUnitsPerPixel / 2) - 2;
    const int halfHeight = qRound(caption.height * zoom / kUnitsPerPixel / 2) - 2;
    int rows = 0;
    for (int y = std::max(0, middle.y() - halfHeight); y < std::min(viewport()->height(), middle.y() + halfHeight); ++y) {
      // Small antialiased glyphs are grey rather than black.
      bool ink = false;
      for (int x = std::max(0, middle.x() - halfWidth); x < std::min(viewport()->width(), middle.x() + halfWidth); ++x)
        ink = ink || qGray(image.pixel(QPoint(x, y) * image.devicePixelRatio())) < 200;
      rows += ink;
    }
    return rows;
  };
  for (float zoom : {1.0f, 2.5f, 4.0f, 0.37f}) EXPECT_EQ(lineWidth(zoom), 1) << zoom;
  const int rowsAtFull = textRows(1.0f);
  EXPECT_GT(rowsAtFull, 5);
  EXPECT_NEAR(textRows(2.5f), rowsAtFull * 2.5, rowsAtFull * 0.5) << "the glyphs grow with the drawing";
  EXPECT_GT(textRows(0.37f), 2) << "and stay legible at 37 %";
}

}  // namespace
}  // namespace flow::ui
