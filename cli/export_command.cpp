// flowtool export: a picture of a drawing file (PNG, JPEG, SVG or PDF), cropped to the drawn
// objects, painted with the designer's own painter without a display.
#ifdef FLOWTOOL_WITH_EXPORT

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <cstdio>
#include <iostream>
#include <memory>
#include <sstream>

#include "cli/bpmn_export.h"
#include "cli/command.h"
#include "cli/drawing_file.h"
#include "cli/export_arguments.h"
#include "core/file_failure_text.h"
#include "engine/canvas.h"
#include "engine/file_problem.h"
#include "render/drawing_picture.h"
#include "render/picture_formats.h"
#include "render/picture_reading.h"

namespace flow::cli {
namespace {

using ui::ExportProblem;
using ui::ExportResult;
using ui::PictureFormat;

int fail(const std::string& message) { return report_failure("export", message); }

int wrongArguments(const std::string& message) {
  return report_wrong_arguments("export", message, kExportUsage);
}

// Qt's notes about the session it runs in (no runtime directory for a tool started from a
// script) are not the command's business; everything else Qt reports still shows.
QtMessageHandler defaultMessageHandler = nullptr;

void quietSessionNotes(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (text.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR"))) return;
  if (defaultMessageHandler) defaultMessageHandler(type, context, text);
}

// Fonts and image readers need a GUI application; without a display it runs offscreen.
std::unique_ptr<QGuiApplication> startGui() {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  defaultMessageHandler = qInstallMessageHandler(quietSessionNotes);
  static int argc = 1;
  static char name[] = "flowtool";
  static char* argv[] = {name, nullptr};
  return std::make_unique<QGuiApplication>(argc, argv);
}

std::string problemText(const ExportResult& result, const std::string& output) {
  std::ostringstream text;
  switch (result.problem) {
    case ExportProblem::TooLarge:
      text << "图片将有 " << result.pixels.width() << " × " << result.pixels.height()
           << " 像素，超过了 PNG 和 JPEG 图片的上限（每边 32767 像素，总共 5 亿像素）；";
      if (result.fittingScale > 0) text << "请试试 --scale " << result.fittingScale << "，或";
      else text << "请";
      text << "导出为没有这个上限的 SVG 或 PDF";
      break;
    case ExportProblem::NoRoom:
      text << "--width 或 --height 在边距（--margin）之内没有留下放置图形的空间";
      break;
    case ExportProblem::OutOfMemory: text << "内存不足，无法生成图片"; break;
    case ExportProblem::WriteFailed:
      if (result.saveProblem != engine::SaveProblem::None)
        text << file_failure_line("无法写入 " + output, engine::FileProblemOf(result.saveProblem),
                                  output, result.detail.toStdString());
      else
        text << "无法写入 " << output << "（" << result.detail.toStdString() << "）";
      break;
    case ExportProblem::None: break;
  }
  return text.str();
}

// The format of the output: --format, or the output's extension.
const PictureFormat* outputFormat(const ExportArguments& args, std::string& error) {
  const QString name = args.format.empty()
                           ? QFileInfo(QString::fromStdString(args.output)).suffix()
                           : QString::fromStdString(args.format);
  const PictureFormat* format = ui::pictureFormat(name);
  if (!format)
    error = "不认识 " + args.output + " 的类型 '" + name.toStdString() + "'（可用 " +
            ui::pictureExtensions().toStdString() + " 或 bpmn）";
  return format;
}

bool isBpmn(const ExportArguments& args) {
  const QString name = args.format.empty()
                           ? QFileInfo(QString::fromStdString(args.output)).suffix()
                           : QString::fromStdString(args.format);
  return name.compare(QLatin1String("bpmn"), Qt::CaseInsensitive) == 0;
}

// Options that the type cannot carry are a mistake of the caller, not something to ignore.
std::string unsupportedOption(const ExportArguments& args, const PictureFormat& format) {
  const std::string type = format.extension;
  if (args.pageGiven && type != "pdf") return "--page 只用于 PDF，不能用于 " + type;
  if (args.executable) return "--executable 只用于 BPMN，不能用于 " + type;
  if (args.maxLevelsGiven) return "--max-levels 只用于 BPMN，不能用于 " + type;
  if (args.options.background == ui::PictureBackground::Transparent && !format.transparency)
    return type + " 图片不能有透明背景";
  return {};
}

ExportResult writeToStandardOutput(const ui::DrawingPicture& picture, const PictureFormat& format,
                                   const ui::ExportOptions& options) {
  QFile out;
  if (!out.open(stdout, QIODevice::WriteOnly, QFileDevice::DontCloseHandle))
    return ExportResult::failed(ExportProblem::WriteFailed, out.errorString());
  ExportResult result = format.write(picture, options, out);
  if (result.ok() && !out.flush())
    return ExportResult::failed(ExportProblem::WriteFailed, out.errorString());
  return result;
}

int runExport(const std::vector<std::string>& argv) {
  std::string error;
  const auto args = parseExportArguments(argv, error);
  if (!args) return wrongArguments(error);
  if (args->help) {
    std::cout << "用法：flowtool " << kExportUsage << "\n\n" << export_options_help();
    return 0;
  }
  // BPMN is a model of the flow, not a picture: it has a writer of its own and no picture
  // options.
  if (isBpmn(*args)) return export_bpmn(args->input, args->output, args->maxLevels, args->executable);
  const PictureFormat* format = outputFormat(*args, error);
  if (!format) return fail(error);
  error = unsupportedOption(*args, *format);
  if (!error.empty()) return wrongArguments(error);
  const bool toStandardOutput = args->output == "-";
  const QString output = QString::fromStdString(args->output);
  if (!toStandardOutput && !QFileInfo(output).absoluteDir().exists())
    return fail("无法写入 " + args->output + "：文件夹 " +
                QFileInfo(output).absolutePath().toStdString() + " 不存在");

  auto gui = startGui();
  engine::Canvas canvas;
  error = open_drawing_file(canvas, args->input, "export");
  if (!error.empty()) return fail(error);
  // The drawing's pictures are found beside it, wherever flowtool was started.
  const ui::DrawingPicture picture(canvas, args->input);
  if (picture.empty())
    std::cerr << "flowtool export: 提示：" << args->input << " 中没有画出任何对象，图片是空白的\n";
  for (const std::string& warning : ui::pictureWarnings(canvas, args->input))
    std::cerr << "flowtool export: 警告：" << warning << "\n";
  const ExportResult result = toStandardOutput
                                  ? writeToStandardOutput(picture, *format, args->options)
                                  : ui::exportToFile(picture, *format, args->options, output);
  if (!result.ok()) return fail(problemText(result, args->output));
  return 0;
}

const RegisterCommand registerExport("export", kExportUsage, runExport, export_options_help());

}  // namespace
}  // namespace flow::cli

#endif  // FLOWTOOL_WITH_EXPORT
