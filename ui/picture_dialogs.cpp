#include "ui/picture_dialogs.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QStringList>

#include "core/file_failure_text.h"
#include "engine/file_problem.h"
#include "render/drawing_picture.h"
#include "render/page_painting.h"
#include "render/pdf_text_mend.h"
#include "render/picture_formats.h"
#include "ui/chinese_file_columns.h"
#include "ui/name_only_icon_provider.h"

namespace flow::ui {
namespace {

const QString kExportTitle = QStringLiteral("导出");
const QString kPrintTitle = QStringLiteral("打印");

QString problemText(const ExportResult& result, const QString& path) {
  switch (result.problem) {
    case ExportProblem::TooLarge:
      return QStringLiteral("图片太大（%1 × %2 像素）：PNG 和 JPEG 图片每边最多 32767 像素，"
                            "总共最多 5 亿像素。请导出为 SVG 或 PDF。")
          .arg(result.pixels.width())
          .arg(result.pixels.height());
    case ExportProblem::OutOfMemory: return QStringLiteral("内存不足，无法生成图片。");
    case ExportProblem::NoRoom: return QStringLiteral("边距之内没有放置图形的空间。");
    case ExportProblem::WriteFailed:
      if (result.saveProblem != engine::SaveProblem::None)
        return QString::fromStdString(file_failure_message(
            "导出失败", engine::FileProblemOf(result.saveProblem),
            QDir::toNativeSeparators(path).toStdString(), result.detail.toStdString()));
      return QStringLiteral("无法写入文件 %1：%2").arg(QDir::toNativeSeparators(path), result.detail);
    case ExportProblem::None: break;
  }
  return {};
}

// The format a chosen file is written in: the one its name says, or the dialog's filter.
const PictureFormat* chosenFormat(const QString& path, const QString& filter) {
  if (const PictureFormat* named = pictureFormat(QFileInfo(path).suffix())) return named;
  for (const PictureFormat& format : pictureFormats())
    if (filter == QString::fromUtf8(format.filter)) return &format;
  return &pictureFormats().front();
}

// BPMN is a model of the flow, not a picture: offered beside the picture types when the
// designer can write it, and written by the designer.
const QString kBpmnFilter = QStringLiteral("BPMN 2.0 模型 (*.bpmn)");

bool choosesBpmn(const QString& path, const QString& filter) {
  const QString suffix = QFileInfo(path).suffix();
  if (suffix.compare(QLatin1String("bpmn"), Qt::CaseInsensitive) == 0) return true;
  return filter == kBpmnFilter && !pictureFormat(suffix);
}

QStringList exportFilters() {
  QStringList filters;
  for (const PictureFormat& format : pictureFormats()) filters << QString::fromUtf8(format.filter);
  return filters;
}

void printOn(QPrinter& printer, const DrawingPicture& picture) {
  QPainter painter;
  if (!painter.begin(&printer)) return;
  paintOnPage(painter, printer, picture, ExportOptions{});
}

// A print into a PDF file gets the text a reader finds in it mended, as an exported PDF does.
void mendPrintedFile(const QPrinter& printer) {
  if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty())
    mendPdfFile(printer.outputFileName());
}

// Answers whether the drawing was printed from the preview.
bool runPreview(QWidget* parent, QPrinter& printer, const DrawingPicture& picture) {
  QPrintPreviewDialog preview(&printer, parent);
  preview.setObjectName(QStringLiteral("print_preview"));
  preview.setWindowTitle(QStringLiteral("打印预览"));
  QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                   [&picture](QPrinter* target) { printOn(*target, picture); });
  if (preview.exec() != QDialog::Accepted) return false;
  mendPrintedFile(printer);
  return true;
}

}  // namespace

QString runExportDialog(QWidget* parent, const engine::Canvas& canvas,
                        const PictureRequest& request, const QString& folder) {
  NameOnlyIconProvider icons;  // outlives the dialog that uses it
  QFileDialog dialog(parent, kExportTitle, folder);
  dialog.setIconProvider(&icons);
  dialog.setObjectName(QStringLiteral("export_dialog"));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  useChineseFileColumns(dialog);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setNameFilters(exportFilters() + (request.write_bpmn ? QStringList{kBpmnFilter} : QStringList{}));
  const bool bpmn = request.write_bpmn && request.bpmn_chosen;
  const QString extension = bpmn ? QStringLiteral("bpmn")
                                 : QString::fromUtf8(pictureFormats().front().extension);
  if (bpmn) dialog.selectNameFilter(kBpmnFilter);
  dialog.setDefaultSuffix(extension);
  dialog.selectFile(QString::fromStdString(request.suggested_name) + "." + extension);
  // Choosing another type gives the offered name that type's extension.
  QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& filter) {
    if (filter == kBpmnFilter) return dialog.setDefaultSuffix(QStringLiteral("bpmn"));
    const PictureFormat* format = chosenFormat(QString(), filter);
    dialog.setDefaultSuffix(QString::fromUtf8(format->extension));
  });
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  const QString path = dialog.selectedFiles().constFirst();
  if (request.write_bpmn && choosesBpmn(path, dialog.selectedNameFilter())) {
    request.write_bpmn(path.toStdString());
    return {};
  }
  const PictureFormat* format = chosenFormat(path, dialog.selectedNameFilter());

  const DrawingPicture picture(canvas, request.drawing_file);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const ExportResult result = exportToFile(picture, *format, ExportOptions{}, path);
  QApplication::restoreOverrideCursor();
  if (!result.ok()) {
    QMessageBox::warning(parent, kExportTitle, problemText(result, path));
    return {};
  }
  if (picture.empty()) {
    QMessageBox::information(parent, kExportTitle,
                             QStringLiteral("图中还没有任何对象，导出的是一张空白图片。"));
  }
  return QFileInfo(path).fileName();
}

bool runPrintDialog(QWidget* parent, const engine::Canvas& canvas, const PictureRequest& request,
                    bool preview) {
  const DrawingPicture picture(canvas, request.drawing_file);
  // Pens one pixel wide are cosmetic, a number of device pixels: at the screen's resolution they
  // are as wide on paper as on screen, and the preview, which shows the page scaled, keeps
  // them thin. Positions and text stay vectors at any resolution.
  QPrinter printer(QPrinter::ScreenResolution);
  printer.setDocName(QString::fromStdString(request.suggested_name));
  if (preview) return runPreview(parent, printer, picture);
  QPrintDialog dialog(&printer, parent);
  dialog.setObjectName(QStringLiteral("print_dialog"));
  dialog.setWindowTitle(kPrintTitle);
  // The preview is one button away; printing from it closes the print dialog too.
  bool printedFromPreview = false;
  if (auto* buttons = dialog.findChild<QDialogButtonBox*>()) {
    QPushButton* toPreview =
        buttons->addButton(QStringLiteral("打印预览..."), QDialogButtonBox::ActionRole);
    toPreview->setObjectName(QStringLiteral("print_preview_button"));
    QObject::connect(toPreview, &QPushButton::clicked, &dialog, [&] {
      printedFromPreview = runPreview(&dialog, printer, picture);
      if (printedFromPreview) dialog.reject();
    });
  }
  if (dialog.exec() != QDialog::Accepted) return printedFromPreview;
  printOn(printer, picture);
  mendPrintedFile(printer);
  return true;
}

}  // namespace flow::ui
