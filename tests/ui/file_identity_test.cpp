// The drawing's file as the window shows it: the title through open, edit, save and new flow;
// file dialogs that start where the drawing is and offer its name; dropped files; BPMN models
// opened with 打开 and by a drop; the recent files on a right click of 打开; the window's icon
// and its fit on a small screen.

#include <gtest/gtest.h>

#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <QWindow>
#include <memory>

#include "documents/drawing_locks.h"
#include "tests/support/saved_text.h"
#include "tests/ui/user_session.h"
#include "ui/file_history.h"
#include "ui/window_fit.h"

namespace flow::ui {
namespace {

using testing::answerFileDialog;
using testing::answerMessageBox;
using testing::FileDialogSeen;
using testing::whenModal;
using testing::whenPopup;

// A drawing file with one ellipse, oval_7.
void writeOneEllipse(const std::string& path) {
  flow::testing::write_drawing(path, "create ellipse(band=detail x='100' y='100' width='500' "
                                     "height='300' name=oval_7 visible='1')");
}

class FileIdentity : public testing::KeyboardSession {
 protected:
  void SetUp() override {
    FileHistory().clear();
    ASSERT_TRUE(dir_.isValid());
    KeyboardSession::SetUp();
  }

  QString title() const { return window_->windowHandle()->title(); }
  QString file(const char* name) const { return QDir(dir_.path()).filePath(QString::fromUtf8(name)); }

  // A drawing file with one ellipse.
  QString drawingFile(const char* name) {
    const QString path = file(name);
    writeOneEllipse(path.toStdString());
    return path;
  }

  // A BPMN model of 申请 → 审批 with a pool the drawing does not show, as `name`.
  QString modelFile(const char* name) {
    QFile model(file(name));
    EXPECT_TRUE(model.open(QIODevice::WriteOnly));
    model.write(R"(<bpmn:definitions xmlns:bpmn="http://www.omg.org/spec/BPMN/20100524/MODEL"
        xmlns:bpmndi="http://www.omg.org/spec/BPMN/20100524/DI" xmlns:dc="http://www.omg.org/spec/DD/20100524/DC">
      <bpmn:collaboration id="C"><bpmn:participant id="One" name="客户" processRef="P"/>
        <bpmn:participant id="Two" name="供应商"/></bpmn:collaboration>
      <bpmn:process id="P"><bpmn:task id="A" name="申请"/><bpmn:userTask id="B" name="审批"/>
        <bpmn:sequenceFlow id="F" sourceRef="A" targetRef="B"/></bpmn:process>
      <bpmndi:BPMNDiagram id="D"><bpmndi:BPMNPlane id="DP" bpmnElement="C">
        <bpmndi:BPMNShape id="A_di" bpmnElement="A"><dc:Bounds x="100" y="100" width="100" height="80"/></bpmndi:BPMNShape>
        <bpmndi:BPMNShape id="B_di" bpmnElement="B"><dc:Bounds x="300" y="100" width="100" height="80"/></bpmndi:BPMNShape>
      </bpmndi:BPMNPlane></bpmndi:BPMNDiagram></bpmn:definitions>)");
    return model.fileName();
  }
  // The drawing holds the model's two blocks, where its diagram puts them, joined.
  void expectTheModelsDrawing() {
    ASSERT_TRUE(exists("oval_1") && exists("r_1"));
    EXPECT_EQ(canvas_.Describe("oval_1_text.text"), "申请");
    EXPECT_EQ(canvas_.Describe("r_1_text.text"), "审批");
    EXPECT_EQ(canvas_.Describe("r_1.x"), "1200");
    EXPECT_EQ(canvas_.Describe("line_1.tag"), "oval_1|r_1@0");
  }

  // Answers OK to the message box that comes up, after any other modal window; `told` gets
  // its text.
  static void answerTheMessageBox(QString* told) {
    testing::whenShown([] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); },
                       [told](QWidget* widget) {
                         auto* box = static_cast<QMessageBox*>(widget);
                         *told = box->text();
                         QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
                       });
  }

