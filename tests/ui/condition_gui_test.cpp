// A decision and the conditions of its connectors on the real window: the decision placed by
// its button, joined by the connector tool, the condition typed into "设置条件" opened by a
// double click on the connector and by the line menu's 设置条件..., painted on the connector,
// following a move of the decision, taken back and brought again by 撤销 and 重做, and saved
// as the file's second version.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QApplication>
#include <QMenu>
#include <QTableView>
#include <QTest>
#include <fstream>
#include <sstream>

#include "core/connector_label.h"
#include "tests/support/test_folder.h"
#include "tests/ui/user_session.h"

namespace flow::ui {
namespace {

using testing::whenModal;
using testing::whenPopup;

// Types `letters` into the condition dialog's field as keys, then presses `finish` (Return
// commits, Escape gives up).
void answerCondition(const char* letters, Qt::Key finish, QString* shownFirst = nullptr) {
  whenModal([=](QWidget* dialog) {
    auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("sle_condition"));
    if (!field) {
      ADD_FAILURE() << "the modal window is no condition dialog";
      dialog->close();
      return;
    }
    if (shownFirst) *shownFirst = field->text();
    QTest::keyClicks(field, QString::fromUtf8(letters));
    QTest::keyClick(field, finish);
  });
}

class ConditionGui : public testing::KeyboardSession {
 protected:
  // A decision at 1000,800 joined to a rectangle at 2600,800 by line_1.
  void SetUp() override {
    KeyboardSession::SetUp();
    if (HasFatalFailure()) return;
    press("新建判断");
    clickCanvas(1000, 800);
    designer_->wf_create_r_block(2600, 800, 517, 244, "2");
    settle();
    press("新建流向");
    clickCanvas(1000, 800);
    clickCanvas(2600, 800);
    ASSERT_TRUE(exists("dec_1")) << "the decision was not placed";
    ASSERT_TRUE(exists("line_1")) << "the connector was not drawn";
    clickCanvas(2000, 2400);  // nothing selected
  }

