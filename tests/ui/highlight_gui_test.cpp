// The highlight on the real window: a line style chosen from the connector's popup while a
// block is selected forgets the selection and gives the block its own colour back, so that
// neither the window nor the saved file keeps the block red.

#include <gtest/gtest.h>

#include <QMenu>
#include <QTemporaryDir>
#include <string>

#include "tests/ui/user_session.h"

namespace flow::ui {
namespace {

using testing::answerFileDialog;
using testing::whenPopup;

class HighlightOnTheWindow : public testing::UserSession {
 protected:
  // Right-clicks the drawing point and picks the popup item with `caption`.
  void chooseFromPopup(int x, int y, const QString& caption) {
    bool picked = false;
    whenPopup([&picked, caption](QWidget* popup) {
      auto* menu = qobject_cast<QMenu*>(popup);
      for (QAction* action : menu ? menu->actions() : QList<QAction*>()) {
        if (action->text() == caption && action->isVisible()) {
          menu->setActiveAction(action);
          picked = true;
        }
      }
      QTest::keyClick(popup, picked ? Qt::Key_Return : Qt::Key_Escape);
    });
    const QPoint at = pixelOf(x, y);
    send(QEvent::MouseButtonPress, at, Qt::RightButton, Qt::RightButton);
    send(QEvent::MouseButtonRelease, at, Qt::RightButton, Qt::NoButton);
    settle();
    ASSERT_TRUE(picked) << "the popup did not offer " << caption.toStdString();
  }
};

TEST_F(HighlightOnTheWindow, StraightLineFromThePopupThenDragAndClicksLeaveNoBlockRed) {
  press("新建任务");
  clickCanvas(950, 650);  // B: oval_1 at 700,500 500 x 300
  press("转填任务");
  clickCanvas(950, 1800);  // C: r_1 at 700,1700 500 x 200
  press("新建流向");
  clickCanvas(750, 650);
  clickCanvas(720, 1800);
  ASSERT_TRUE(exists("line_1"));

  clickCanvas(750, 650);  // select B
  ASSERT_TRUE(showsRed("oval_1_text"));
  const engine::Object& leg = object("line_1");
  chooseFromPopup((leg.x1 + leg.x2) / 2, (leg.y1 + leg.y2) / 2, QStringLiteral("直线"));
  if (HasFatalFailure()) return;
  EXPECT_FALSE(showsRed("oval_1_text")) << "B is no longer selected";
  EXPECT_FALSE(designer_->selection().handle_frame()) << "nor framed";
  EXPECT_FALSE(showsHandlesAround({700, 500, 1200, 800}));

  dragCanvas(720, 1800, 1120, 1900);  // drag C
  clickCanvas(750, 650);              // click B
  clickCanvas(2800, 3000);            // click empty canvas
  EXPECT_FALSE(showsAnyRed());
  EXPECT_EQ(object("oval_1_text").look().color, 0);
  EXPECT_EQ(object("r_1_text").look().color, 0);

  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath(QStringLiteral("highlight.PSR"));
  answerFileDialog(path);
  press("保存");
  ASSERT_TRUE(QTest::qWaitFor([&] { return !designer_->modified(); }, 5000));
  engine::Canvas saved;
  ASSERT_EQ(saved.SetDataObject(path.toStdString()), "");
  for (const engine::Object* o : saved.CreationOrder()) {
    if (o->type == engine::ObjectType::Text) {
      EXPECT_NE(o->look().color, 255) << o->name << " is saved red";
    } else if (o->type == engine::ObjectType::Line) {
      EXPECT_NE(o->look().pen_color, 255) << o->name << " is saved red";
    }
  }
}

}  // namespace
}  // namespace flow::ui
