// Arrow heads as a person sees them: a connector drawn with the tools in the real window ends
// in a filled head, twice as long at 200 % as at 100 %, filled also when zoomed out and in an
// exported picture, longer with a wider pen; the drawing keeps the three segments it stores.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include "tests/ui/user_session.h"
#include "ui/canvas_view.h"
#include "render/drawing_picture.h"
#include "render/picture_formats.h"
#include "render/picture_geometry.h"

namespace flow::ui {
namespace {

bool inked(const QImage& image, QPoint at) {
  return image.rect().contains(at) && qGray(image.pixel(at)) < 128;
}

// How far the ink of a head pointing right, its tip at `tip`, reaches back (pixels): over the
// rows beside the connector's own line, which carry nothing but the head.
int headLength(const QImage& image, QPoint tip) {
  int back = 0;
  for (int row = tip.y() - 12; row <= tip.y() + 12; ++row) {
    if (std::abs(row - tip.y()) < 1) continue;
    for (int x = tip.x() - 1; x >= tip.x() - 40; --x)
      if (qGray(image.pixel(x, row)) < 200) back = std::max(back, tip.x() - x);
  }
  return back;
}

class ArrowHeads : public testing::UserSession {
 protected:
  // Two rectangles side by side, their tops level, and a connector from the left one to the
  // right one: it arrives from the left, its tip on the right one's left edge.
  void drawConnector() {
    press("转填任务");
    clickCanvas(500, 700);
    press("转填任务");
    clickCanvas(1400, 700);
    press("新建流向");
    clickCanvas(object("r_1").x + 30, 700);
    clickCanvas(object("r_2").x + 30, 700);
    clickCanvas(3000, 3000);  // nothing selected
    ASSERT_TRUE(exists("line_1h") && exists("line_1i") && exists("line_1j"));
    ASSERT_EQ(object("line_1h").y1, object("line_1h").y2) << "a level stub";
    ASSERT_LT(object("line_1h").x1, object("line_1h").x2) << "arriving from the left";
  }

  // The canvas as the view shows it at `zoom`, scrolled to the drawing's corner, and where the
  // head's tip is in it.
  QImage shownAt(float zoom, QPoint* tip) {
    CanvasView* view = window_->canvasView();
    view->zoomAt(zoom, QPoint(0, 0));
    settle();
    const engine::Object& stub = object("line_1h");
    *tip = QPoint(int(stub.x2 * zoom / 4), int(stub.y2 * zoom / 4));
    return view->viewport()->grab().toImage();
  }

  // Points inside the head, a little off its axis, where two thin barbs leave white.
  static void expectFilled(const QImage& image, QPoint tip, int length) {
    const int back = length - 1, aside = std::max(1, length / 3);
    EXPECT_TRUE(inked(image, tip + QPoint(-back, -aside))) << "above the axis";
    EXPECT_TRUE(inked(image, tip + QPoint(-back, aside))) << "below the axis";
  }
};

TEST_F(ArrowHeads, TheHeadIsFilledAndGrowsWithTheZoom) {
  drawConnector();
  if (HasFatalFailure()) return;
  QPoint tip;
  const QImage full = shownAt(1.0f, &tip);
  const int length = headLength(full, tip);
  EXPECT_GE(length, 5) << "longer than the thin barbs reach";
  EXPECT_LE(length, 8);
  expectFilled(full, tip, length);

  const QImage twice = shownAt(2.0f, &tip);
  EXPECT_NEAR(headLength(twice, tip), 2 * length, 1);
  expectFilled(twice, tip, 2 * length);

  // Zoomed out, where small objects are sketched, it stays a filled head.
  const QImage smaller = shownAt(0.8f, &tip);
  const int shortLength = headLength(smaller, tip);
  EXPECT_NEAR(shortLength, 0.8 * length, 1);
  expectFilled(smaller, tip, shortLength);
}

TEST_F(ArrowHeads, AWiderPenMakesALongerHead) {
  drawConnector();
  if (HasFatalFailure()) return;
  QPoint tip;
  const int thin = headLength(shownAt(1.0f, &tip), tip);
  std::string wider;
  for (const char* segment : {"line_1", "line_1h", "line_1i", "line_1j"})
    wider += std::string(segment) + ".pen.width='12' ";
  ASSERT_EQ(canvas_.Modify(wider), "");
  const int thick = headLength(shownAt(1.0f, &tip), tip);
  EXPECT_GE(thick, thin + 2) << thin;
}

TEST_F(ArrowHeads, AnExportedPictureShowsTheSameFilledHead) {
  drawConnector();
  if (HasFatalFailure()) return;
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("head.png"));
  const DrawingPicture picture(canvas_, "");
  ASSERT_TRUE(exportToFile(picture, *pictureFormat(QStringLiteral("png")), ExportOptions{}, path).ok());
  const QImage exported(path);
  ASSERT_FALSE(exported.isNull());
  const engine::Object& stub = object("line_1h");
  const QPoint tip = pictureGeometry(picture, ExportOptions{})
                         .unitsToPixels()
                         .map(QPointF(stub.x2, stub.y2))
                         .toPoint();
  QPoint shownTip;
  const int shown = headLength(shownAt(1.0f, &shownTip), shownTip);
  EXPECT_NEAR(headLength(exported, tip), shown, 1);
  expectFilled(exported, tip, shown);
}

TEST_F(ArrowHeads, TheDrawingKeepsItsThinBarbs) {
  drawConnector();
  if (HasFatalFailure()) return;
  // Painting only: the file holds the stored head, three plain segments.
  const engine::Object& tip = object("line_1h");
  for (const char* barb : {"line_1i", "line_1j"}) {
    SCOPED_TRACE(barb);
    EXPECT_EQ(object(barb).type, engine::ObjectType::Line);
    EXPECT_EQ(object(barb).x2, tip.x2);
    EXPECT_EQ(object(barb).y2, tip.y2);
    EXPECT_EQ(std::abs(object(barb).x1 - tip.x2), 20);
    EXPECT_EQ(std::abs(object(barb).y1 - tip.y2), 20);
  }
}

}  // namespace
}  // namespace flow::ui
