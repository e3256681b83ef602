// A person's session on the real window: place blocks with the tool buttons, join two of them
// with a connector, drag a block and watch the connector follow, then delete the block.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QTest>
#include <memory>
#include <string>

#include "app/designer.h"
#include "engine/canvas.h"
#include "tests/ui/user_session.h"
#include "ui/canvas_view.h"
#include "ui/main_window.h"
#include "ui/qt_window_system.h"

namespace flow::ui {
namespace {

class EndToEnd : public testing::UserSession {};

TEST_F(EndToEnd, PlaceJoinDragAndDelete) {
  // An ellipse at the snapped place: 400 - 265 = 135 -> 100 ; 400 - 135 = 265 -> 300.
  press("新建任务");
  clickCanvas(400, 400);
  ASSERT_TRUE(exists("oval_1"));
  EXPECT_EQ(object("oval_1").x, 100);
  EXPECT_EQ(object("oval_1").y, 300);
  EXPECT_EQ(object("oval_1").width, 500);
  EXPECT_EQ(object("oval_1").height, 300);
  EXPECT_EQ(object("oval_1_text").text, "none");
  EXPECT_TRUE(exists("resize_lt"));
  EXPECT_EQ(designer_->tool_state(), "");

  // A round rectangle elsewhere: 1600 - 258.5 = 1341 -> 1300 ; 400 - 122 = 278 -> 300.
  press("新建过程");
  clickCanvas(1600, 400);
  ASSERT_TRUE(exists("rr_1"));
  EXPECT_EQ(object("rr_1").x, 1300);
  EXPECT_EQ(object("rr_1").y, 300);

  // Join the ellipse (its body, left of the caption) to the round rectangle's caption.
  press("新建流向");
  EXPECT_EQ(designer_->tool_state(), "line_t");
  clickCanvas(150, 450);
  EXPECT_EQ(designer_->tools().start(), "oval_1");
  EXPECT_EQ(canvas_.Pointer(), "join2.cur");
  const engine::Object& caption = object("rr_1_text");
  clickCanvas(caption.x + caption.width / 2, caption.y + caption.height / 2);
  for (const char* segment : {"line_1", "line_1h", "line_1i", "line_1j"}) {
    ASSERT_TRUE(exists(segment)) << segment;
    EXPECT_EQ(object(segment).tag, "oval_1|rr_1@0") << segment;
  }
  EXPECT_FALSE(exists("line_1a"));
  EXPECT_FALSE(exists("line_2"));
  EXPECT_EQ(designer_->tool_state(), "");
  // Same top edge: from the ellipse's right middle to the round rectangle's left middle.
  EXPECT_EQ(object("line_1").x1, 600);
  EXPECT_EQ(object("line_1").y1, 450);
  EXPECT_EQ(object("line_1h").x2, 1300);
  EXPECT_EQ(object("line_1h").y2, 400);

  // Drag the ellipse 200 units right and down: the caption and the connector follow.
  dragCanvas(150, 450, 350, 650);
  const engine::Object& oval = object("oval_1");
  EXPECT_EQ(oval.x, 300);
  EXPECT_EQ(oval.y, 500);
  EXPECT_EQ(object("oval_1_text").x, 300 + 83);
  EXPECT_EQ(object("oval_1_text").y, 500 + 50);
  // No shared edge any more, end further right without overlap: right middle to left middle.
  EXPECT_EQ(object("line_1").x1, oval.x + oval.width);
  EXPECT_EQ(object("line_1").y1, oval.y + oval.height / 2);
  EXPECT_EQ(object("line_1h").x2, 1300);
  EXPECT_EQ(object("line_1h").y2, 400);
  EXPECT_EQ(object("line_1").x2, object("line_1h").x1);
  EXPECT_EQ(object("resize_lt").x, 280);

  // Select it and delete: ellipse, caption and connector go; the round rectangle stays.
  clickCanvas(350, 650);
  EXPECT_EQ(designer_->selected_object(), "oval_1");
  press("删除");
  EXPECT_FALSE(exists("oval_1"));
  EXPECT_FALSE(exists("oval_1_text"));
  for (const char* segment : {"line_1", "line_1h", "line_1i", "line_1j"}) {
    EXPECT_FALSE(exists(segment)) << segment;
  }
  EXPECT_FALSE(exists("resize_lt"));
  EXPECT_TRUE(exists("rr_1"));
  EXPECT_TRUE(exists("rr_1_text"));
  EXPECT_EQ(designer_->selected_object(), "");
}

TEST_F(EndToEnd, ScreenshotOfThreeBlocksTwoConnectorsOneSelected) {
  press("新建任务");
  clickCanvas(400, 400);  // oval_1 at 100,300
  press("新建过程");
  clickCanvas(1600, 400);  // rr_1 at 1300,300
  press("转填任务");
  clickCanvas(1600, 1400);  // r_1 at 1300,1300
  press("新建流向");
  clickCanvas(150, 450);
  clickCanvas(1550, 400);
  press("新建流向");
  clickCanvas(1350, 450);
  clickCanvas(1550, 1400);
  ASSERT_TRUE(exists("line_1j"));
  ASSERT_TRUE(exists("line_2j"));
  EXPECT_EQ(object("line_2").tag, "rr_1|r_1@0");
  clickCanvas(1340, 1400);  // select the rectangle (its body, left of the caption)
  ASSERT_EQ(designer_->selected_object(), "r_1");
  // The view paints the selection: the caption red, the handles black; the drawing keeps
  // the caption's own colour.
  EXPECT_TRUE(showsRed("r_1_text"));
  EXPECT_FALSE(showsRed("rr_1_text"));
  EXPECT_TRUE(showsHandlesAround(engine::FootprintOf(object("r_1"))));
  EXPECT_EQ(object("r_1_text").look().color, 0);

  const QImage shot = window_->grab().toImage();
  const QString path = QStringLiteral(FLOW_BINARY_DIR "/end_to_end.png");
  ASSERT_TRUE(shot.save(path)) << path.toStdString();
  EXPECT_EQ(shot.size(), window_->size() * window_->devicePixelRatio());
}

}  // namespace
}  // namespace flow::ui
