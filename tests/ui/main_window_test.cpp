// The main window on the real engine and designer: its layout, the resize rule, the buttons,
// the canvas events and the flow-data grid.

#include <gtest/gtest.h>

#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QHeaderView>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QTableView>
#include <QTest>
#include <QWindow>
#include <algorithm>
#include <memory>

#include "app/designer.h"
#include "engine/canvas.h"
#include "tests/ui/window_fixture.h"
#include "ui/canvas_view.h"
#include "ui/flowdata_grid.h"
#include "ui/main_window.h"
#include "ui/qt_window_system.h"

namespace flow::ui {
namespace {

using testing::answerFileDialog;
using testing::FileDialogSeen;
using testing::testApplication;
using testing::whenModal;

class MainWindowTest : public testing::WindowTest {
 protected:
  QPushButton* button(const char* name) const {
    return window_->findChild<QPushButton*>(QString::fromUtf8(name));
  }

  int countObjects(std::string_view prefix) const {
    int n = 0;
    for (const engine::Object* object : canvas_.CreationOrder())
      if (object->name.rfind(prefix, 0) == 0) ++n;
    return n;
  }

  std::string describe(const std::string& requests) const { return canvas_.Describe(requests); }

};

TEST_F(MainWindowTest, WindowHasItsTitleSizeAndColour) {
  // The title names the drawing's file; a new drawing has none yet.
  EXPECT_EQ(window_->windowHandle()->title(), QStringLiteral("未命名 - 流程设计器"));
  // The workspace is as high as the button column with the group below 打印 (its last slot
  // ends at 2768 units) and a margin; the menu bar and the status bar add their own height.
  EXPECT_EQ(window_->workspace()->size(), QSize(720, 695));
  EXPECT_EQ(window_->size(),
            QSize(720, 695 + window_->menuBar()->height() + window_->statusBar()->height()));
  EXPECT_GT(window_->menuBar()->height(), 0);
  EXPECT_EQ(window_->palette().color(QPalette::Window), QColor(212, 208, 200));
  EXPECT_EQ(ws_.workspaceWidth(), 2880);
  EXPECT_EQ(ws_.workspaceHeight(), 2780);
  // The open event gave the canvas its one row, so the detail band shows.
  EXPECT_EQ(canvas_.RowCount(), 1);
  EXPECT_FALSE(window_->flowDataGrid()->isVisible());
}

TEST_F(MainWindowTest, ButtonsStandInTheirColumnWithTheirCaptions) {
  struct Case {
    const char* name;
    const char* caption;
    QRect pixels;  // units divided by four, rounded
  };
  const Case topToBottom[] = {
      {"cb_1", "新建任务", {7, 3, 78, 29}},    {"cb_2", "新建流向", {7, 35, 78, 29}},
      {"cb_3", "新建过程", {7, 67, 78, 29}},   {"cb_8", "转填任务", {7, 99, 78, 29}},
      {"cb_7", "新建文本", {7, 131, 78, 29}},  {"cb_11", "新建图片", {7, 163, 78, 29}},
      {"cb_4", "删除", {7, 195, 78, 29}},      {"cb_13", "新建流程", {7, 241, 78, 29}},
      {"cb_9", "打开", {7, 273, 78, 29}},      {"cb_5", "保存", {7, 305, 78, 29}},
      {"cb_12", "解析数据", {6, 349, 78, 29}}, {"cb_6", "显示网格", {6, 382, 78, 29}},
      {"cb_10", "退出", {6, 427, 78, 29}},
      {"cb_14", "撤销", {6, 459, 78, 29}},     {"cb_15", "重做", {6, 491, 78, 29}},
      {"cb_16", "导出", {6, 523, 78, 29}},     {"cb_17", "打印", {6, 555, 78, 29}},
      // The group below 打印.
      {"cb_18", "新建判断", {6, 599, 78, 29}},
      {"cb_19", "整理布局", {6, 631, 78, 29}},
      {"cb_20", "新建泳道", {6, 663, 78, 29}},
  };
  std::vector<QPushButton*> buttons = window_->buttons();
  ASSERT_EQ(buttons.size(), std::size(topToBottom));
  std::stable_sort(buttons.begin(), buttons.end(),
                   [](QPushButton* a, QPushButton* b) { return a->y() < b->y(); });
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    const Case& c = topToBottom[i];
    SCOPED_TRACE(c.name);
    EXPECT_EQ(buttons[i]->objectName(), QString::fromUtf8(c.name));
    EXPECT_EQ(buttons[i]->text(), QString::fromUtf8(c.caption));
    EXPECT_EQ(buttons[i]->geometry(), c.pixels);
    EXPECT_EQ(buttons[i]->font().family(), QStringLiteral("宋体"));
    EXPECT_EQ(buttons[i]->font().pointSize(), 9);
    EXPECT_EQ(buttons[i]->font().weight(), QFont::Normal);
  }
  // Creation order: cb_13 first, cb_1 last; the first created is on top.
  QStringList created;
  for (QPushButton* b : window_->buttons()) created << b->objectName();
  EXPECT_EQ(created, (QStringList{"cb_13", "cb_12", "cb_11", "cb_10", "cb_9", "cb_8", "cb_7",
                                  "cb_6", "cb_5", "cb_4", "cb_3", "cb_2", "cb_1", "cb_14",
                                  "cb_15", "cb_16", "cb_17", "cb_18", "cb_19", "cb_20"}));
  const QObjectList stacking = window_->workspace()->children();  // bottom to top
  auto level = [&](const char* name) { return stacking.indexOf(window_->findChild<QWidget*>(name)); };
  EXPECT_GT(level("cb_13"), level("cb_1"));
  EXPECT_GT(level("cb_1"), level("dw_drawing"));
}

TEST_F(MainWindowTest, TabOrderFollowsTheTabOrderNumbers) {
  static const QStringList controls{"dw_drawing", "cb_1",  "cb_2", "cb_3", "cb_4",
                                    "cb_5",       "cb_6",  "cb_7", "cb_8", "cb_9",
                                    "cb_10",      "cb_11", "cb_12", "cb_13", "cb_16", "cb_17",
                                    "cb_18", "cb_19", "cb_20"};
  QWidget* start = window_->canvasView();
  QStringList order{start->objectName()};
  for (QWidget* w = start->nextInFocusChain(); w && w != start; w = w->nextInFocusChain())
    if (w->parentWidget() == window_->workspace() && controls.contains(w->objectName()))
      order << w->objectName();
  EXPECT_EQ(order, (QStringList{"dw_drawing", "cb_1", "cb_2", "cb_13", "cb_3", "cb_8", "cb_7",
                                "cb_4", "cb_11", "cb_5", "cb_9", "cb_6", "cb_12", "cb_10",
                                "cb_16", "cb_17", "cb_18", "cb_19", "cb_20"}));
}

TEST_F(MainWindowTest, EveryResizeFitsCanvasAndBackgroundRightOfTheButtons) {
  for (QSize size : {QSize(1100, 1200), QSize(640, 480)}) {
    SCOPED_TRACE(size.width());
    window_->resize(size);
    QCoreApplication::processEvents();
    ASSERT_EQ(window_->size(), size);
    // The menu bar and the status bar keep their height; the workspace takes the rest.
    const QSize workspace = window_->workspace()->size();
    ASSERT_EQ(workspace, size - QSize(0, window_->menuBar()->height() + window_->statusBar()->height()));
    const int width = workspace.width() * 4 - 375;
    const int height = workspace.height() * 4;
    EXPECT_EQ(canvas_.Width(), width);
    EXPECT_EQ(canvas_.Height(), height);
    // The background lies under the whole control, and under the whole grid area.
    EXPECT_EQ(describe("sizing_grid.x sizing_grid.y sizing_grid.width sizing_grid.height"),
              "0\n0\n" + std::to_string(std::max(width, designer_->grid_width())) + "\n" +
                  std::to_string(std::max(height, designer_->grid_height())));
    EXPECT_EQ(window_->canvasView()->geometry(), QRect(94, 0, workspace.width() - 94, workspace.height()));
  }
  // Sizing the background is no edit of the drawing.
  EXPECT_FALSE(designer_->modified());
}

TEST_F(MainWindowTest, ShowGridButtonShowsAndHidesTheGridLines) {
  QTest::mouseClick(button("cb_6"), Qt::LeftButton);
  EXPECT_EQ(countObjects("grid_line"), 75);
  EXPECT_TRUE(designer_->grid_shown());
  EXPECT_FALSE(designer_->modified()) << "showing the grid is no change of the drawing";

  window_->grab().save(QStringLiteral(FLOW_BINARY_DIR "/main_window_grid.png"));

  QTest::mouseClick(button("cb_6"), Qt::LeftButton);
  EXPECT_EQ(countObjects("grid_line"), 0);
  EXPECT_FALSE(designer_->grid_shown());
}

TEST_F(MainWindowTest, ExitClosesAnUnmodifiedWindow) {
  QTest::mouseClick(button("cb_10"), Qt::LeftButton);
  EXPECT_FALSE(window_->isVisible());
}

TEST_F(MainWindowTest, ExitAsksFirstWhenModifiedAndCancelKeepsTheWindow) {
  designer_->wf_set_modified(true);
  QString asked;
  whenModal([&](QWidget* widget) {
    auto* box = qobject_cast<QMessageBox*>(widget);
    ASSERT_NE(box, nullptr);
    asked = box->text();
    QTest::mouseClick(box->button(QMessageBox::Cancel), Qt::LeftButton);
  });
  QTest::mouseClick(button("cb_10"), Qt::LeftButton);
  EXPECT_EQ(asked, QStringLiteral("当前窗口已有修改, 是否需要保存? "));
  EXPECT_TRUE(window_->isVisible());

  whenModal([](QWidget* widget) {
    QTest::mouseClick(qobject_cast<QMessageBox*>(widget)->button(QMessageBox::No), Qt::LeftButton);
  });
  window_->close();  // the title bar's close takes the same question
  EXPECT_FALSE(window_->isVisible());
}

TEST_F(MainWindowTest, ClickOnTheCanvasWithTheTaskToolCreatesAnEllipse) {
  QTest::mouseClick(button("cb_1"), Qt::LeftButton);  // arms the tool inside the click
  EXPECT_EQ(designer_->tool_state(), "oval_t");
  QWidget* viewport = window_->canvasView()->viewport();
  QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, QPoint(200, 150));
  QCoreApplication::processEvents();  // the handles follow by a posted call
  EXPECT_NE(canvas_.Find("oval_1"), nullptr);
  EXPECT_NE(canvas_.Find("oval_1_text"), nullptr);
  EXPECT_EQ(designer_->tool_state(), "");
}

