// 导出 and 打印 on the real window: blocks placed with the real buttons and clicks, the real
// export dialog, the real print dialog printing to a PDF file, the print preview; the files
// read back with Qt's image reader and poppler's pdftotext.

#include <gtest/gtest.h>
#include <unistd.h>

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QTest>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/program_run.h"
#include "tests/support/saved_text.h"
#include "tests/support/test_folder.h"
#include "tests/ui/window_fixture.h"
#include "ui/canvas_view.h"

namespace flow::ui {
namespace {

namespace fs = std::filesystem;
using testing::typeText;
using testing::whenModal;
using testing::whenShown;

std::string pdfText(const fs::path& pdf) {
  std::string out;
  const std::string command = "pdftotext '" + pdf.string() + "' - 2>&1";
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
    ::pclose(pipe);
  }
  return out;
}

// The first page of `pdf` as poppler's pdftoppm draws it (a null image when it cannot).
QImage pdfPage(const fs::path& pdf) {
  const fs::path prefix = pdf.parent_path() / (pdf.stem().string() + "_page");
  const std::string command = "pdftoppm -png -r 50 -singlefile '" + pdf.string() + "' '" +
                              prefix.string() + "' 2>&1";
  if (std::system(command.c_str()) != 0) return {};
  return QImage(QString::fromStdString(prefix.string() + ".png"));
}

bool isHighlightRed(QRgb p) { return qRed(p) > 200 && qGreen(p) < 90 && qBlue(p) < 90; }
bool isSealGreen(QRgb p) { return qGreen(p) > 130 && qRed(p) < 60 && qBlue(p) < 100; }

int countPixels(const QImage& image, bool (*test)(QRgb)) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) n += test(image.pixel(x, y)) ? 1 : 0;
  return n;
}

class PictureGuiTest : public testing::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    if (HasFatalFailure()) return;
    // An ellipse and a rectangle placed with their tool buttons, joined by a connector.
    place("cb_1", QPoint(100, 80));
    place("cb_8", QPoint(320, 80));
    ASSERT_NE(canvas_.Find("oval_1"), nullptr);
    ASSERT_NE(canvas_.Find("r_1"), nullptr);
    canvas_.Modify("oval_1_text.text='开始审批' r_1_text.text='归档'");
    press("cb_2");
    clickCanvas(QPoint(100, 80));
    clickCanvas(QPoint(320, 80));
    ASSERT_NE(canvas_.Find("line_1"), nullptr);
  }

  QPushButton* button(const char* name) { return window_->findChild<QPushButton*>(name); }
  void press(const char* name) {
    QTest::mouseClick(button(name), Qt::LeftButton);
    QCoreApplication::processEvents();  // the posted events of the button
  }
  void clickCanvas(QPoint at) {
    QTest::mouseClick(window_->canvasView()->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QCoreApplication::processEvents();  // the posted handles and follow-ups
  }
  void place(const char* tool, QPoint at) {
    press(tool);
    clickCanvas(at);
  }
  void key(QKeyCombination keys) {
    // The offscreen platform has no window manager to give the window back its focus once a
    // dialog has closed; a person's desktop does.
    if (!testing::giveKeyboardTo(window_.get())) ADD_FAILURE() << "the window never took the keyboard";
    QTest::keyClick(window_.get(), keys.key(), keys.keyboardModifiers());
    QCoreApplication::processEvents();
  }

  // Answers the export dialog: picks the filter that mentions `type` and types `name`.
  void answerExportDialog(const QString& name, const QString& type, bool* answered) {
    whenModal([=](QWidget* modal) {
      auto* dialog = qobject_cast<QFileDialog*>(modal);
      if (!dialog) return;
      auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
      auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      if (!types || !edit) return;
      // The type chosen with the arrow keys, as a person does without opening the list.
      types->setFocus();
      for (int i = 0; i < types->count() && !types->currentText().contains(type); ++i)
        QTest::keyClick(types, Qt::Key_Down);
      if (!types->currentText().contains(type)) return;
      edit->clear();
      typeText(edit, name);  // Chinese arrives through the input method
      *answered = true;
      QTest::keyClick(edit, Qt::Key_Return);
    });
  }

  // Answers the print dialog: its file output, printed to `pdf`.
  void answerPrintDialog(const fs::path& pdf, bool* answered) {
    whenModal([=](QWidget* modal) {
      auto* file = modal->findChild<QLineEdit*>(QStringLiteral("filename"));
      auto* buttons = modal->findChild<QDialogButtonBox*>();
      if (!file || !buttons || !buttons->button(QDialogButtonBox::Ok)) return;
      file->clear();
      typeText(file, QString::fromStdString(pdf.string()));
      *answered = true;
      QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
    });
  }

  flow::testing::TestFolder dir_owner_{"picture_gui"};
  fs::path dir_ = dir_owner_.path();
};

