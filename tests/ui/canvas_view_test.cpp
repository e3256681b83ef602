// The canvas view driven the way a person does: presses, drags and releases on its viewport,
// scroll bars, tool pointers, and the engine's redraw switch.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include "tests/ui/canvas_test_support.h"
#include "ui/canvas_view.h"
#include "tests/support/stop_test.h"

namespace flow::ui {
namespace {

class CanvasViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::ensureApplication();
    canvas_ = testing::drawingCanvas();
    view_ = std::make_unique<CanvasView>(*canvas_);
    view_->resize(400, 300);
    view_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view_.get()));
  }

  // A refused command stops the test.
  void create(const std::string& command) {
    flow::testing::require_accepted(canvas_->Modify(command), command);
  }

  // A block at (x, y) units, 200 x 200, moveable and resizeable as given.
  void block(const std::string& name, int x, int y, bool moveable, bool resizeable) {
    create("create rectangle(band=detail x='" + std::to_string(x) + "' y='" + std::to_string(y) +
           "' width='200' height='200' name=" + name + " moveable=" + (moveable ? "1" : "0") +
           " resizeable=" + (resizeable ? "1" : "0") +
           " brush.hatch='6' brush.color='255' pen.style='0' pen.width='5' pen.color='0')");
  }

  // Mouse events go straight to the viewport, at pixel positions of the viewport.
  void send(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
    QWidget* target = view_->viewport();
    QMouseEvent event(type, QPointF(at), QPointF(target->mapToGlobal(at)), button, held,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(target, &event);
  }
  void press(QPoint at, Qt::MouseButton button = Qt::LeftButton) {
    send(QEvent::MouseButtonPress, at, button, button);
  }
  void moveHeld(QPoint at) { send(QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton); }
  void hover(QPoint at) { send(QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton); }
  void release(QPoint at) { send(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton); }
  void drag(QPoint from, QPoint to) {
    press(from);
    moveHeld((from + to) / 2);
    moveHeld(to);
    release(to);
  }

  // The viewport as painted, and the colour it shows at a logical pixel whatever the device
  // pixel ratio.
  QImage shown() { return view_->viewport()->grab().toImage(); }
  static QColor at(const QImage& image, QPoint logical) {
    return image.pixelColor(logical * image.devicePixelRatio());
  }

  QRect box(const std::string& name) {
    const engine::Object* object = canvas_->Find(name);
    return object ? QRect(object->x, object->y, object->width, object->height) : QRect();
  }

  std::unique_ptr<engine::Canvas> canvas_;
  std::unique_ptr<CanvasView> view_;
};

// ---- Events and the pointer position ----------------------------------------------------------

TEST_F(CanvasViewTest, EveryButtonEventSetsThePointerBeforeItsSignal) {
  QPoint seen;
  auto record = [&] { seen = QPoint(canvas_->PointerX(), canvas_->PointerY()); };
  struct Case {
    const char* what;
    void (CanvasView::*signal)();
    std::function<void()> act;
    QPoint expectedUnits;
  };
  const Case cases[] = {
      {"left press", &CanvasView::clicked, [&] { press({50, 30}); }, {200, 120}},
      {"left release", &CanvasView::leftButtonUp,
       [&] {
         press({10, 10});
         release({61, 7});
       },
       {244, 28}},
      {"right press", &CanvasView::rightButtonDown, [&] { press({33, 44}, Qt::RightButton); },
       {132, 176}},
      {"double click", &CanvasView::doubleClicked,
       [&] { send(QEvent::MouseButtonDblClick, {70, 80}, Qt::LeftButton, Qt::LeftButton); },
       {280, 320}},
  };
  for (const Case& c : cases) {
    seen = QPoint(-1, -1);
    QSignalSpy spy(view_.get(), c.signal);
    auto connection = QObject::connect(view_.get(), c.signal, record);
    c.act();
    QObject::disconnect(connection);
    EXPECT_EQ(spy.count(), 1) << c.what;
    EXPECT_EQ(seen, c.expectedUnits) << c.what;
  }
}

TEST_F(CanvasViewTest, PointerPositionExcludesScrollingAndTheEngineGetsTheScrollOffsets) {
  view_->horizontalScrollBar()->setValue(25);
  view_->verticalScrollBar()->setValue(40);
  EXPECT_EQ(canvas_->HorizontalScrollPosition(), 100);
  EXPECT_EQ(canvas_->VerticalScrollPosition(), 160);
  EXPECT_EQ(canvas_->Describe("Canvas.HorizontalScrollPosition"), "100");
  press({50, 30});
  EXPECT_EQ(canvas_->PointerX(), 200);
  EXPECT_EQ(canvas_->PointerY(), 120);
  release({50, 30});
}