  // Drags `urls` over the canvas and drops them, as the desktop's file manager does; answers
  // whether the window took the drag.
  bool drop(const QList<QUrl>& urls) {
    QMimeData data;
    data.setUrls(urls);
    QWidget* target = window_->canvasView()->viewport();
    const QPointF at(100, 100);
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    if (!enter.isAccepted()) return false;
    QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &dropped);
    settle();
    return dropped.isAccepted();
  }

  // Right-clicks 打开; `act` runs on the popup once it is up (the popup is closed afterwards
  // if `act` left it open).
  void rightClickOpen(std::function<void(QMenu*)> act) {
    whenPopup([act](QWidget* popup) {
      act(qobject_cast<QMenu*>(popup));
      if (popup->isVisible()) popup->close();
    });
    QPushButton* open = window_->button("cb_9");
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), open->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(open, &event);
    settle();
  }

  QTemporaryDir dir_;
};

TEST_F(FileIdentity, TitleFollowsOpenEditSaveAndNewFlow) {
  const QString sample = drawingFile("样例.PSR");
  EXPECT_EQ(title(), QStringLiteral("未命名 - 流程设计器"));

  answerFileDialog(sample);
  press("打开");
  EXPECT_EQ(title(), QStringLiteral("样例.PSR - 流程设计器"));

  press("新建任务");
  clickCanvas(1500, 1500);
  ASSERT_TRUE(exists("oval_8"));
  EXPECT_EQ(title(), QStringLiteral("*样例.PSR - 流程设计器"));

  answerFileDialog(file("改名"));
  press("保存");
  EXPECT_EQ(title(), QStringLiteral("改名.PSR - 流程设计器"));

  press("新建流程");
  EXPECT_EQ(title(), QStringLiteral("未命名 - 流程设计器"));
}

TEST_F(FileIdentity, SaveDialogStartsAtTheOwnFileAndOffersItsName) {
  const QString sample = drawingFile("样例.PSR");
  answerFileDialog(sample);
  press("打开");
  FileDialogSeen seen;
  answerFileDialog(QStringLiteral("样例二"), &seen);  // a new name: no question to replace
  press("保存");
  EXPECT_EQ(seen.directory, QDir(dir_.path()).absolutePath());
  EXPECT_EQ(seen.prefilled, QStringLiteral("样例.PSR"));

  // A new drawing offers no name, and its dialogs start in the folder last used, also after
  // the designer was started again.
  press("新建流程");
  window_.reset();
  window_ = std::make_unique<MainWindow>(*designer_, ws_);
  window_->show();
  seen = {};
  answerFileDialog(QStringLiteral("新"), &seen);
  press("保存");
  EXPECT_EQ(seen.directory, QDir(dir_.path()).absolutePath());
  EXPECT_EQ(seen.prefilled, QString());
  EXPECT_TRUE(QFile::exists(file("新.PSR")));
}

TEST_F(FileIdentity, ExportDialogStartsBesideTheDrawingAndOffersItsName) {
  ASSERT_NE(QDir::currentPath(), QDir(dir_.path()).absolutePath());
  answerFileDialog(drawingFile("样例.PSR"));
  press("打开");
  FileDialogSeen seen;
  answerFileDialog(QStringLiteral("样例图.png"), &seen);
  press("导出");
  EXPECT_EQ(seen.directory, QDir(dir_.path()).absolutePath());
  EXPECT_EQ(seen.prefilled, QStringLiteral("样例.png"));
  EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(file("样例图.png")); }, 5000));
}

TEST_F(FileIdentity, DroppedDrawingOpensAfterTheQuestionOfOpen) {
  const QString sample = drawingFile("拖入.psr");  // the extension in any case
  ASSERT_TRUE(drop({QUrl::fromLocalFile(sample)}));
  EXPECT_TRUE(exists("oval_7"));
  EXPECT_EQ(title(), QStringLiteral("拖入.psr - 流程设计器"));

  press("新建流程");
  designer_->wf_create_oval_block(800, 800, 500, 300, "2");
  ASSERT_TRUE(designer_->modified());
  QString asked;
  answerMessageBox(QMessageBox::Cancel, &asked);
  ASSERT_TRUE(drop({QUrl::fromLocalFile(sample)}));
  EXPECT_EQ(asked, QStringLiteral("当前流程已有修改, 是否需要保存? "));
  EXPECT_FALSE(exists("oval_7"));

  answerMessageBox(QMessageBox::No);
  ASSERT_TRUE(drop({QUrl::fromLocalFile(sample)}));
  EXPECT_TRUE(exists("oval_7"));
}