TEST_F(PictureGuiTest, ExportButtonWritesTheDrawingWithoutHighlightGridOrHandles) {
  press("cb_6");                      // the grid shows
  clickCanvas(QPoint(100, 80));       // the ellipse is selected: red caption, handles
  ASSERT_TRUE(designer_->selection().highlighted(designer_->model().node_named("oval_1")));
  ASSERT_TRUE(designer_->selection().handle_frame());
  designer_->wf_set_modified(false);

  bool answered = false;
  const fs::path png = dir_ / "导出.png";
  answerExportDialog(QString::fromStdString(png.string()), QStringLiteral("PNG"), &answered);
  press("cb_16");
  ASSERT_TRUE(answered) << "the export dialog was shown";

  const QImage picture(QString::fromStdString(png.string()));
  ASSERT_FALSE(picture.isNull());
  // Cropped to the two blocks (about 90 + 130 pixels apart), far smaller than the grid's
  // 875 x 1000 pixels.
  EXPECT_LT(picture.width(), 400);
  EXPECT_LT(picture.height(), 200);
  EXPECT_EQ(countPixels(picture, isHighlightRed), 0) << "the caption in its own colour";
  // The selection, the grid and the modified flag are as they were.
  EXPECT_TRUE(designer_->selection().highlighted(designer_->model().node_named("oval_1")));
  EXPECT_TRUE(designer_->selection().handle_frame());
  EXPECT_NE(canvas_.Find("grid_line1"), nullptr);
  EXPECT_FALSE(designer_->modified());
}

TEST_F(PictureGuiTest, CtrlEExportsToTheTypeOfTheChosenFilter) {
  bool answered = false;
  answerExportDialog(QString::fromStdString((dir_ / "流程").string()), QStringLiteral("PDF"), &answered);
  key(Qt::CTRL | Qt::Key_E);
  ASSERT_TRUE(answered);
  const fs::path pdf = dir_ / "流程.pdf";
  ASSERT_TRUE(fs::exists(pdf)) << "the filter's extension is added";
  const std::string text = pdfText(pdf);
  EXPECT_NE(text.find("开始审批"), std::string::npos) << text;
  EXPECT_NE(text.find("归档"), std::string::npos) << text;
}

// 导出 writes what `flowtool export` writes of the drawing as it is saved: the same pixels at
// the same size, whatever the window shows on top (a selection, the grid).
TEST_F(PictureGuiTest, ExportIsWhatFlowtoolExportWritesOfTheSavedDrawing) {
  designer_->ue_cancelselect();
  const fs::path saved = dir_ / "流程.PSR";
  ASSERT_EQ(canvas_.SaveAs(saved.string()), "");
  press("cb_6");                 // the grid shows
  clickCanvas(QPoint(320, 80));  // the rectangle is selected: red caption, handles
  ASSERT_TRUE(designer_->selection().highlighted(designer_->model().node_named("r_1")));

  bool answered = false;
  answerExportDialog(QString::fromStdString((dir_ / "窗口").string()), QStringLiteral("PNG"), &answered);
  press("cb_16");
  ASSERT_TRUE(answered) << "the export dialog was shown";
  const QImage fromWindow(QString::fromStdString((dir_ / "窗口.png").string()));
  ASSERT_FALSE(fromWindow.isNull());

  const fs::path byTool = dir_ / "命令行.png";
  const program_run::ProgramRun run = program_run::run(
      FLOWTOOL_PATH, {"export", saved.string(), byTool.string()}, "QT_QPA_PLATFORM=offscreen ");
  ASSERT_EQ(run.status, 0) << run.err;
  const QImage fromTool(QString::fromStdString(byTool.string()));
  ASSERT_FALSE(fromTool.isNull());

  EXPECT_EQ(fromWindow.size(), fromTool.size());
  EXPECT_EQ(fromWindow.dotsPerMeterX(), fromTool.dotsPerMeterX());
  EXPECT_TRUE(fromWindow.convertToFormat(QImage::Format_RGB32) ==
              fromTool.convertToFormat(QImage::Format_RGB32))
      << "the pictures differ";
}

TEST_F(PictureGuiTest, PrintDialogPrintsTheDrawingToAPdfFile) {
  const fs::path pdf = dir_ / "打印.pdf";
  bool answered = false;
  answerPrintDialog(pdf, &answered);
  press("cb_17");
  ASSERT_TRUE(answered) << "the print dialog was shown with its file output";
  ASSERT_TRUE(fs::exists(pdf));
  const std::string text = pdfText(pdf);
  EXPECT_NE(text.find("开始审批"), std::string::npos) << text;
}

