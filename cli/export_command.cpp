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
#include "engine/canvas.h"
#include "ui/drawing_picture.h"
#include "ui/picture_formats.h"

namespace flow::cli {
namespace {

using ui::ExportProblem;
using ui::ExportResult;
using ui::PictureFormat;

int fail(const std::string& message) {
  std::cerr << "flowtool export: " << message << "\n";
  return 1;
}

int wrongArguments(const std::string& message) {
  std::cerr << "flowtool export: " << message << "\nusage: flowtool " << kExportUsage << "\n";
  return 2;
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
      text << "the picture would be " << result.pixels.width() << " x " << result.pixels.height()
           << " pixels, more than a PNG or JPEG picture may have (32767 a side, 500 megapixels); ";
      if (result.fittingScale > 0) text << "try --scale " << result.fittingScale << ", or ";
      text << "export to SVG or PDF, which have no such limit";
      break;
    case ExportProblem::NoRoom:
      text << "--width or --height leaves no room for the drawing inside the margins (--margin)";
      break;
    case ExportProblem::OutOfMemory: text << "not enough memory for the picture"; break;
    case ExportProblem::WriteFailed:
      text << "cannot write " << output << ": " << result.detail.toStdString();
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
    error = "unknown picture type '" + name.toStdString() + "' of " + args.output + " (use " +
            ui::pictureExtensions().toStdString() + " or bpmn)";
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
  if (args.pageGiven && type != "pdf") return "--page is for PDF, not " + type;
  if (args.options.background == ui::PictureBackground::Transparent && !format.transparency)
    return "a " + type + " picture cannot have a transparent background";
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
    std::cout << "usage: flowtool " << kExportUsage << "\n" << kExportOptionsHelp;
    return 0;
  }
  // BPMN is a model of the flow, not a picture: it has a writer of its own and no picture
  // options.
  if (isBpmn(*args)) return export_bpmn(args->input, args->output);
  const PictureFormat* format = outputFormat(*args, error);
  if (!format) return fail(error);
  error = unsupportedOption(*args, *format);
  if (!error.empty()) return wrongArguments(error);
  const bool toStandardOutput = args->output == "-";
  const QString output = QString::fromStdString(args->output);
  if (!toStandardOutput && !QFileInfo(output).absoluteDir().exists())
    return fail("cannot write " + args->output + ": the folder " +
                QFileInfo(output).absolutePath().toStdString() + " does not exist");

  auto gui = startGui();
  engine::Canvas canvas;
  error = open_drawing_file(canvas, args->input);
  if (!error.empty()) return fail(error);  // the engine's text names the file
  const ui::DrawingPicture picture(canvas);
  if (picture.empty())
    std::cerr << "flowtool export: note: " << args->input
              << " has no drawn objects; the picture is blank\n";
  const ExportResult result = toStandardOutput
                                  ? writeToStandardOutput(picture, *format, args->options)
                                  : ui::exportToFile(picture, *format, args->options, output);
  if (!result.ok()) return fail(problemText(result, args->output));
  return 0;
}

const RegisterCommand registerExport("export", kExportUsage, runExport, kExportOptionsHelp);

}  // namespace
}  // namespace flow::cli

#endif  // FLOWTOOL_WITH_EXPORT