TEST_F(FileIdentity, AModelOpenedWithOpenIsShownUnderItsNameAndSavedAsADrawingFile) {
  const QString model = modelFile("订单.bpmn");
  QString told;
  answerTheMessageBox(&told);  // what the drawing does not show
  FileDialogSeen opening;
  answerFileDialog(model, &opening);
  press("打开");
  expectTheModelsDrawing();
  EXPECT_TRUE(opening.filters.join(' ').contains(QStringLiteral("*.bpmn")));
  EXPECT_TRUE(told.contains(QStringLiteral("供应商"))) << told.toStdString();
  EXPECT_EQ(title(), QStringLiteral("订单.bpmn - 流程设计器"));

  // Ctrl+S has no file to save to: it asks, offering a drawing file beside the model.
  FileDialogSeen saving;
  answerFileDialog(QStringLiteral("订单.PSR"), &saving);
  key("Ctrl+S");
  EXPECT_EQ(saving.title, QStringLiteral("保存文件"));
  EXPECT_EQ(saving.directory, QDir(dir_.path()).absolutePath());
  EXPECT_EQ(saving.prefilled, QStringLiteral("订单.PSR"));
  EXPECT_TRUE(QFile::exists(file("订单.PSR")));
  EXPECT_EQ(title(), QStringLiteral("订单.PSR - 流程设计器"));
}

TEST_F(FileIdentity, ADroppedModelOpensAsWithOpen) {
  for (const char* name : {"拖入.bpmn", "引擎.xml"}) {
    SCOPED_TRACE(name);
    press("新建流程");
    QString told;
    answerTheMessageBox(&told);
    ASSERT_TRUE(drop({QUrl::fromLocalFile(modelFile(name))}));
    EXPECT_TRUE(told.contains(QStringLiteral("供应商"))) << told.toStdString();
    expectTheModelsDrawing();
    EXPECT_EQ(title(), QString::fromUtf8(name) + QStringLiteral(" - 流程设计器"));
    EXPECT_FALSE(designer_->modified());
  }
  // It goes to the recent files, to be opened again from there.
  EXPECT_EQ(FileHistory().recentFiles().value(0), file("引擎.xml"));
}

TEST_F(FileIdentity, AnythingElseDroppedIsNotTaken) {
  QFile text(file("说明.txt"));
  ASSERT_TRUE(text.open(QIODevice::WriteOnly));
  text.write("FLOWDESIGN PSR 1\n");
  text.close();
  QFile settings(file("设置.xml"));  // XML, but no model
  ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
  settings.write("<?xml version=\"1.0\"?><settings/>");
  settings.close();
  const QList<QUrl> others[] = {{QUrl::fromLocalFile(text.fileName())},
                                {QUrl::fromLocalFile(settings.fileName())},
                                {QUrl(QStringLiteral("https://example.org/a.PSR"))},
                                {}};
  for (const QList<QUrl>& urls : others) EXPECT_FALSE(drop(urls));
  EXPECT_EQ(title(), QStringLiteral("未命名 - 流程设计器"));
  EXPECT_FALSE(designer_->modified());
}

TEST_F(FileIdentity, RightClickOnOpenListsTheRecentFilesNewestFirst) {
  QStringList opened;
  for (int i = 1; i <= 10; ++i) {
    const QString name = QStringLiteral("第%1.PSR").arg(i);
    opened.prepend(drawingFile(name.toUtf8().constData()));
    designer_->ue_open_file(opened.front().toStdString());
  }
  designer_->ue_open_file(opened[3].toStdString());  // opened again: back to the top

  QStringList shown;
  rightClickOpen([&](QMenu* menu) {
    for (QAction* action : menu->actions()) shown << action->data().toString();
  });
  ASSERT_EQ(shown.size(), FileHistory::kRecentFiles);
  EXPECT_EQ(shown[0], opened[3]);
  EXPECT_EQ(shown.mid(1, 3), opened.mid(0, 3));
  EXPECT_EQ(shown[4], opened[4]);
  EXPECT_TRUE(window_->button("cb_9")->toolTip().contains(QStringLiteral("最近")));

  // Choosing one opens it.
  press("新建流程");
  rightClickOpen([](QMenu* menu) { QTest::keyClick(menu, Qt::Key_3); });  // its number
  EXPECT_EQ(designer_->file_name(), opened[1].toStdString());
  EXPECT_TRUE(exists("oval_7"));
}