TEST_F(CanvasViewTest, ScrollRangeCoversTheDrawingAreaAndGrowsWithObjects) {
  const QSize viewport = view_->viewport()->size();
  EXPECT_GE(view_->horizontalScrollBar()->maximum(), 3500 / 4 - viewport.width());
  EXPECT_GE(view_->verticalScrollBar()->maximum(), 4000 / 4 - viewport.height());
  create("create ellipse(band=detail x='9000' y='12000' width='400' height='400' name=far)");
  view_->updateDrawingArea();
  EXPECT_GE(view_->drawingSize().width(), 9400);
  EXPECT_GE(view_->drawingSize().height(), 12400);
  EXPECT_GE(view_->horizontalScrollBar()->maximum(), 9400 / 4 - viewport.width());
  EXPECT_GE(view_->verticalScrollBar()->maximum(), 12400 / 4 - viewport.height());
  // The whole drawing is reachable: at the far end the object is in view.
  view_->horizontalScrollBar()->setValue(view_->horizontalScrollBar()->maximum());
  view_->verticalScrollBar()->setValue(view_->verticalScrollBar()->maximum());
  const QPoint farCentre = QPoint(9200, 12200) - QPoint(canvas_->HorizontalScrollPosition(),
                                                        canvas_->VerticalScrollPosition());
  EXPECT_TRUE(QRect(QPoint(0, 0), viewport * 4).contains(farCentre));
}

TEST_F(CanvasViewTest, EngineChangesReachTheScrollRangeWithoutBeingAsked) {
  const int before = view_->horizontalScrollBar()->maximum();
  create("create rectangle(band=detail x='20000' y='100' width='100' height='100' name=far)");
  QCoreApplication::processEvents();
  EXPECT_GT(view_->horizontalScrollBar()->maximum(), before);
}

// ---- Dragging and resizing ------------------------------------------------------------------------

TEST_F(CanvasViewTest, DragMovesTheMoveableObjectUnderThePointerByUnits) {
  block("mover", 400, 400, true, false);
  block("fixed", 1000, 400, false, false);
  drag({125, 125}, {140, 131});  // 15 and 6 pixels
  EXPECT_EQ(box("mover"), QRect(460, 424, 200, 200));
  drag({275, 125}, {300, 150});
  EXPECT_EQ(box("fixed"), QRect(1000, 400, 200, 200));
}

TEST_F(CanvasViewTest, SlipOfAClickMovesNothingButALongerDragMovesFromThePressPoint) {
  block("mover", 400, 400, true, false);
  drag({125, 125}, {126, 126});
  EXPECT_EQ(box("mover"), QRect(400, 400, 200, 200));
  press({125, 125});
  moveHeld({126, 125});
  EXPECT_EQ(box("mover"), QRect(400, 400, 200, 200));
  moveHeld({128, 125});  // far enough: the whole way from the press point counts
  EXPECT_EQ(box("mover"), QRect(412, 400, 200, 200));
  moveHeld({126, 125});  // and back, once the drag is on
  EXPECT_EQ(box("mover"), QRect(404, 400, 200, 200));
  release({126, 125});
}

TEST_F(CanvasViewTest, DragWorksInDrawingUnitsWhenScrolled) {
  block("mover", 800, 800, true, false);
  view_->horizontalScrollBar()->setValue(100);  // 400 units
  view_->verticalScrollBar()->setValue(100);
  drag({125, 125}, {135, 125});  // over drawing point (900, 900)
  EXPECT_EQ(box("mover"), QRect(840, 800, 200, 200));
}

TEST_F(CanvasViewTest, DragTargetIsDecidedAfterTheClickHandlerRan) {
  // Like a block tool: the click creates the block under the pointer, the drag then moves it.
  QObject::connect(view_.get(), &CanvasView::clicked, [&] {
    const int x = canvas_->PointerX() + canvas_->HorizontalScrollPosition();
    const int y = canvas_->PointerY() + canvas_->VerticalScrollPosition();
    block("created", x - 100, y - 100, true, false);
  });
  drag({100, 100}, {110, 100});
  EXPECT_EQ(box("created"), QRect(340, 300, 200, 200));
}