TEST_F(PictureGuiTest, APrintedCaptionLongerThanItsBoxEndsInAnEllipsis) {
  ASSERT_EQ(canvas_.Modify("r_1_text.text='部门经理审批并签字确认后提交财务部门复核，复核通过后归档保存'"), "");
  const fs::path pdf = dir_ / "打印.pdf";
  bool answered = false;
  answerPrintDialog(pdf, &answered);
  press("cb_17");
  ASSERT_TRUE(answered) << "the print dialog was shown with its file output";
  const std::string text = pdfText(pdf);
  EXPECT_NE(text.find("部门"), std::string::npos) << text;
  EXPECT_NE(text.find("…"), std::string::npos) << text;
  EXPECT_EQ(text.find("归档保存"), std::string::npos) << text;
  EXPECT_NE(text.find("开始审批"), std::string::npos) << "a caption that fits is whole: " << text;
}

TEST_F(PictureGuiTest, PrintPreviewOpensByItsKeysAndFromThePrintDialog) {
  // The preview shows the page scaled down: one-pixel pens must stay thin there, not grow
  // into black bands that fill the blocks.
  auto answerPreview = [](int* pages) {
    whenShown([] { return QApplication::activeModalWidget() &&
                              QApplication::activeModalWidget()->objectName() == "print_preview"
                          ? QApplication::activeModalWidget()
                          : nullptr; },
              [pages](QWidget* preview) {
                if (auto* widget = preview->findChild<QPrintPreviewWidget*>()) {
                  *pages = widget->pageCount();
                  const QImage shown = widget->grab().toImage();
                  const int page = countPixels(shown, [](QRgb p) { return qGray(p) > 250; });
                  const int ink = countPixels(shown, [](QRgb p) { return qGray(p) < 64; });
                  EXPECT_GT(page, 0);
                  EXPECT_LT(ink, page / 100) << "thin lines on the previewed page";
                }
                static_cast<QDialog*>(preview)->reject();
              });
  };
  int pages = 0;
  answerPreview(&pages);
  key(Qt::CTRL | Qt::SHIFT | Qt::Key_P);
  EXPECT_EQ(pages, 1) << "Shift+Ctrl+P shows one page";

  pages = 0;
  bool dialogShown = false;
  whenModal([&](QWidget* modal) {
    auto* toPreview = modal->findChild<QPushButton*>(QStringLiteral("print_preview_button"));
    if (!toPreview) return;
    dialogShown = true;
    answerPreview(&pages);
    QTest::mouseClick(toPreview, Qt::LeftButton);  // returns once the preview is closed
    static_cast<QDialog*>(modal)->reject();
  });
  key(Qt::CTRL | Qt::Key_P);
  EXPECT_TRUE(dialogShown);
  EXPECT_EQ(pages, 1) << "the print dialog's button shows the same preview";
}

// A picture's relative path starts at its drawing's file: a drawing opened in a designer that
// was started in another folder exports and prints its pictures, not grey boxes.
TEST_F(PictureGuiTest, ADrawingsPicturesAreExportedAndPrintedFromBesideItsFile) {
  ASSERT_TRUE(fs::create_directories(dir_ / "flows" / "work"));
  QImage seal(64, 32, QImage::Format_RGB32);
  seal.fill(QColor(20, 160, 60));
  ASSERT_TRUE(seal.save(QString::fromStdString((dir_ / "flows" / "work" / "seal.png").string())));
  const fs::path drawing = dir_ / "flows" / "印章.PSR";
  flow::testing::write_drawing(drawing.string(),
                               "create bitmap(band=detail name=p_1 x=800 y=600 width=800 "
                               "height=400 filename='./work/seal.png' visible='1')");
  const testing::InFolder started(QString::fromStdString(dir_.string()));
  designer_->wf_set_modified(false);  // the blocks of SetUp are given up without a question
  testing::answerFileDialog(QString::fromStdString(drawing.string()));
  press("cb_9");
  ASSERT_NE(canvas_.Find("p_1"), nullptr) << "the drawing was opened";

  bool answered = false;
  answerExportDialog(QString::fromStdString((dir_ / "导出").string()), QStringLiteral("PNG"), &answered);
  press("cb_16");
  ASSERT_TRUE(answered) << "the export dialog was shown";
  const QImage exported(QString::fromStdString((dir_ / "导出.png").string()));
  ASSERT_FALSE(exported.isNull());
  EXPECT_GT(countPixels(exported, isSealGreen), exported.width() * exported.height() / 2)
      << "the picture is exported, not its grey box";

  const fs::path pdf = dir_ / "打印.pdf";
  answered = false;
  answerPrintDialog(pdf, &answered);
  press("cb_17");
  ASSERT_TRUE(answered) << "the print dialog was shown with its file output";
  const QImage printed = pdfPage(pdf);
  ASSERT_FALSE(printed.isNull()) << "pdftoppm read no page of " << pdf;
  EXPECT_GT(countPixels(printed, isSealGreen), printed.width() * printed.height() / 100)
      << "the picture is printed, not its grey box";
}

}  // namespace
}  // namespace flow::ui
