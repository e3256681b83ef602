// Placing blocks anywhere on the real window: after scrolling with the wheel or the scroll
// bars, and beside a block that reaches past the grid area, a click with a block tool lands on
// the background and the block appears where the user clicked.

#include <gtest/gtest.h>

#include <QScrollBar>
#include <QWheelEvent>
#include <string>

#include "tests/ui/user_session.h"

namespace flow::ui {
namespace {

class PlacingBlocks : public testing::UserSession {
 protected:
  CanvasView& view() { return *window_->canvasView(); }

  void wheelDown(int steps) {
    QWidget* target = view().viewport();
    const QPointF at(100, 100);
    for (int i = 0; i < steps; ++i) {
      QWheelEvent event(at, target->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                        Qt::NoModifier, Qt::NoScrollPhase, false);
      QCoreApplication::sendEvent(target, &event);
    }
    settle();
  }

  void scrollToTheFarEnd() {
    view().horizontalScrollBar()->setValue(view().horizontalScrollBar()->maximum());
    view().verticalScrollBar()->setValue(view().verticalScrollBar()->maximum());
    settle();
  }

  // The drawing point under a viewport pixel at the current scroll position.
  QPoint drawingPointAt(QPoint pixel) {
    return pixel * kUnitsPerPixel +
           QPoint(canvas_.HorizontalScrollPosition(), canvas_.VerticalScrollPosition());
  }

  // Presses the round-rectangle tool and clicks at `pixel` of the viewport: the new block
  // (517 x 244, snapped to 500 x 200) is centred there, give or take the grid step.
  void placeAt(QPoint pixel, const std::string& expected) {
    const QPoint point = drawingPointAt(pixel);
    press("新建过程");
    clickCanvas(point.x(), point.y());
    // object() stops the test when the block is not there.
    const engine::Object& block = object(expected);
    EXPECT_NEAR(block.x + block.width / 2, point.x(), 100);
    EXPECT_NEAR(block.y + block.height / 2, point.y(), 100);
    EXPECT_EQ(designer_->tool_state(), "");
  }
};

TEST_F(PlacingBlocks, AfterTenWheelStepsDownABlockAppearsLowInTheWindow) {
  wheelDown(10);
  ASSERT_GT(canvas_.VerticalScrollPosition(), 0);
  const QSize shown = view().viewport()->size();
  placeAt(QPoint(shown.width() / 2, shown.height() - 20), "rr_1");
}

TEST_F(PlacingBlocks, AtTheFarCornerOfTheScrolledDrawingABlockAppears) {
  scrollToTheFarEnd();
  ASSERT_GT(canvas_.HorizontalScrollPosition(), 0);
  const QSize shown = view().viewport()->size();
  placeAt(QPoint(shown.width() - 10, shown.height() - 10), "rr_1");
}

TEST_F(PlacingBlocks, ABlockReachingPastTheGridAreaTakesTheBackgroundAlong) {
  scrollToTheFarEnd();
  const QSize shown = view().viewport()->size();
  // Centred near the right end of the grid area, the block reaches past it.
  placeAt(QPoint(shown.width() - 10, shown.height() / 2), "rr_1");
  if (HasFatalFailure()) return;
  const engine::Object& first = object("rr_1");
  ASSERT_GT(first.x + first.width, designer_->grid_width());
  // The drawing now scrolls further; beside the block, past the grid area, is background.
  scrollToTheFarEnd();
  const QPoint beside(first.x + first.width - 20, first.y + first.height + 300);
  ASSERT_GT(beside.x(), designer_->grid_width());
  clickCanvas(beside.x(), beside.y());
  EXPECT_EQ(designer_->selected_object(), "sizing_grid");
  placeAt(pixelOf(beside.x(), beside.y()), "rr_2");
}

TEST_F(PlacingBlocks, TheDrawingScrollsOnPastABlockAtItsFarEdge) {
  scrollToTheFarEnd();
  const QSize shown = view().viewport()->size();
  placeAt(QPoint(shown.width() - 10, shown.height() - 10), "rr_1");
  if (HasFatalFailure()) return;
  const engine::Object& block = object("rr_1");
  ASSERT_GE(block.x + block.width, designer_->grid_width());
  ASSERT_GE(block.y + block.height, designer_->grid_height());
  // Scrolled as far as it goes, the block is seen whole with its handles, and there is empty
  // canvas beyond it to drag it further out.
  scrollToTheFarEnd();
  const QPoint farCorner = pixelOf(block.x + block.width, block.y + block.height);
  EXPECT_LE(farCorner.x(), shown.width() - 50) << "room on the right";
  EXPECT_LE(farCorner.y(), shown.height() - 50) << "room below";
  const QPoint pastIt = farCorner + QPoint(30, 30);
  clickCanvas(drawingPointAt(pastIt).x(), drawingPointAt(pastIt).y());
  EXPECT_EQ(designer_->selected_object(), "sizing_grid");
}

}  // namespace
}  // namespace flow::ui