TEST_F(CanvasViewTest, LinesAreNotDraggedEvenWhenMoveable) {
  create("create line(band=detail x1='100' y1='400' x2='700' y2='400' name=line_1 moveable=1)");
  drag({100, 100}, {120, 130});
  const engine::Object* line = canvas_->Find("line_1");
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(QLine(line->x1, line->y1, line->x2, line->y2), QLine(100, 400, 700, 400));
}

TEST_F(CanvasViewTest, PressNearAnEdgeOfAResizeableObjectResizesIt) {
  struct Case {
    const char* what;
    QPoint from, to;  // pixels; the block spans pixels 100..150 on both axes
    QRect expected;   // units
  };
  const Case cases[] = {
      {"right edge", {150, 125}, {170, 140}, QRect(400, 400, 280, 200)},
      {"just outside the right edge", {152, 125}, {162, 125}, QRect(400, 400, 240, 200)},
      {"left edge", {101, 125}, {91, 125}, QRect(360, 400, 240, 200)},
      {"bottom edge", {125, 149}, {125, 159}, QRect(400, 400, 200, 240)},
      {"top left corner", {100, 100}, {90, 95}, QRect(360, 380, 240, 220)},
      {"bottom right corner", {150, 150}, {160, 170}, QRect(400, 400, 240, 280)},
      {"beside a corner, where a selection handle sits", {96, 96}, {86, 91},
       QRect(360, 380, 240, 220)},
      {"never below the minimum", {150, 125}, {0, 125}, QRect(400, 400, 20, 200)},
      {"left edge past the right one", {100, 125}, {300, 125}, QRect(580, 400, 20, 200)},
  };
  for (const Case& c : cases) {
    canvas_->Modify("destroy sizer");
    block("sizer", 400, 400, true, true);
    drag(c.from, c.to);
    EXPECT_EQ(box("sizer"), c.expected) << c.what;
  }
}

TEST_F(CanvasViewTest, PressInsideAResizeableObjectMovesIt) {
  block("sizer", 400, 400, true, true);
  drag({125, 125}, {130, 125});
  EXPECT_EQ(box("sizer"), QRect(420, 400, 200, 200));
  // A small box keeps room to be moved: its edges grab at most a quarter of it inwards.
  create("create text(band=detail x='1200' y='400' width='40' height='40' name=tiny "
         "moveable=1 resizeable=1)");
  drag({305, 105}, {310, 105});
  EXPECT_EQ(box("tiny"), QRect(1220, 400, 40, 40));
}

TEST_F(CanvasViewTest, SelectionHandlesDoNotStopAResizeFromTheirCorner) {
  block("sizer", 400, 400, true, true);
  // A handle as the designer draws it: 12 units square, 8 units clear of the corner.
  create("create text(band=detail name=resize_lt x='380' y='380' width='12' height='12' "
         "moveable=0 resizeable=0 background.mode='2' background.color='0')");
  drag({96, 96}, {86, 96});
  EXPECT_EQ(box("sizer"), QRect(360, 400, 240, 200));
}

TEST_F(CanvasViewTest, ObjectInFrontCoversTheEdgeBehindIt) {
  block("behind", 400, 400, true, true);
  block("front", 300, 300, true, false);  // covers the left and top edges of "behind"
  drag({100, 110}, {90, 110});
  EXPECT_EQ(box("behind"), QRect(400, 400, 200, 200));
  EXPECT_EQ(box("front"), QRect(260, 300, 200, 200));
}

// ---- Pointers ------------------------------------------------------------------------------------