TEST_F(FileIdentity, ARecentFileThatIsGoneIsRemovedWithAMessage) {
  const QString kept = drawingFile("留下.PSR"), gone = drawingFile("删掉.PSR");
  designer_->ue_open_file(kept.toStdString());
  designer_->ue_open_file(gone.toStdString());
  press("新建流程");
  ASSERT_TRUE(QFile::remove(gone));

  QString told;
  answerMessageBox(QMessageBox::Ok, &told);
  rightClickOpen([](QMenu* menu) { QTest::keyClick(menu, Qt::Key_1); });  // the first
  EXPECT_TRUE(told.contains(QStringLiteral("删掉.PSR"))) << told.toStdString();
  EXPECT_EQ(FileHistory().recentFiles(), QStringList{kept});
  EXPECT_EQ(designer_->file_name(), "");

  FileHistory().clear();
  QStringList shown;
  rightClickOpen([&](QMenu* menu) {
    for (QAction* action : menu->actions()) shown << (action->isEnabled() ? "enabled" : "disabled");
  });
  EXPECT_EQ(shown, QStringList{"disabled"});  // an empty list says so
}

TEST_F(FileIdentity, WindowCarriesTheDesignersIcon) {
  const QIcon icon = window_->windowIcon();
  ASSERT_FALSE(icon.isNull());
  const QImage image = icon.pixmap(64, 64).toImage();
  ASSERT_FALSE(image.isNull());
  // A blue tile around the white flow: not an empty or a placeholder picture.
  const QColor corner = image.pixelColor(32, 4);
  EXPECT_GT(corner.blue(), corner.red() + 60);
}

