// 解析数据 on drawings whose levels take long: the walk runs behind a progress dialog that
// can be cancelled while the window keeps answering, and a drawing past the cap says so.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <limits>

#include "tests/flowdata/branching_drawings.h"
#include "tests/support/saved_text.h"
#include "tests/ui/window_fixture.h"

namespace flow::ui {
namespace {

using testing::shownWindow;
using testing::whenShown;

class ParseProgress : public testing::WindowTest {
 protected:
  void drawLadder(int n) {
    flow::testing::DrawingBuilder draw(canvas_);
    flow::testing::ladder(draw, n);
    ASSERT_EQ(draw.error(), "");
  }
  void clickParse() {
    QTest::mouseClick(window_->findChild<QPushButton*>(QStringLiteral("cb_12")), Qt::LeftButton);
  }
};

TEST_F(ParseProgress, CancelStopsTheWalkAndShowsNoGrid) {
  drawLadder(60);
  if (HasFatalFailure()) return;
  designer_->set_max_flow_levels(std::numeric_limits<long>::max());  // would run for days
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const std::filesystem::path file = dir.filePath(QStringLiteral("ladder.PSR")).toStdString();
  const std::string before = flow::testing::saved_text(canvas_, file);
  const std::size_t objects = canvas_.ObjectCount();

  bool clickReturned = false, shownDuringClick = false;
  QString label, cancelText;
  whenShown(shownWindow<QProgressDialog>, [&](QWidget* widget) {
    auto* dialog = static_cast<QProgressDialog*>(widget);
    // This runs from the window thread's event loop while the click has not returned.
    shownDuringClick = !clickReturned;
    label = dialog->labelText();
    auto* cancel = dialog->findChild<QPushButton*>();
    ASSERT_NE(cancel, nullptr);
    cancelText = cancel->text();
    // For a person to look at: the dialog over the window.
    widget->grab().save(QStringLiteral(FLOW_BINARY_DIR "/parse_progress.png"));
    QTest::mouseClick(cancel, Qt::LeftButton);
  });
  clickParse();
  clickReturned = true;

  EXPECT_TRUE(shownDuringClick);
  EXPECT_EQ(label, QStringLiteral("正在解析流程数据……"));
  EXPECT_EQ(cancelText, QStringLiteral("取消"));
  EXPECT_EQ(shownWindow<QProgressDialog>(), nullptr);
  EXPECT_FALSE(designer_->dw_1().visible());
  EXPECT_EQ(designer_->dw_1().rows().RowCount(), 0);
  EXPECT_EQ(canvas_.ObjectCount(), objects);
  EXPECT_EQ(flow::testing::saved_text(canvas_, file), before) << "the drawing is as it was";
  EXPECT_FALSE(designer_->modified());
}

TEST_F(ParseProgress, DrawingPastTheCapSaysSoAndShowsNoGrid) {
  drawLadder(40);
  if (HasFatalFailure()) return;
  QString text;
  whenShown(shownWindow<QMessageBox>, [&](QWidget* widget) {
    auto* box = static_cast<QMessageBox*>(widget);
    text = box->text();
    QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
  });
  clickParse();
  EXPECT_EQ(text, QStringLiteral("流程分支过多：层级数超过 1000000，已停止解析"));
  EXPECT_FALSE(designer_->dw_1().visible());
  EXPECT_EQ(designer_->dw_1().rows().RowCount(), 0);
}

}  // namespace
}  // namespace flow::ui
