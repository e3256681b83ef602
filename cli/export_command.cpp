// flowtool export: renders a drawing file to a PNG or SVG picture with the canvas view's
// painter, without a display.
#ifdef FLOWTOOL_WITH_EXPORT

#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <QSvgGenerator>
#include <cmath>
#include <iostream>
#include <memory>

#include "cli/bpmn_export.h"
#include "cli/command.h"
#include "cli/drawing_file.h"
#include "engine/canvas.h"
#include "ui/canvas_painter.h"
#include "ui/canvas_view.h"

namespace flow::cli {
namespace {

using flow::ui::CanvasPainter;
using flow::ui::kUnitsPerPixel;

constexpr const char* kUsage =
    "export FILE.PSR OUT.png|OUT.svg|OUT.bpmn  render a drawing to a picture, or to BPMN 2.0";
// Room around the drawing so pens on its outer edges are not cut (window units).
constexpr int kMarginUnits = 5 * kUnitsPerPixel;

int fail(const std::string& message) {
  std::cerr << "flowtool export: " << message << "\n";
  return 1;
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

// The largest picture written, in pixels per side.
constexpr qreal kMaximumPicturePixels = 32767;

// The part of the drawing to show, in window units: everything painted, and at least the
// origin, with a margin.
QRectF pictureArea(const engine::Canvas& canvas) {
  QRectF area = CanvasPainter::extent(canvas) | QRectF(0, 0, 1, 1);
  area.adjust(-kMarginUnits, -kMarginUnits, kMarginUnits, kMarginUnits);
  area.setLeft(std::min<qreal>(area.left(), 0));
  area.setTop(std::min<qreal>(area.top(), 0));
  return area;
}

// Whole pixels covering `area`; empty when the picture would be larger than any we write.
QSize pixelSize(const QRectF& area) {
  const qreal width = std::ceil(area.width() / kUnitsPerPixel);
  const qreal height = std::ceil(area.height() / kUnitsPerPixel);
  if (width > kMaximumPicturePixels || height > kMaximumPicturePixels) return {};
  return QSize(static_cast<int>(width), static_cast<int>(height));
}

int tooLarge(const QRectF& area) {
  return fail("the drawing is too large for a picture (" +
              std::to_string(static_cast<long long>(area.width() / kUnitsPerPixel)) + " x " +
              std::to_string(static_cast<long long>(area.height() / kUnitsPerPixel)) +
              " pixels; at most 32767 per side)");
}

void paintDrawing(QPainter& painter, const engine::Canvas& canvas, const QRectF& area,
                  const QSize& pixels) {
  painter.fillRect(QRect(QPoint(0, 0), pixels), Qt::white);
  CanvasPainter::beginUnits(painter, area.topLeft());
  CanvasPainter objects;
  objects.paint(painter, canvas, area);
}

int writePng(const engine::Canvas& canvas, const QString& out) {
  const QRectF area = pictureArea(canvas);
  const QSize pixels = pixelSize(area);
  if (pixels.isEmpty()) return tooLarge(area);
  QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
  if (image.isNull()) return fail("not enough memory for a picture of the drawing");
  {
    QPainter painter(&image);
    paintDrawing(painter, canvas, area, pixels);
  }
  QSaveFile file(out);
  if (!file.open(QIODevice::WriteOnly) || !image.save(&file, "PNG") || !file.commit())
    return fail("cannot write " + out.toStdString() + ": " + file.errorString().toStdString());
  return 0;
}

int writeSvg(const engine::Canvas& canvas, const QString& out) {
  const QRectF area = pictureArea(canvas);
  const QSize pixels = pixelSize(area);
  if (pixels.isEmpty()) return tooLarge(area);
  QSaveFile file(out);
  if (!file.open(QIODevice::WriteOnly))
    return fail("cannot write " + out.toStdString() + ": " + file.errorString().toStdString());
  {
    QSvgGenerator svg;
    svg.setOutputDevice(&file);
    svg.setSize(pixels);
    svg.setViewBox(QRect(QPoint(0, 0), pixels));
    svg.setTitle(QFileInfo(out).completeBaseName());
    QPainter painter;
    if (!painter.begin(&svg)) return fail("cannot start the SVG picture " + out.toStdString());
    paintDrawing(painter, canvas, area, pixels);
  }
  if (!file.commit())
    return fail("cannot write " + out.toStdString() + ": " + file.errorString().toStdString());
  return 0;
}

int runExport(const std::vector<std::string>& args) {
  if (args.size() != 2) {
    std::cerr << "usage: flowtool " << kUsage << "\n";
    return 2;
  }
  const std::string& input = args[0];
  const QString out = QString::fromStdString(args[1]);
  const QString suffix = QFileInfo(out).suffix().toLower();
  if (suffix == "bpmn") return export_bpmn(input, args[1]);
  if (suffix != "png" && suffix != "svg")
    return fail("unknown picture type '." + suffix.toStdString() + "' of " + args[1] +
                " (use .png, .svg or .bpmn)");

  auto gui = startGui();
  engine::Canvas canvas;
  const std::string error = open_drawing_file(canvas, input);
  if (!error.empty()) return fail(error);  // the engine's text names the file
  return suffix == "png" ? writePng(canvas, out) : writeSvg(canvas, out);
}

const RegisterCommand registerExport("export", kUsage, runExport);

}  // namespace
}  // namespace flow::cli

#endif  // FLOWTOOL_WITH_EXPORT