TEST(WindowFit, KeepsWhatFitsAndShrinksAndMovesWhatDoesNot) {
  const QMargins frame(2, 30, 2, 2);
  struct Case {
    const char* label;
    QRect wanted, available, fitted;
  };
  const Case cases[] = {
      {"fits as it is", {4, 6, 720, 662}, {0, 0, 1920, 1080}, {4, 6, 720, 662}},
      {"below a top panel", {4, 6, 720, 662}, {0, 40, 1920, 1040}, {4, 40, 720, 662}},
      {"too high", {8, 12, 1440, 1324}, {0, 0, 1600, 1200}, {8, 0, 1440, 1168}},
      {"too wide and high", {8, 12, 1440, 1324}, {0, 0, 800, 600}, {0, 0, 796, 568}},
      {"off the right edge", {900, 100, 720, 662}, {0, 0, 1280, 1024}, {556, 100, 720, 662}},
      {"second screen", {4, 6, 720, 662}, {1920, 0, 1280, 1024}, {1920, 6, 720, 662}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const QRect fitted = fittedGeometry(c.wanted, frame, c.available);
    EXPECT_EQ(fitted, c.fitted);
    EXPECT_TRUE(c.available.contains(QRect(fitted.topLeft(), fitted.size().grownBy(frame))));
  }
}

TEST_F(FileIdentity, WindowIsFittedToTheScreensAvailableArea) {
  const QRect available = window_->screen()->availableGeometry();
  fitWindowToScreen(*window_);
  EXPECT_TRUE(available.contains(window_->frameGeometry())) << available.height();
  EXPECT_LE(window_->height(), available.height());
  EXPECT_EQ(window_->width(), std::min(720, available.width()));
}

// ---- the own file changed by someone else, or open in another designer ------------------------

using testing::clickMessageBoxButton;
using testing::MessageBoxSeen;

class SharedFile : public testing::KeyboardSession {
 protected:
  void SetUp() override {
    FileHistory().clear();
    ASSERT_TRUE(dir_.isValid());
    KeyboardSession::SetUp();
    if (HasFatalFailure()) return;
    designer_->document().use_drawing_locks(&locks_);
    path_ = QDir(dir_.path()).filePath(QStringLiteral("共享.PSR")).toStdString();
    writeOneEllipse(path_);
  }
  void TearDown() override {
    designer_->document().use_drawing_locks(nullptr);
    KeyboardSession::TearDown();
  }

  // Another program writes a drawing of its own into the file.
  void rewriteElsewhere() {
    engine::Canvas theirs;
    theirs.SetDataObject("d_flow_design_draw");
    theirs.InsertRow(0);
    flow::testing::require_accepted(theirs.Modify("create text(band=detail name=text_9 text='别人的')"),
                                    "their text");
    flow::testing::require(theirs.SaveAs(path_).empty(), "their save failed");
  }
  bool fileHolds(const char* name) {
    engine::Canvas saved;
    return saved.SetDataObject(path_).empty() && saved.Find(name) != nullptr;
  }

  std::string locks_folder() const {
    return QDir(dir_.path()).filePath(QStringLiteral("locks")).toStdString();
  }

  QTemporaryDir dir_;
  DrawingLocks locks_{locks_folder()};
  std::string path_;
};

TEST_F(SharedFile, CtrlSOverAFileAnotherProgramChangedAsksAndTheButtonsDoWhatTheySay) {
  testing::answerFileDialog(QString::fromStdString(path_));
  press("打开");
  ASSERT_EQ(designer_->file_name(), path_);
  press("新建任务");
  clickCanvas(1500, 1500);
  ASSERT_TRUE(exists("oval_8"));

  rewriteElsewhere();
  MessageBoxSeen seen;
  clickMessageBoxButton(QStringLiteral("取消"), &seen);
  key("Ctrl+S");
  ASSERT_TRUE(seen.text.startsWith(QStringLiteral("文件已被其他程序修改。"))) << seen.text.toStdString();
  EXPECT_TRUE(seen.text.contains(QString::fromStdString(path_)));
  seen.buttons.sort();
  QStringList expected{QStringLiteral("覆盖"), QStringLiteral("另存为..."), QStringLiteral("取消")};
  expected.sort();
  EXPECT_EQ(seen.buttons, expected);
  EXPECT_TRUE(fileHolds("text_9")) << "取消 leaves their drawing";
  EXPECT_TRUE(designer_->modified());

  seen = {};
  clickMessageBoxButton(QStringLiteral("覆盖"), &seen);
  key("Ctrl+S");
  ASSERT_FALSE(seen.text.isEmpty()) << "the question came again";
  EXPECT_TRUE(fileHolds("oval_8"));
  EXPECT_FALSE(designer_->modified());

  // Saved over, the file is this designer's again: the next Ctrl+S asks nothing.
  press("新建任务");
  clickCanvas(2500, 1500);
  key("Ctrl+S");
  EXPECT_TRUE(fileHolds("oval_9"));
  EXPECT_FALSE(designer_->modified());
}

TEST_F(SharedFile, OpeningAFileAnotherDesignerHasOpenSaysSoAndOpensItOnlyWhenAsked) {
  DrawingLocks other(locks_folder());
  ASSERT_TRUE(other.hold(path_));

  MessageBoxSeen seen;
  testing::answerFileDialog(QString::fromStdString(path_));
  clickMessageBoxButton(QStringLiteral("取消"), &seen);
  press("打开");
  ASSERT_TRUE(seen.text.startsWith(QStringLiteral("该文件已在另一个流程设计器中打开")))
      << seen.text.toStdString();
  EXPECT_TRUE(seen.buttons.contains(QStringLiteral("仍然打开")));
  EXPECT_FALSE(exists("oval_7"));
  EXPECT_TRUE(designer_->file_name().empty());

  seen = {};
  testing::answerFileDialog(QString::fromStdString(path_));
  clickMessageBoxButton(QStringLiteral("仍然打开"), &seen);
  press("打开");
  ASSERT_FALSE(seen.text.isEmpty());
  EXPECT_TRUE(exists("oval_7"));
  EXPECT_EQ(designer_->file_name(), path_);
}

}  // namespace
}  // namespace flow::ui