  std::string condition() {
    const engine::Object* first = canvas_.Find("line_1");
    return first ? first->look().label.str() : "(no line_1)";
  }
  // The middle of the connector's first segment, drawing units.
  QPoint middleOfConnector() {
    const engine::Object& line = object("line_1");
    return {(line.x1 + line.x2) / 2, (line.y1 + line.y2) / 2};
  }
  void doubleClick(QPoint at_units) {
    const QPoint at = pixelOf(at_units.x(), at_units.y());
    send(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    send(QEvent::MouseButtonDblClick, at, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    settle();
  }
  void rightClick(QPoint at_units) {
    const QPoint at = pixelOf(at_units.x(), at_units.y());
    send(QEvent::MouseButtonPress, at, Qt::RightButton, Qt::RightButton);
    send(QEvent::MouseButtonRelease, at, Qt::RightButton, Qt::NoButton);
    settle();
  }
  // Dark pixels (the label's letters) on the label's ground, as the view shows it now.
  int inkOnTheLabel() {
    const std::optional<LabelPlace> place = label_place(canvas_, object("line_1"));
    if (!place) return 0;
    const QImage image = shown();
    const QRect area = pixelsOf(place->ground);
    const qreal ratio = image.devicePixelRatio();
    int ink = 0, white = 0;
    for (int y = area.top() + 1; y < area.bottom(); ++y)
      for (int x = area.left() + 1; x < area.right(); ++x) {
        const QColor c = image.pixelColor(QPoint(static_cast<int>(x * ratio), static_cast<int>(y * ratio)));
        ink += c.lightness() < 180;  // black letters, or red ones while the connector is selected
        white += c.lightness() > 245;
      }
    // Letters on a white ground: both, and the ground mostly white.
    return white > ink ? ink : 0;
  }
};

TEST_F(ConditionGui, ADoubleClickOnTheConnectorSetsItsConditionWhichUndoAndRedoTakeBackAndBring) {
  answerCondition("yes", Qt::Key_Return);
  doubleClick(middleOfConnector());
  EXPECT_EQ(condition(), "yes");
  EXPECT_GT(inkOnTheLabel(), 5) << "the condition is painted on the connector";

  press("撤销");
  EXPECT_EQ(condition(), "");
  press("重做");
  EXPECT_EQ(condition(), "yes");

  // Esc gives the dialog up and leaves the condition as it was.
  QString shownFirst;
  answerCondition("no", Qt::Key_Escape, &shownFirst);
  doubleClick(middleOfConnector());
  EXPECT_EQ(shownFirst, QStringLiteral("yes")) << "the dialog opens on the condition";
  EXPECT_EQ(condition(), "yes");
}

TEST_F(ConditionGui, TheLineMenusLastItemSetsItAndTheLabelFollowsAMoveOfTheDecision) {
  QStringList items;
  whenPopup([&items](QWidget* popup) {
    auto* menu = qobject_cast<QMenu*>(popup);
    if (!menu) return;
    for (QAction* action : menu->actions()) {
      if (!action->isSeparator()) items << action->text();
      if (action->text() == QStringLiteral("设置条件...")) menu->setActiveAction(action);
    }
    QTest::keyClick(menu, menu->activeAction() ? Qt::Key_Return : Qt::Key_Escape);
  });
  answerCondition("ok", Qt::Key_Return);
  rightClick(middleOfConnector());
  ASSERT_FALSE(items.isEmpty()) << "no line menu";
  EXPECT_EQ(items.last(), QStringLiteral("设置条件..."));
  EXPECT_EQ(condition(), "ok");

  const std::optional<LabelPlace> before = label_place(canvas_, object("line_1"));
  ASSERT_TRUE(before);
  dragCanvas(1000, 700, 1000, 300);  // the decision 400 units up
  const std::optional<LabelPlace> after = label_place(canvas_, object("line_1"));
  ASSERT_TRUE(after);
  EXPECT_NE(before->y, after->y) << "the connector was redrawn and its label with it";
  EXPECT_EQ(condition(), "ok") << "the redrawn connector keeps its condition";
  EXPECT_GT(inkOnTheLabel(), 5);
}

TEST_F(ConditionGui, ADrawingWithADecisionAndAConditionSavesAsTheSecondVersionAndOpensWhole) {
  answerCondition("yes", Qt::Key_Return);
  doubleClick(middleOfConnector());
  ASSERT_EQ(condition(), "yes");
  flow::testing::TestFolder folder("condition_gui");
  const std::string file = folder.file("decision.PSR");
  testing::answerFileDialog(QString::fromStdString(file));
  key("Ctrl+S");
  std::ifstream in(file, std::ios::binary);
  std::string first;
  std::getline(in, first);
  EXPECT_EQ(first, "FLOWDESIGN PSR 2");

  press("新建流程");
  ASSERT_FALSE(exists("line_1"));
  designer_->ue_open_file(file);
  settle();
  EXPECT_EQ(object("dec_1").type, engine::ObjectType::Diamond);
  EXPECT_EQ(condition(), "yes");
}

TEST_F(ConditionGui, 解析数据ShowsEachFlowWithItsCondition) {
  answerCondition("yes", Qt::Key_Return);
  doubleClick(middleOfConnector());
  ASSERT_EQ(condition(), "yes");
  press("解析数据");
  QTableView* flows = nullptr;
  for (QWidget* top : QApplication::topLevelWidgets())
    if (auto* found = top->findChild<QTableView*>(QStringLiteral("dw_1_flows"))) flows = found;
  ASSERT_NE(flows, nullptr) << "no flows table";
  ASSERT_TRUE(flows->isVisible());
  QAbstractItemModel* model = flows->model();
  ASSERT_EQ(model->rowCount(), 1);
  QStringList headers, cells;
  for (int column = 0; column < model->columnCount(); ++column) {
    headers << model->headerData(column, Qt::Horizontal).toString();
    cells << model->index(0, column).data().toString();
  }
  EXPECT_EQ(cells, (QStringList{"line_1", "dec_1", "r_1", "yes"})) << headers.join(",").toStdString();
  EXPECT_TRUE(headers.contains(QStringLiteral("条件"))) << headers.join(",").toStdString();
}

}  // namespace
}  // namespace flow::ui