TEST_F(MainWindowTest, PostingToolButtonsArmAfterTheClick) {
  bool armedDuringClick = true;
  QObject::connect(button("cb_3"), &QPushButton::clicked, window_.get(),
                   [&] { armedDuringClick = designer_->tool_state() == "rr_t"; });
  QTest::mouseClick(button("cb_3"), Qt::LeftButton);
  EXPECT_FALSE(armedDuringClick);
  QCoreApplication::processEvents();
  EXPECT_EQ(designer_->tool_state(), "rr_t");
}

TEST_F(MainWindowTest, ParseButtonFillsAndShowsTheFlowDataGrid) {
  designer_->wf_create_oval_block(800, 600, 530, 270, "2");
  designer_->wf_create_r_block(1600, 600, 517, 244, "2");
  std::string start = "oval_1", end = "r_1";
  designer_->wf_draw_line(start, end, 0, 0, 0);
  QCoreApplication::processEvents();

  QTest::mouseClick(button("cb_12"), Qt::LeftButton);
  FlowDataGrid* grid = window_->flowDataGrid();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(grid));
  EXPECT_EQ(grid->windowTitle(), QStringLiteral("解析流程图为数据"));
  EXPECT_EQ(grid->size(), QSize(751, 279));
  EXPECT_TRUE(grid->windowFlags() & Qt::WindowMinMaxButtonsHint);

  QCoreApplication::processEvents();
  const QAbstractItemModel* model = grid->view()->model();
  QStringList headers;
  for (int c = 0; c < model->columnCount(); ++c)
    headers << model->headerData(c, Qt::Horizontal).toString();
  // Every title is Chinese: the layout's "TAG值" and "Chk" are shown as 描述 and 标记.
  EXPECT_EQ(headers, (QStringList{"对象名", "显示文本", "描述", "上级对象", "下级对象",
                                  "流程级别", "属性", "标记", "泳道"}));
  EXPECT_EQ(grid->view()->horizontalHeader()->font().family(), QStringLiteral("宋体"));
  ASSERT_EQ(model->rowCount(), 2);
  // Sorted by level: the start node (level ,1,) before the end node (,2,).
  EXPECT_EQ(model->index(0, 0).data().toString(), QStringLiteral("oval_1"));
  EXPECT_EQ(model->index(0, 4).data().toString(), QStringLiteral(",r_1,"));
  EXPECT_EQ(model->index(0, 6).data().toString(), QStringLiteral("开始节点"));
  EXPECT_EQ(model->index(1, 0).data().toString(), QStringLiteral("r_1"));
  EXPECT_EQ(model->index(1, 3).data().toString(), QStringLiteral(",oval_1,"));
  EXPECT_EQ(model->index(1, 6).data().toString(), QStringLiteral("结束节点"));
  grid->grab().save(QStringLiteral(FLOW_BINARY_DIR "/flowdata_grid.png"));

  // Closing the grid window hides the control; the button shows it again.
  grid->close();
  EXPECT_FALSE(designer_->dw_1().visible());
  QTest::mouseClick(button("cb_12"), Qt::LeftButton);
  EXPECT_TRUE(grid->isVisible());
}

