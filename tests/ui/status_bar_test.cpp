// The status bar of the real window: what it says of the selected object, the pointer and the
// drawing after clicks, moves and keys; the zoom it shows and the zoom typed into it; and the
// note of the last thing done.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>

#include "core/flow_model.h"
#include "tests/ui/user_session.h"
#include "ui/canvas_view.h"
#include "ui/drawing_counts.h"
#include "ui/status_bar.h"
#include "ui/view_selection.h"
#include "ui/zoom_field.h"

namespace flow::ui {
namespace {

class StatusBar : public testing::KeyboardSession {
 protected:
  QString field(const char* name) const {
    auto* label = window_->statusBar()->findChild<QLabel*>(QString::fromUtf8(name));
    flow::testing::require(label != nullptr, std::string("no status field ") + name);
    return label->isVisible() ? label->text() : QString();
  }
  QComboBox* zoomField() const {
    auto* zoom = window_->statusBar()->findChild<QComboBox*>(QStringLiteral("status_zoom"));
    flow::testing::require(zoom != nullptr, "no zoom field");
    return zoom;
  }
  // A scale typed into the zoom field after a click on it, confirmed with Enter.
  void typeZoom(const QString& text) {
    QLineEdit* edit = zoomField()->lineEdit();
    QTest::mouseClick(edit, Qt::LeftButton);
    edit->selectAll();
    // Full-width characters come from an input method, as one committed string.
    bool ascii = true;
    for (QChar c : text) ascii = ascii && c.unicode() < 128;
    if (ascii)
      QTest::keyClicks(edit, text);
    else
      testing::typeText(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
    settle();
  }
  void movePointerTo(QPoint pixel) {
    QTest::mouseMove(window_->canvasView()->viewport(), pixel);
    settle();
  }

  // An ellipse 审批 at 500,400 (500 x 300 units: 125, 100 and 125 x 75 pixels), a rectangle
  // 归档 at 2000,400 and a connector between them.
  void drawTwoBlocksAndAConnector() {
    designer_->wf_create_oval_block(750, 550, 500, 300, "2");
    designer_->wf_create_r_block(2250, 550, 500, 300, "2");
    ASSERT_EQ(canvas_.Modify("oval_1_text.text='审批' r_1_text.text='归档'"), "");
    press("新建流向");
    clickCanvas(520, 550);
    clickCanvas(2020, 550);
    ASSERT_TRUE(exists("line_1"));
    clickCanvas(3000, 3000);  // nothing selected
  }
};

TEST_F(StatusBar, TheSelectedObjectIsNamedWithItsKindPlaceAndSize) {
  drawTwoBlocksAndAConnector();
  if (HasFatalFailure()) return;
  EXPECT_EQ(field("status_selection"), QString());

  clickCanvas(520, 550);  // the ellipse, beside its caption
  EXPECT_EQ(field("status_selection"),
            QStringLiteral("任务「审批」 oval_1 · 位置 125, 100 · 大小 125 × 75"));

  clickCanvas(750, 550);  // its caption stands for it
  EXPECT_TRUE(field("status_selection").startsWith(QStringLiteral("任务「审批」 oval_1 ·")));

  // Moved with a key, the block's new place shows.
  key("Right");
  EXPECT_TRUE(field("status_selection").contains(QStringLiteral("位置 150, 100")))
      << field("status_selection").toStdString();

  const engine::Object& leg = object("line_1");
  clickCanvas((leg.x1 + leg.x2) / 2, (leg.y1 + leg.y2) / 2);
  ASSERT_EQ(designer_->selected_object().rfind("line_1", 0), 0u) << designer_->selected_object();
  EXPECT_TRUE(field("status_selection").startsWith(QStringLiteral("流向「审批 → 归档」 line_1 · 位置 ")))
      << field("status_selection").toStdString();

  key("Esc");
  EXPECT_EQ(field("status_selection"), QString());
}

TEST_F(StatusBar, ThePointersPlaceOnTheDrawingFollowsScrollAndZoom) {
  movePointerTo(QPoint(50, 40));
  EXPECT_EQ(field("status_pointer"), QStringLiteral("指针 50, 40"));
  key("Ctrl+0");
  window_->canvasView()->zoomAt(2.0f, QPoint(0, 0));
  movePointerTo(QPoint(60, 30));
  EXPECT_EQ(field("status_pointer"), QStringLiteral("指针 30, 15"));
}

TEST_F(StatusBar, TheCountsFollowEveryEditUndoAndANewDrawing) {
  EXPECT_EQ(field("status_counts"), QStringLiteral("0 个块 · 0 条流向"));
  drawTwoBlocksAndAConnector();
  if (HasFatalFailure()) return;
  press("新建文本");
  clickCanvas(1500, 2000);
  EXPECT_EQ(field("status_counts"), QStringLiteral("2 个块 · 1 条流向 · 1 个文本"));
  key("Ctrl+Z");  // the text block goes
  key("Ctrl+Z");  // and the connector
  EXPECT_EQ(field("status_counts"), QStringLiteral("2 个块 · 0 条流向"));
  key("Ctrl+Y");
  EXPECT_EQ(field("status_counts"), QStringLiteral("2 个块 · 1 条流向"));
  clickCanvas(520, 550);
  key("Del");  // the block with its connector
  EXPECT_EQ(field("status_counts"), QStringLiteral("1 个块 · 0 条流向"));
  designer_->wf_set_modified(false);
  press("新建流程");
  EXPECT_EQ(field("status_counts"), QStringLiteral("0 个块 · 0 条流向"));
}

TEST_F(StatusBar, KeptCountsAgreeWithACountOfTheWholeDrawing) {
  // Every way objects come and go: created, destroyed, undone, redone, a drawing opened.
  const DrawingCounts counts(canvas_, nullptr);
  auto agree = [&](const char* after) {
    SCOPED_TRACE(after);
    EXPECT_EQ(counts.tally(), countDrawing(canvas_));
  };
  drawTwoBlocksAndAConnector();
  if (HasFatalFailure()) return;
  agree("drawing");
  EXPECT_EQ(counts.tally().blocks, 2);
  EXPECT_EQ(counts.tally().connectors, 1);
  key("Ctrl+Z");
  agree("undo");
  key("Ctrl+Y");
  agree("redo");
  QTemporaryDir folder;
  const std::string path = folder.filePath(QStringLiteral("数.PSR")).toStdString();
  ASSERT_EQ(canvas_.SaveAs(path), "");
  designer_->wf_set_modified(false);
  press("新建流程");
  agree("new drawing");
  designer_->ue_open_file(path);
  agree("opened");
  EXPECT_EQ(counts.tally().blocks, 2);
}

TEST_F(StatusBar, TheZoomShowsEveryChangeAndTakesATypedScale) {
  EXPECT_EQ(zoomField()->currentText(), QStringLiteral("100%"));
  key("Ctrl+=");
  EXPECT_EQ(zoomField()->currentText(), QStringLiteral("125%"));

  struct Case {
    const char* typed;
    float zoom;  // the view's scale after it
    const char* shown;
  };
  const Case cases[] = {
      {"150", 1.5f, "150%"},   {"75%", 0.75f, "75%"},   {" 200 ％", 2.0f, "200%"},
      {"1000", 4.0f, "400%"},  {"5", 0.1f, "10%"},      {"87.5", 0.875f, "87.5%"},
      {"abc", 0.875f, "87.5%"}, {"-50", 0.875f, "87.5%"}, {"", 0.875f, "87.5%"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    typeZoom(QString::fromUtf8(c.typed));
    EXPECT_FLOAT_EQ(window_->canvasView()->zoom(), c.zoom);
    EXPECT_EQ(zoomField()->currentText(), QString::fromUtf8(c.shown));
  }
  // A step chosen from the list.
  zoomField()->setCurrentIndex(zoomField()->findText(QStringLiteral("300%")));
  emit zoomField()->textActivated(QStringLiteral("300%"));
  EXPECT_FLOAT_EQ(window_->canvasView()->zoom(), 3.0f);
}

TEST_F(StatusBar, KeysTypedIntoTheZoomFieldStayThere) {
  designer_->wf_create_oval_block(750, 550, 500, 300, "2");
  clickCanvas(520, 550);
  ASSERT_EQ(designer_->selected_object(), "oval_1");
  // Enter applies the scale instead of opening the property dialog; the arrows move the
  // cursor instead of the block.
  typeZoom(QStringLiteral("150"));
  QLineEdit* edit = zoomField()->lineEdit();
  QTest::keyClick(edit, Qt::Key_Left);
  QTest::keyClick(edit, Qt::Key_Right);
  settle();
  EXPECT_FLOAT_EQ(window_->canvasView()->zoom(), 1.5f);
  EXPECT_EQ(object("oval_1").x, 500);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  // Esc gives the typing up and goes back to the canvas.
  QTest::mouseClick(edit, Qt::LeftButton);
  QTest::keyClicks(edit, QStringLiteral("9"));
  QTest::keyClick(edit, Qt::Key_Escape);
  EXPECT_EQ(zoomField()->currentText(), QStringLiteral("150%"));
  EXPECT_EQ(designer_->selected_object(), "oval_1") << "the Esc was the field's";
  EXPECT_TRUE(window_->canvasView()->hasFocus());
}

TEST_F(StatusBar, AfterATypedZoomTheKeysActOnTheDrawingAgain) {
  designer_->wf_create_oval_block(750, 550, 500, 300, "2");
  clickCanvas(520, 550);
  typeZoom(QStringLiteral("150"));
  EXPECT_TRUE(window_->canvasView()->hasFocus());
  key("Del");
  EXPECT_FALSE(exists("oval_1")) << "Delete deleted the selected block";
}

TEST_F(StatusBar, TheLastThingDoneIsNoted) {
  QTemporaryDir folder;
  designer_->wf_create_oval_block(750, 550, 500, 300, "2");
  const QString path = folder.filePath(QStringLiteral("记录.PSR"));
  testing::answerFileDialog(path);
  press("保存");
  EXPECT_TRUE(field("status_message").startsWith(QStringLiteral("已保存 记录.PSR（")))
      << field("status_message").toStdString();

  designer_->wf_set_modified(false);
  press("新建流程");
  designer_->ue_open_file(path.toStdString());
  EXPECT_TRUE(field("status_message").startsWith(QStringLiteral("已打开 记录.PSR（")));

  // A picture (written by the window) and a model (written by the designer).
  for (const char* exported : {"记录.png", "记录.bpmn"}) {
    SCOPED_TRACE(exported);
    const QString file = folder.filePath(QString::fromUtf8(exported));
    testing::answerFileDialog(file);
    key(file.endsWith(QStringLiteral(".bpmn")) ? "Ctrl+Shift+E" : "Ctrl+E");
    ASSERT_TRUE(QFileInfo::exists(file));
    EXPECT_TRUE(field("status_message").startsWith(QStringLiteral("已导出 %1（").arg(exported)))
        << field("status_message").toStdString();
  }

  // A failed save is no note: the last one stays. The target lies under a regular file, so
  // no folder can ever be made there.
  const QString blocker = folder.filePath(QStringLiteral("挡路.txt"));
  {
    QFile file(blocker);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("keep me");
  }
  designer_->wf_create_oval_block(750, 550, 500, 300, "2");
  testing::answerFileDialog(blocker + QStringLiteral("/里面.PSR"));
  QString told;
  testing::answerMessageBox(QMessageBox::Ok, &told);
  key("Ctrl+Shift+S");
  EXPECT_TRUE(told.contains(QStringLiteral("保存文件失败"))) << told.toStdString();
  EXPECT_TRUE(field("status_message").startsWith(QStringLiteral("已导出 记录.bpmn（")))
      << field("status_message").toStdString();

  // A recovered drawing says so.
  const std::string copy = folder.filePath(QStringLiteral("copy.PSR")).toStdString();
  ASSERT_EQ(canvas_.SaveAs(copy), "");
  ASSERT_EQ(designer_->document().open_recovered(copy, path.toStdString()), "");
  EXPECT_TRUE(field("status_message").startsWith(QStringLiteral("已恢复未保存的流程 记录.PSR（")));
}

TEST(StatusText, ASelectionIsDescribedByItsKind) {
  engine::Canvas canvas;
  canvas.SetDataObject("d_flow_design_draw");
  canvas.InsertRow(0);
  ASSERT_EQ(canvas.Modify(
                "create roundrectangle(band=detail x='400' y='800' width='1000' height='404' name=rr_2) "
                "create text(band=detail x='400' y='800' width='1000' height='404' name=rr_2_text "
                "text='一个很长很长很长的过程名称超过了十六个字') "
                "create bitmap(band=detail x='-400' y='-8' width='40' height='40' name=p_1 filename='x.png') "
                "create text(band=detail x='0' y='0' width='300' height='100' name=text_4 text='备注~r~n第二行')"),
            "");
  const FlowModel model(canvas);
  struct Case {
    std::vector<std::string> selected;  // blocks by name, connectors as line_<n>
    const char* text;
  };
  const Case cases[] = {
      {{"rr_2"}, "过程「一个很长很长很长的过程名称超过了…」 rr_2 · 位置 100, 200 · 大小 250 × 101"},
      {{"p_1"}, "图片 p_1 · 位置 -100, -2 · 大小 10 × 10"},
      {{"text_4"}, "文本「备注」 text_4 · 位置 0, 0 · 大小 75 × 25"},
      {{"oval_9"}, ""},  // gone meanwhile
      {{"line_7"}, ""},
      {{}, ""},
      {{"rr_2", "text_4"}, "已选中 2 个对象"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    SelectedItems items;
    for (const std::string& name : c.selected) {
      if (const EdgeId edge = FlowModel::edge_of_segment(name))
        items.edges.push_back(edge);
      else
        items.nodes.push_back(model.node_named(name));
    }
    EXPECT_EQ(selectionText(model, items), QString::fromUtf8(c.text));
  }
}

}  // namespace
}  // namespace flow::ui
