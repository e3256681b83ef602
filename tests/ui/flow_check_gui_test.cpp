// The flow check and the BPMN export in the real window: 解析数据 lists the findings under
// the flow-data grid, a double click on a finding selects its object on the canvas and
// scrolls it into view, and Ctrl+Shift+E exports the drawing through the 导出 dialog.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include "core/quoting.h"
#include "tests/ui/window_fixture.h"
#include "ui/canvas_view.h"
#include "ui/flow_check_list.h"
#include "ui/flowdata_grid.h"

namespace flow::ui {
namespace {

using testing::whenModal;

class FlowCheckWindowTest : public testing::WindowTest {
 protected:
  void click(const char* button) {
    QTest::mouseClick(window_->findChild<QPushButton*>(QString::fromUtf8(button)), Qt::LeftButton);
  }
  // A named block of the drawing, made as the designer makes it.
  std::string rectangle(int x, int y, const std::string& name) {
    designer_->wf_create_r_block(x, y, 517, 244, "2");
    const std::string block = designer_->placing().last_block(NodeKind::Rectangle);
    EXPECT_EQ(canvas_.Modify(block + "_text.text=" + quote_value(name)), "");
    return block;
  }
  void join(std::string start, std::string end) { designer_->wf_draw_line(start, end, 0, 0, 0); }

  FlowCheckList* checkList() const { return window_->flowDataGrid()->checkList(); }

  // The part of the canvas's viewport that the flow-data window lies over (viewport pixels).
  QRect coveredByTheFlowDataWindow() const {
    const QWidget* port = window_->canvasView()->viewport();
    const QRect frame = window_->flowDataGrid()->frameGeometry();
    return QRect(port->mapFromGlobal(frame.topLeft()), frame.size()).intersected(port->rect());
  }
  // Where `name` shows in the viewport (pixels), at the view's scroll position.
  QRect shownAt(const std::string& name) const {
    const engine::Object* object = canvas_.Find(name);
    if (!object) return {};
    const CanvasView* view = window_->canvasView();
    const QPoint scrolled(view->horizontalScrollBar()->value(), view->verticalScrollBar()->value());
    return QRect(object->x / kUnitsPerPixel, object->y / kUnitsPerPixel,
                 object->width / kUnitsPerPixel, object->height / kUnitsPerPixel)
        .translated(-scrolled);
  }
  void doubleClickFinding(int row) {
    QListWidget* list = checkList()->list();
    const QRect line = list->visualItemRect(list->item(row));
    testing::doubleClick(list->viewport(), line.center());
    QCoreApplication::processEvents();  // the posted handles
  }

  // Two named rectangles, the first joined to the second; answers the file to export to.
  QString joinedPairAndTarget(const std::string& first, const std::string& second,
                              const QString& file) {
    const std::string start = rectangle(800, 600, first);
    join(start, rectangle(1800, 600, second));
    return QDir(dir_.path()).filePath(file);
  }
  // What `path` holds once it has been written (empty when it never appears).
  static QString writtenText(const QString& path) {
    if (!QTest::qWaitFor([&] { return QFile::exists(path); }, 5000)) return {};
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
  }