TEST_F(CanvasViewTest, ToolPointersAreDrawnCursorsAndTheNormalPointerIsTheArrow) {
  for (const char* name : {"text.cur", "join1.cur", "join2.cur"}) {
    ASSERT_EQ(canvas_->Modify(std::string("Canvas.Pointer='") + name + "'"), "");
    const QCursor cursor = view_->viewport()->cursor();
    EXPECT_EQ(cursor.shape(), Qt::BitmapCursor) << name;
    EXPECT_FALSE(cursor.pixmap().isNull()) << name;
  }
  const QImage join1 = [&] {
    canvas_->Modify("Canvas.Pointer='join1.cur'");
    return view_->viewport()->cursor().pixmap().toImage();
  }();
  canvas_->Modify("Canvas.Pointer='join2.cur'");
  EXPECT_NE(view_->viewport()->cursor().pixmap().toImage(), join1) << "the two picks look apart";
  ASSERT_EQ(canvas_->Modify("Canvas.Pointer=''"), "");
  EXPECT_EQ(view_->viewport()->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(CanvasViewTest, HoveringAnEdgeShowsTheResizeCursorUnlessAToolIsArmed) {
  block("sizer", 400, 400, true, true);
  struct Case {
    QPoint at;
    Qt::CursorShape shape;
  };
  const Case cases[] = {{{150, 125}, Qt::SizeHorCursor}, {{125, 100}, Qt::SizeVerCursor},
                        {{100, 100}, Qt::SizeFDiagCursor}, {{150, 100}, Qt::SizeBDiagCursor},
                        {{125, 125}, Qt::ArrowCursor},    {{20, 20}, Qt::ArrowCursor}};
  for (const Case& c : cases) {
    hover(c.at);
    EXPECT_EQ(view_->viewport()->cursor().shape(), c.shape) << c.at.x() << "," << c.at.y();
  }
  canvas_->Modify("Canvas.Pointer='text.cur'");
  hover({150, 125});
  EXPECT_EQ(view_->viewport()->cursor().shape(), Qt::BitmapCursor);
}

TEST_F(CanvasViewTest, ArmedToolTurnsAPressIntoAPickNotADrag) {
  block("mover", 400, 400, true, false);
  canvas_->Modify("Canvas.Pointer='join1.cur'");
  drag({125, 125}, {140, 125});
  EXPECT_EQ(box("mover"), QRect(400, 400, 200, 200));
}

// ---- Redraw switch ------------------------------------------------------------------------------

TEST_F(CanvasViewTest, NothingIsPaintedWhileRedrawIsOffAndOneRepaintFollows) {
  block("r", 40, 40, false, false);  // red, pixels 10..60
  QCoreApplication::processEvents();
  const QImage before = shown();
  ASSERT_EQ(at(before, {30, 30}), QColor(255, 0, 0));

  canvas_->SetRedraw(false);
  const int frames = view_->framesPainted();
  ASSERT_EQ(canvas_->Modify("r.brush.color='16711680'"), "");
  create("create ellipse(band=detail x='400' y='40' width='200' height='200' name=e "
         "brush.hatch='6' brush.color='65280')");
  QCoreApplication::processEvents();
  const QImage during = shown();
  EXPECT_EQ(view_->framesPainted(), frames);
  EXPECT_EQ(during, before) << "the last frame stays while redraw is off";

  canvas_->SetRedraw(true);
  QCoreApplication::processEvents();
  EXPECT_GT(view_->framesPainted(), frames);
  const QImage after = shown();
  EXPECT_EQ(at(after, {30, 30}), QColor(0, 0, 255));
  EXPECT_EQ(at(after, {125, 35}), QColor(0, 255, 0));
}

TEST_F(CanvasViewTest, PaintShowsTheScrolledPartOfTheDrawing) {
  block("r", 800, 800, false, false);  // pixels 200..250
  view_->horizontalScrollBar()->setValue(150);
  view_->verticalScrollBar()->setValue(150);
  const QImage image = shown();
  EXPECT_EQ(at(image, {75, 75}), QColor(255, 0, 0));
  EXPECT_NE(at(image, {110, 110}), QColor(255, 0, 0));
}

// ---- What the view shows -------------------------------------------------------------------------

TEST_F(CanvasViewTest, OpenedDrawingLooksLikeItsExport) {
  ASSERT_EQ(canvas_->SetDataObject(FLOW_TEST_DATA "/export_chinese.psr"), "");
  view_->updateDrawingArea();
  const QPixmap shot = view_->viewport()->grab();
  // Kept for a person to look at (at QT_SCALE_FACTOR=2 it shows the HiDPI rendering).
  shot.save(FLOW_BINARY_DIR "/canvas_view_screenshot.png");
  QImage view = shot.toImage().convertToFormat(QImage::Format_ARGB32);
  view.setDevicePixelRatio(1);
  const qreal ratio = shot.devicePixelRatio();
  QImage exported(view.size(), QImage::Format_ARGB32);
  exported.fill(Qt::white);
  {
    QPainter painter(&exported);
    painter.scale(ratio, ratio);
    CanvasPainter::beginUnits(painter);
    CanvasPainter().paint(painter, *canvas_, QRectF(QPointF(0, 0), QSizeF(view.size()) * 4));
  }
  EXPECT_EQ(view, exported);
  EXPECT_EQ(view.pixelColor(QPoint(90, 80) * ratio), QColor(0, 128, 0)) << "inside the ellipse";
}

}  // namespace
}  // namespace flow::ui
