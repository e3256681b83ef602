#include "ui/fragment_pictures.h"

#include <QBuffer>
#include <algorithm>
#include <memory>
#include <string>

#include "clipboard/fragment_text.h"
#include "engine/canvas.h"
#include "render/drawing_picture.h"
#include "render/picture_writers.h"
#include "render/window_units.h"

namespace flow::ui {
namespace {

// The fragment's objects on a canvas of their own, under the names they had.
std::unique_ptr<engine::Canvas> canvasOf(const Fragment& fragment) {
  auto canvas = std::make_unique<engine::Canvas>();
  canvas->SetDataObject("d_flow_design_draw");
  canvas->InsertRow(0);  // the detail band, where the objects live, shows with a row
  if (!canvas->Modify(fragment_commands(fragment)).empty()) return nullptr;
  return canvas;
}

template <typename Writer>
QByteArray written(const Fragment& fragment, Writer write, bool raster) {
  const std::unique_ptr<engine::Canvas> canvas = canvasOf(fragment);
  if (!canvas) return {};
  const DrawingPicture picture(*canvas, "");  // a copy names its pictures whole
  if (picture.empty()) return {};
  ExportOptions options;
  if (raster) {
    const double side = std::max(picture.extent().width(), picture.extent().height()) / kUnitsPerPixel;
    if (side > kMaxFragmentPngSide - 2 * options.marginPixels)
      options.scale = (kMaxFragmentPngSide - 2 * options.marginPixels) / side;
  }
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!write(picture, options, buffer).ok()) return {};
  return bytes;
}

}  // namespace

QByteArray fragmentSvg(const Fragment& fragment) { return written(fragment, &writeSvg, false); }
QByteArray fragmentPng(const Fragment& fragment) { return written(fragment, &writePng, true); }

}  // namespace flow::ui