  QTemporaryDir dir_;
};

TEST_F(FlowCheckWindowTest, ParsingListsTheFindingsAndADoubleClickShowsTheirObject) {
  const std::string first = rectangle(800, 600, "申请");
  const std::string second = rectangle(1800, 600, "审批");
  join(first, second);
  // Far outside the visible part of the canvas, and joined to nothing.
  const std::string stray = rectangle(14000, 11000, "归档");
  QCoreApplication::processEvents();

  click("cb_12");
  ASSERT_TRUE(window_->flowDataGrid()->isVisible());
  EXPECT_EQ(checkList()->heading()->text(), QStringLiteral("流程检查：1 个问题"));
  QListWidget* list = checkList()->list();
  ASSERT_EQ(list->count(), 1);
  EXPECT_TRUE(list->item(0)->text().contains(QString::fromStdString(stray))) << list->item(0)->text().toStdString();
  EXPECT_TRUE(list->item(0)->text().contains(QStringLiteral("归档")));
  window_->flowDataGrid()->grab().save(QStringLiteral(FLOW_BINARY_DIR "/flow_check_list.png"));

  CanvasView* view = window_->canvasView();
  ASSERT_EQ(view->horizontalScrollBar()->value(), 0);
  const bool modified = designer_->modified();
  const QRect line = list->visualItemRect(list->item(0));
  testing::doubleClick(list->viewport(), line.center());
  QCoreApplication::processEvents();  // the posted handles

  EXPECT_EQ(designer_->selected_object(), stray);
  // The highlight and the handles of a selection.
  EXPECT_TRUE(designer_->selection().highlighted(designer_->model().node_named(stray)));
  EXPECT_TRUE(designer_->selection().handle_frame());
  EXPECT_EQ(designer_->modified(), modified);
  // The block lies inside the visible part now.
  const QRect shown(view->horizontalScrollBar()->value() * kUnitsPerPixel,
                    view->verticalScrollBar()->value() * kUnitsPerPixel,
                    view->viewport()->width() * kUnitsPerPixel,
                    view->viewport()->height() * kUnitsPerPixel);
  const engine::Object* block = canvas_.Find(stray);
  ASSERT_NE(block, nullptr);
  const QRect box(block->x, block->y, block->width, block->height);
  EXPECT_TRUE(shown.contains(box, true))
      << "shown " << shown.x() << "," << shown.y() << " " << shown.width() << "x" << shown.height()
      << ", block " << box.x() << "," << box.y() << " " << box.width() << "x" << box.height();

  // Once the block is joined, nothing is left to find.
  join(second, stray);
  click("cb_12");
  EXPECT_EQ(checkList()->heading()->text(), QStringLiteral("流程检查：没有发现问题"));
  EXPECT_EQ(list->count(), 0);
}

// A picture's file is looked for beside the drawing's file first: 解析数据 finds a picture
// missing only when it is neither there nor in the current folder.
TEST_F(FlowCheckWindowTest, ParsingFindsAPictureWhoseFileIsNeitherBesideTheDrawingNorHere) {
  ASSERT_TRUE(dir_.isValid());
  const QDir folder(dir_.path());
  ASSERT_TRUE(folder.mkpath(QStringLiteral("flows/work")));
  ASSERT_TRUE(folder.mkpath(QStringLiteral("elsewhere")));
  const QString seal = folder.filePath(QStringLiteral("flows/work/seal.png"));
  QImage green(64, 32, QImage::Format_RGB32);
  green.fill(QColor(20, 160, 60));
  ASSERT_TRUE(green.save(seal));
  {
    // The picture is chosen in the drawing's folder, which it is stored relative to.
    const testing::InFolder there(folder.filePath(QStringLiteral("flows")));
    const std::string start = rectangle(800, 600, "申请");
    testing::answerFileDialog(seal);
    designer_->wf_create_p_block(1800, 600, 517, 244, "2");
    const std::string picture = designer_->placing().last_block(NodeKind::Picture);
    ASSERT_EQ(canvas_.Describe(picture + ".filename"), "./work/seal.png");
    ASSERT_EQ(canvas_.Modify(picture + "_text.text=" + quote_value("印章")), "");
    join(start, picture);
    testing::answerFileDialog(folder.filePath(QStringLiteral("flows/印章.PSR")));
    designer_->ue_save();
    ASSERT_FALSE(designer_->modified()) << "the drawing was saved beside its picture";
  }
  const testing::InFolder started(folder.filePath(QStringLiteral("elsewhere")));

  click("cb_12");
  EXPECT_EQ(checkList()->heading()->text(), QStringLiteral("流程检查：没有发现问题"))
      << (checkList()->list()->count() ? checkList()->list()->item(0)->text().toStdString() : "");
  ASSERT_TRUE(QFile::remove(seal));
  click("cb_12");
  QListWidget* list = checkList()->list();
  ASSERT_EQ(list->count(), 1);
  const QString finding = list->item(0)->text();
  EXPECT_TRUE(finding.contains(QStringLiteral("./work/seal.png")) && finding.contains(QStringLiteral("找不到")))
      << finding.toStdString();
}

TEST_F(FlowCheckWindowTest, AChosenBlockUnderTheFlowDataWindowIsBroughtBesideIt) {
  join(rectangle(800, 600, "申请"), rectangle(1800, 600, "审批"));
  click("cb_12");
  const QRect covered = coveredByTheFlowDataWindow();
  ASSERT_GT(covered.height(), 150) << "the window lies over the middle of the view";
  // A block joined to nothing, in view but under the window.
  const QPoint middle = covered.center() * kUnitsPerPixel;
  const std::string hidden = rectangle(middle.x(), middle.y(), "归档");
  ASSERT_TRUE(shownAt(hidden).intersects(covered));
  click("cb_12");
  ASSERT_EQ(checkList()->list()->count(), 1);

  doubleClickFinding(0);
  EXPECT_EQ(designer_->selected_object(), hidden);
  const QRect shown = shownAt(hidden);
  EXPECT_FALSE(shown.intersects(covered))
      << "block at " << shown.x() << "," << shown.y() << ", window over " << covered.x() << ","
      << covered.y() << " " << covered.width() << "x" << covered.height();
  EXPECT_TRUE(window_->canvasView()->viewport()->rect().contains(shown));
}

TEST_F(FlowCheckWindowTest, CtrlShiftEOpensTheExportDialogWithBpmnChosen) {
  ASSERT_TRUE(dir_.isValid());
  const QString target = joinedPairAndTarget("申请", "审批", QStringLiteral("审批流程"));
  QString title, type, offered;
  whenModal([&](QWidget* widget) {
    auto* dialog = qobject_cast<QFileDialog*>(widget);
    ASSERT_NE(dialog, nullptr);
    title = dialog->windowTitle();
    type = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"))->currentText();
    auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    offered = edit->text();
    edit->setText(target);
    QMetaObject::invokeMethod(dialog, "accept");
  });
  ASSERT_TRUE(testing::giveKeyboardTo(window_.get()));
  QTest::keyClick(window_.get(), Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier);
  const QString xml = writtenText(target + QStringLiteral(".bpmn"));
  // The dialog of 导出, as its button opens it, but with the BPMN type and extension.
  EXPECT_EQ(title, QStringLiteral("导出"));
  EXPECT_EQ(type, QStringLiteral("BPMN 2.0 模型 (*.bpmn)"));
  EXPECT_EQ(offered, QStringLiteral("流程图.bpmn"));
  EXPECT_TRUE(xml.startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>")));
  EXPECT_TRUE(xml.contains(QStringLiteral("name=\"审批流程\"")));  // the new drawing's process
  EXPECT_TRUE(xml.contains(QStringLiteral("<bpmn:sequenceFlow id=\"Flow_line_1\"")));
}

TEST_F(FlowCheckWindowTest, TheExportDialogOffersBpmnBesideThePictures) {
  ASSERT_TRUE(dir_.isValid());
  const QString target = joinedPairAndTarget("填单", "复核", QStringLiteral("报销"));
  bool offered = false;
  whenModal([&](QWidget* widget) {
    auto* dialog = qobject_cast<QFileDialog*>(widget);
    ASSERT_NE(dialog, nullptr);
    // The type chosen with the arrow keys, as a person does; the name without an extension.
    auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_TRUE(types && edit);
    types->setFocus();
    for (int i = 0; i < types->count() && !types->currentText().contains(QStringLiteral("BPMN")); ++i)
      QTest::keyClick(types, Qt::Key_Down);
    offered = types->currentText() == QStringLiteral("BPMN 2.0 模型 (*.bpmn)");
    edit->setText(target);
    QTest::keyClick(edit, Qt::Key_Return);
  });
  click("cb_16");
  EXPECT_TRUE(offered);
  const QString xml = writtenText(target + QStringLiteral(".bpmn"));
  EXPECT_TRUE(xml.contains(QStringLiteral("<bpmn:userTask id=\"Activity_r_1\" name=\"填单\">")));
  EXPECT_FALSE(QFile::exists(target + QStringLiteral(".png")));
}

}  // namespace
}  // namespace flow::ui
