// Every canvas action at every scale, on the real window with real mouse events: placing each
// kind of block, picking both ends of a connector, dragging a block, resizing it from an edge
// or from a selection handle, picking a connector a pixel beside it, the right-button menu and the double click. Each
// case is checked against the drawing as saved, and where a person would expect "the same as
// at 100 %" against a second designer that did the same at full size.

#include <gtest/gtest.h>

#include <QDir>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "app/designer.h"
#include "core/object_kinds.h"
#include "engine/canvas.h"
#include "tests/support/fake_window_system.h"
#include "tests/ui/gui_test_support.h"
#include "tests/ui/user_session.h"
#include "ui/canvas_view.h"

namespace flow::ui {
namespace {

using testing::whenModal;
using testing::whenPopup;

enum class Action {
  PlaceOval, PlaceRoundRectangle, PlaceRectangle, PlaceText, PlacePicture,
  PickBothEnds, DragBlock, ResizeFromEdge, ResizeFromHandle, PickConnectorBeside, RightClickMenu, DoubleClick,
};

const char* nameOf(Action action) {
  switch (action) {
    case Action::PlaceOval: return "PlaceOval";
    case Action::PlaceRoundRectangle: return "PlaceRoundRectangle";
    case Action::PlaceRectangle: return "PlaceRectangle";
    case Action::PlaceText: return "PlaceText";
    case Action::PlacePicture: return "PlacePicture";
    case Action::PickBothEnds: return "PickBothEnds";
    case Action::DragBlock: return "DragBlock";
    case Action::ResizeFromEdge: return "ResizeFromEdge";
    case Action::ResizeFromHandle: return "ResizeFromHandle";
    case Action::PickConnectorBeside: return "PickConnectorBeside";
    case Action::RightClickMenu: return "RightClickMenu";
    case Action::DoubleClick: return "DoubleClick";
  }
  return "?";
}

// What a drawing holds, for comparing two of them: every drawn object's place and text,
// without the layout's own objects and the selection handles.
struct Drawn {
  std::string name;
  int x, y, width, height, x1, y1, x2, y2;
  std::string text, tag;
  std::int64_t background;
  bool operator==(const Drawn&) const = default;
};
void PrintTo(const Drawn& d, std::ostream* out) {
  *out << d.name << " (" << d.x << "," << d.y << " " << d.width << "x" << d.height << ") ["
       << d.x1 << "," << d.y1 << "-" << d.x2 << "," << d.y2 << "] '" << d.text << "' '" << d.tag
       << "'";
}
std::vector<Drawn> drawnObjects(const engine::Canvas& canvas) {
  std::vector<Drawn> drawn;
  for (const engine::Object* o : canvas.CreationOrder()) {
    if (o->type == engine::ObjectType::Column || kinds::is_background(o->name) ||
        kinds::is_handle(o->name) || kinds::is_grid_line(o->name))
      continue;
    drawn.push_back({o->name, o->x, o->y, o->width, o->height, o->x1, o->y1, o->x2, o->y2,
                     o->text, o->tag, o->look().background_color});
  }
  return drawn;
}

// A designer without a window at 100 %, to which the same actions are given as drawing points.
struct FullSizeDesigner {
  engine::Canvas canvas;
  flow::testing::FakeWindowSystem ws;
  w_flow_design designer{canvas, ws};
  FullSizeDesigner() {
    canvas.SetDataObject("d_flow_design_draw");
    designer.open();
    designer.resize();
  }
  void clickAt(QPoint point) {
    canvas.SetPointerPosition(point.x(), point.y());
    designer.dw_drawing_clicked();
    ws.runPosted();
  }
};

class ZoomedActions : public testing::UserSession,
                      public ::testing::WithParamInterface<std::tuple<float, Action>> {
 protected:
  // An ellipse oval_1 around (700, 600) and a round rectangle rr_1 around (1700, 1500),
  // joined by the connector line_1, made by the designer itself, here and at full size.
  void SetUp() override {
    UserSession::SetUp();
    if (HasFatalFailure()) return;
    for (w_flow_design* d : {designer_.get(), &reference_.designer}) makeBlocks(*d);
    settle();
    ASSERT_EQ(drawnObjects(canvas_), drawnObjects(reference_.canvas));
    view()->zoomAt(scale(), view()->viewport()->rect().center());
    ASSERT_FLOAT_EQ(designer_->zoom(), scale()) << "the designer reads the view's scale";
  }

  static void makeBlocks(w_flow_design& d) {
    d.wf_create_oval_block(700, 600, 530, 270, d.placing().text_border);
    d.wf_create_rr_block(1700, 1500, 517, 244, d.placing().text_border);
    std::string start = "oval_1", end = "rr_1";
    d.wf_draw_line(start, end, 0, 0, 0);
  }

  float scale() const { return std::get<0>(GetParam()); }
  Action action() const { return std::get<1>(GetParam()); }
  CanvasView* view() const { return window_->canvasView(); }

  // Scrolls so that drawing point `units` is near the middle of the viewport (as near as the
  // scroll bars reach), the way a person would bring it into view.
  void bringIntoView(QPoint units) {
    const QSize page = view()->viewport()->size();
    const qreal pixelsPerUnit = scale() / kUnitsPerPixel;
    view()->horizontalScrollBar()->setValue(qRound(units.x() * pixelsPerUnit) - page.width() / 2);
    view()->verticalScrollBar()->setValue(qRound(units.y() * pixelsPerUnit) - page.height() / 2);
  }

  // The viewport pixel that covers drawing point `units`, at the present scale and scroll
  // position.
  QPoint pixelAt(QPoint units) const {
    const qreal pixelsPerUnit = designer_->zoom() / kUnitsPerPixel;
    return QPoint(
        static_cast<int>(std::floor((units.x() - canvas_.HorizontalScrollPosition()) * pixelsPerUnit)),
        static_cast<int>(std::floor((units.y() - canvas_.VerticalScrollPosition()) * pixelsPerUnit)));
  }
  // The drawing point the click handler computes for a press on `pixel`: the pointer in
  // window units divided by ir_zoom, plus the canvas's scroll positions, truncated.
  QPoint pointerPoint(QPoint pixel) const {
    const int px = pixel.x() * kUnitsPerPixel, py = pixel.y() * kUnitsPerPixel;
    return QPoint(static_cast<int>(std::trunc(px / designer_->zoom() + canvas_.HorizontalScrollPosition())),
                  static_cast<int>(std::trunc(py / designer_->zoom() + canvas_.VerticalScrollPosition())));
  }

  void pressAt(QPoint pixel, Qt::MouseButton button = Qt::LeftButton) {
    send(QEvent::MouseButtonPress, pixel, button, button);
  }
  void releaseAt(QPoint pixel, Qt::MouseButton button = Qt::LeftButton) {
    send(QEvent::MouseButtonRelease, pixel, button, Qt::NoButton);
  }
  void clickPixel(QPoint pixel) {
    pressAt(pixel);
    releaseAt(pixel);
    settle();
  }
  void dragPixels(QPoint from, QPoint to) {
    pressAt(from);
    send(QEvent::MouseMove, (from + to) / 2, Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
    releaseAt(to);
    settle();
  }

  // A drag from drawing point `grip`, brought into view, `by` pixels far: the drawing as saved
  // afterwards, and the way the pointer went over the drawing (units).
  std::pair<std::vector<Drawn>, QPoint> dragFrom(QPoint grip, QPoint by) {
    bringIntoView(grip);
    const QPoint from = pixelAt(grip), to = from + by;
    dragPixels(from, to);
    return {savedDrawing(), pointerPoint(to) - pointerPoint(from)};
  }

  // The drawing as saved and opened again.
  std::vector<Drawn> savedDrawing() {
    const QString path = dir_.filePath(QStringLiteral("zoomed.PSR"));
    designer_->ue_cancelselect();  // the highlight is no part of the drawing
    EXPECT_EQ(canvas_.SaveAs(path.toStdString()), "");
    engine::Canvas opened;
    EXPECT_EQ(opened.SetDataObject(path.toStdString()), "");
    return drawnObjects(opened);
  }
  const Drawn* find(const std::vector<Drawn>& drawn, const std::string& name) {
    for (const Drawn& d : drawn)
      if (d.name == name) return &d;
    return nullptr;
  }

  // A little picture file for the picture tool.
  QString pictureFile() {
    const QString path = dir_.filePath(QStringLiteral("picture.bmp"));
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::blue);
    image.save(path);
    return path;
  }

  // Of the pixels around `near`, the one whose pointer point lies nearest the line.
  QPoint nearestPixelTo(const Drawn& line, QPoint near) const {
    const QPointF a(line.x1, line.y1), b(line.x2, line.y2);
    auto distance = [&](QPoint pixel) {
      const QPointF p = pointerPoint(pixel);
      const QPointF ab = b - a;
      const qreal t = std::clamp(QPointF::dotProduct(p - a, ab) / QPointF::dotProduct(ab, ab), 0.0, 1.0);
      const QPointF off = a + t * ab - p;
      return std::hypot(off.x(), off.y());
    };
    QPoint best = near;
    for (int dy = -2; dy <= 2; ++dy)
      for (int dx = -2; dx <= 2; ++dx)
        if (distance(near + QPoint(dx, dy)) < distance(best)) best = near + QPoint(dx, dy);
    return best;
  }

  void placeBlock(const char* button, const char* state);
  void checkBlockFollowsPointer(const Drawn& before, const Drawn& after, QPoint from, QPoint to);

  FullSizeDesigner reference_;
  QTemporaryDir dir_;
};

// Placing: the block lands where the click handler's point is, snapped as at full size, so
// the drawing equals the full-size designer's after a click on that same point.
void ZoomedActions::placeBlock(const char* button, const char* state) {
  const QPoint target(1300, 2100);  // on the background, clear of both blocks
  press("显示网格");                // a click on a grid line counts as one on the background
  bringIntoView(target);
  const QPoint pixel = pixelAt(target);
  const QPoint point = pointerPoint(pixel);
  press(button);
  ASSERT_EQ(designer_->tool_state(), state);
  clickPixel(pixel);
  ASSERT_EQ(designer_->tool_state(), "") << "the tool placed its block";

  const std::size_t before = drawnObjects(reference_.canvas).size();
  reference_.designer.tools().arm_placing(*kind_of_tool(state));
  reference_.clickAt(point);
  const std::vector<Drawn> expected = drawnObjects(reference_.canvas);
  ASSERT_GT(expected.size(), before) << "the full-size click placed a block";
  const std::vector<Drawn> saved = savedDrawing();
  EXPECT_EQ(saved, expected);
  // And under the pointer: the new block is centred on the clicked point, give or take the
  // grid's snap of half a grid step (100 units).
  ASSERT_GT(saved.size(), before);
  const Drawn& block = saved[before];
  EXPECT_NEAR(block.x + block.width / 2.0, point.x(), 50 + 1) << block.name;
  EXPECT_NEAR(block.y + block.height / 2.0, point.y(), 50 + 1) << block.name;
}

// A drag moves by what the pointer moved over the drawing, within the rounding of one unit.
void ZoomedActions::checkBlockFollowsPointer(const Drawn& before, const Drawn& after, QPoint from,
                                             QPoint to) {
  const QPoint moved = pointerPoint(to) - pointerPoint(from);
  EXPECT_NEAR(after.x - before.x, moved.x(), 1);
  EXPECT_NEAR(after.y - before.y, moved.y(), 1);
}

TEST_P(ZoomedActions, WorkAsAtFullSize) {
  const std::vector<Drawn> start = drawnObjects(canvas_);
  const Drawn oval = *find(start, "oval_1");
  const Drawn caption = *find(start, "oval_1_text");
  const QPoint ovalMiddle(oval.x + oval.width / 2, oval.y + oval.height / 2);
  // The drag and the resize go 40 pixels whatever the scale, about as far as a hand moves.
  const QPoint hand(40, 24);

  switch (action()) {
    case Action::PlaceOval: placeBlock("新建任务", "oval_t"); break;
    case Action::PlaceRoundRectangle: placeBlock("新建过程", "rr_t"); break;
    case Action::PlaceRectangle: placeBlock("转填任务", "r_t"); break;
    case Action::PlaceText: placeBlock("新建文本", "text_t"); break;
    case Action::PlacePicture: {
      const QString picture = pictureFile();
      reference_.ws.fileAnswers.push_back({1, picture.toStdString(), "picture.bmp"});
      whenModal([picture](QWidget* dialog) {
        dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(picture);
        QMetaObject::invokeMethod(dialog, "accept");
      });
      placeBlock("新建图片", "p_t");
      break;
    }
    case Action::PickBothEnds: {
      // The start on the ellipse's body left of its caption, the end on the round
      // rectangle's caption, which stands for its shape.
      press("新建流向");
      bringIntoView(ovalMiddle);
      clickPixel(pixelAt(QPoint(oval.x + oval.width / 12, ovalMiddle.y())));
      EXPECT_EQ(designer_->tools().start(), "oval_1");
      const Drawn rr = *find(start, "rr_1_text");
      const QPoint rrMiddle(rr.x + rr.width / 2, rr.y + rr.height / 2);
      bringIntoView(rrMiddle);
      clickPixel(pixelAt(rrMiddle));
      std::string from = "oval_1", to = "rr_1";
      reference_.designer.wf_draw_line(from, to, 0, 0, 0);
      const std::vector<Drawn> saved = savedDrawing();
      ASSERT_NE(find(saved, "line_2"), nullptr) << "a second connector was drawn";
      EXPECT_EQ(find(saved, "line_2")->tag, "oval_1|rr_1@0");
      EXPECT_EQ(saved, drawnObjects(reference_.canvas));
      break;
    }
    case Action::DragBlock: {
      // Pressed on the caption in the block's middle: the caption follows the pointer and the
      // shape follows the caption when the button is released.
      bringIntoView(ovalMiddle);
      const QPoint from = pixelAt(ovalMiddle), to = from + hand;
      dragPixels(from, to);
      const std::vector<Drawn> saved = savedDrawing();
      const Drawn& movedCaption = *find(saved, "oval_1_text");
      checkBlockFollowsPointer(caption, movedCaption, from, to);
      const Drawn& movedShape = *find(saved, "oval_1");
      EXPECT_EQ(movedShape.x, movedCaption.x - oval.width / 6);
      EXPECT_EQ(movedShape.y, movedCaption.y - oval.height / 6);
      EXPECT_NE(find(saved, "line_1")->x1, find(start, "line_1")->x1)
          << "the connector followed the moved block";
      break;
    }
    case Action::ResizeFromEdge: {
      const auto [saved, way] = dragFrom(QPoint(oval.x + oval.width, ovalMiddle.y()), QPoint(hand.x(), 0));
      const Drawn& resized = *find(saved, "oval_1");
      EXPECT_EQ(resized.x, oval.x);
      EXPECT_EQ(resized.height, oval.height);
      EXPECT_NEAR(resized.width - oval.width, way.x(), 1);
      EXPECT_EQ(find(saved, "oval_1_text")->width, resized.width * 2 / 3) << "caption refitted";
      break;
    }
    case Action::ResizeFromHandle: {
      // The block is selected first; its bottom right handle, pressed in its middle, drags
      // that corner. The handle stands the same drawing distance off the corner at every
      // scale, so zoomed in it lies well beyond the pixels just outside the edges.
      bringIntoView(ovalMiddle);
      clickPixel(pixelAt(ovalMiddle));
      ASSERT_EQ(kinds::shape_or_self(designer_->selected_object()), "oval_1");
      const engine::Object& handle = object("resize_rb");
      const auto [saved, way] =
          dragFrom(QPoint(handle.x + handle.width / 2, handle.y + handle.height / 2), hand);
      const Drawn& resized = *find(saved, "oval_1");
      EXPECT_EQ(resized.x, oval.x);
      EXPECT_EQ(resized.y, oval.y);
      EXPECT_NEAR(resized.width - oval.width, way.x(), 1);
      EXPECT_NEAR(resized.height - oval.height, way.y(), 1);
      break;
    }
    case Action::PickConnectorBeside: {
      // A connector counts within two screen pixels of its line, at every scale. The line
      // runs from the ellipse down to the right; a step to the left leaves it at a slant.
      const Drawn line = *find(start, "line_1");
      const QPoint middle((line.x1 + line.x2) / 2, (line.y1 + line.y2) / 2);
      bringIntoView(middle);
      const QPoint on = nearestPixelTo(line, pixelAt(middle));
      clickPixel(on + QPoint(-1, 0));
      EXPECT_EQ(designer_->selected_object(), "line_1") << "one pixel beside";
      clickPixel(on + QPoint(-7, 0));
      EXPECT_EQ(designer_->selected_object(), "sizing_grid") << "seven pixels beside";
      break;
    }
    case Action::RightClickMenu: {
      bool picked = false;
      whenPopup([&picked](QWidget* popup) {
        auto* menu = qobject_cast<QMenu*>(popup);
        for (QAction* item : menu->actions()) {
          if (item->text() == QStringLiteral("背景透明") && item->isVisible()) {
            menu->setActiveAction(item);
            picked = true;
          }
        }
        QTest::keyClick(menu, picked ? Qt::Key_Return : Qt::Key_Escape);
      });
      bringIntoView(ovalMiddle);
      const QPoint at = pixelAt(ovalMiddle);
      pressAt(at, Qt::RightButton);
      releaseAt(at, Qt::RightButton);
      settle();
      ASSERT_TRUE(picked) << "the text menu did not open on the block";
      EXPECT_EQ(find(savedDrawing(), "oval_1_text")->background, engine::kTransparent);
      break;
    }
    case Action::DoubleClick: {
      bool typed = false;
      whenModal([&typed](QWidget* dialog) {
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("mle_text"));
        name->selectAll();
        QTest::keyClicks(name, QStringLiteral("Check"));
        testing::typeText(name, QStringLiteral("审批"));
        typed = true;
        QTest::keyClick(name, Qt::Key_Return);
      });
      bringIntoView(ovalMiddle);
      const QPoint at = pixelAt(ovalMiddle);
      pressAt(at);
      releaseAt(at);
      send(QEvent::MouseButtonDblClick, at, Qt::LeftButton, Qt::LeftButton);
      releaseAt(at);
      settle();
      ASSERT_TRUE(typed) << "the property dialog did not open";
      EXPECT_EQ(find(savedDrawing(), "oval_1_text")->text, "Check审批");
      break;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Scales, ZoomedActions,
    ::testing::Combine(::testing::Values(0.1f, 0.37f, 1.0f, 2.5f, 4.0f),
                       ::testing::Values(Action::PlaceOval, Action::PlaceRoundRectangle,
                                         Action::PlaceRectangle, Action::PlaceText,
                                         Action::PlacePicture, Action::PickBothEnds,
                                         Action::DragBlock, Action::ResizeFromEdge,
                                         Action::ResizeFromHandle,
                                         Action::PickConnectorBeside, Action::RightClickMenu,
                                         Action::DoubleClick)),
    [](const ::testing::TestParamInfo<std::tuple<float, Action>>& info) {
      return std::string(nameOf(std::get<1>(info.param))) + "_at_" +
             std::to_string(static_cast<int>(std::lround(std::get<0>(info.param) * 100))) +
             "_percent";
    });

}  // namespace
}  // namespace flow::ui