TEST_F(MainWindowTest, SaveNewFlowAndOpenGoThroughTheFileDialogs) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const testing::InFolder inDir(dir.path());
  designer_->wf_create_oval_block(800, 600, 530, 270, "2");
  ASSERT_TRUE(designer_->modified());

  FileDialogSeen seen;
  answerFileDialog(QStringLiteral("流程"), &seen);
  QTest::mouseClick(button("cb_5"), Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !designer_->modified(); }, 5000));
  EXPECT_EQ(seen.title, QStringLiteral("保存文件"));
  EXPECT_TRUE(QFileInfo::exists(QDir(dir.path()).filePath(QStringLiteral("流程.PSR"))));
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);  // the busy pointer is gone again
  EXPECT_TRUE(window_->updatesEnabled());

  QTest::mouseClick(button("cb_13"), Qt::LeftButton);  // unmodified: no question
  EXPECT_EQ(canvas_.Find("oval_1"), nullptr);

  answerFileDialog(QStringLiteral("流程.PSR"), &seen);
  QTest::mouseClick(button("cb_9"), Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([&] { return canvas_.Find("oval_1") != nullptr; }, 5000));
  EXPECT_EQ(seen.title, QStringLiteral("选择文件"));
  EXPECT_NE(canvas_.Find("oval_1_text"), nullptr);
  EXPECT_EQ(QDir::currentPath(), QDir(dir.path()).absolutePath());
}

TEST(FlowDataModelTest, FollowsTheRowSetAndShowsNodeKindsThroughTheCodeTable) {
  testApplication();
  engine::RowSet rows;
  ASSERT_EQ(rows.SetDataObject("d_flow_design_flowdata"), "");
  FlowDataModel model(rows);
  EXPECT_EQ(model.columnCount(), 9);
  EXPECT_EQ(model.rowCount(), 0);

  const std::pair<long, const char*> codes[] = {
      {1, "开始节点"}, {2, "中间节点"}, {3, "结束节点"}, {9, "独立对象"}};
  for (const auto& [code, text] : codes) {
    const long row = rows.InsertRow(0);
    rows.SetItem(row, "obj_name", "r_" + std::to_string(row));
    rows.SetItem(row, "flow_prop", code);
  }
  // Changes are taken in once control is back in the event loop.
  EXPECT_EQ(model.rowCount(), 0);
  QCoreApplication::processEvents();
  ASSERT_EQ(model.rowCount(), 4);
  const int prop = rows.ColumnIndex("flow_prop") - 1;
  for (int r = 0; r < 4; ++r)
    EXPECT_EQ(model.index(r, prop).data().toString(), QString::fromUtf8(codes[r].second));
  EXPECT_EQ(model.index(3, 0).data().toString(), QStringLiteral("r_4"));
  // A null item shows as nothing, not as an empty text or a zero.
  EXPECT_FALSE(model.index(0, rows.ColumnIndex("obj_preobj") - 1).data().isValid());

  rows.Reset();
  QCoreApplication::processEvents();
  EXPECT_EQ(model.rowCount(), 0);
}

}  // namespace
}  // namespace flow::ui
