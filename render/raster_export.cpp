// PNG and JPEG pictures. The picture is painted in horizontal bands, each on a worker thread
// with its own painter, and every band is encoded where it was painted (filtered and
// deflated for PNG, turned into RGB rows for JPEG); the bands are written in order. A few
// bands are in memory at a time, however large the picture.
#include <QIODevice>
#include <QImage>
#include <QPainter>
#include <QThread>
#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "render/canvas_painter.h"
#include "render/drawing_picture.h"
#include "render/jpeg_encoder.h"
#include "render/picture_geometry.h"
#include "render/picture_writers.h"
#include "render/png_encoder.h"

namespace flow::ui {
namespace {

// A band holds about this many bytes of pixels: small enough that a few in flight stay
// cheap, large enough that objects crossing band edges are seldom painted twice.
constexpr qint64 kBandBytes = 1 << 20;
// Past four workers the picture comes no faster (writing in order is the limit) while each
// one more holds its own band, encoder and font caches.
constexpr int kMaximumWorkers = 4;
// Bands no lower than this, however wide the picture: objects crossing band edges are painted
// once per band they cross, so low bands would make wide pictures cost more per object.
constexpr qint64 kMinimumBandRows = 32;

struct Bands {
  int rows = 0;   // rows per band (the last may have fewer)
  int count = 0;
  // The objects each band shows, back to front.
  std::vector<std::vector<std::uint32_t>> objects;
};

Bands planBands(const DrawingPicture& picture, const PictureGeometry& geometry) {
  const QSize size = geometry.pixels();
  Bands bands;
  const qint64 rows = std::max(kMinimumBandRows, kBandBytes / (4 * qint64(size.width())));
  bands.rows = static_cast<int>(std::min<qint64>(rows, size.height()));
  bands.count = (size.height() + bands.rows - 1) / bands.rows;
  bands.objects.resize(static_cast<std::size_t>(bands.count));
  const QTransform toPixels = geometry.unitsToPixels();
  for (std::size_t i = 0; i < picture.objectCount(); ++i) {
    const QRectF pixels = toPixels.mapRect(picture.bounds(i));
    // A pixel of slack: antialiased edges reach half a pixel beyond the bounds.
    const int first = static_cast<int>(std::floor((pixels.top() - 1) / bands.rows));
    const int last = static_cast<int>(std::floor((pixels.bottom() + 1) / bands.rows));
    for (int band = std::max(0, first); band <= std::min(bands.count - 1, last); ++band)
      bands.objects[static_cast<std::size_t>(band)].push_back(static_cast<std::uint32_t>(i));
  }
  return bands;
}

// Paints band `index` into a new image; null when it cannot be allocated.
QImage paintBand(const DrawingPicture& picture, const PictureGeometry& geometry,
                 const Bands& bands, int index, bool transparent, CanvasPainter& painter) {
  const QSize size = geometry.pixels();
  const int top = index * bands.rows;
  const int rows = std::min(bands.rows, size.height() - top);
  QImage band(size.width(), rows,
              transparent ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
  if (band.isNull()) return band;
  band.fill(transparent ? Qt::transparent : Qt::white);
  QPainter qpainter(&band);
  CanvasPainter::beginUnits(qpainter);  // the render hints of the view
  qpainter.setTransform(geometry.unitsToPixels() * QTransform::fromTranslate(0, -top));
  for (std::uint32_t object : bands.objects[static_cast<std::size_t>(index)])
    picture.paintObject(qpainter, painter, object);
  return band;
}

int workerCount() { return std::clamp(QThread::idealThreadCount(), 1, kMaximumWorkers); }

// Paints and encodes every band with `encode` on a few worker threads, and hands the results
// to `write` in order. The workers live for the whole picture, so each keeps its painter (the
// pictures it has read) and Qt's per-thread font caches; they run at most a few bands ahead
// of the writing, which bounds the memory.
template <typename Encoded>
ExportResult runBands(const DrawingPicture& picture, const PictureGeometry& geometry,
                      bool transparent, std::function<Encoded(const QImage&, int rows, bool last)> encode,
                      std::function<bool(const Encoded&)> write, QIODevice& out) {
  const Bands bands = planBands(picture, geometry);
  struct Done {
    bool painted = false;
    Encoded encoded;
  };
  const int workers = std::min(workerCount(), bands.count);
  const int ahead = workers + 2;  // bands painted but not yet written, at most
  std::mutex mutex;
  std::condition_variable changed;
  int next = 0, written = 0;
  bool stop = false;
  std::map<int, Done> ready;

  auto work = [&] {
    CanvasPainter painter;
    for (;;) {
      int index;
      {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return stop || next >= bands.count || next < written + ahead; });
        if (stop || next >= bands.count) return;
        index = next++;
      }
      Done done;
      const QImage band = paintBand(picture, geometry, bands, index, transparent, painter);
      if (!band.isNull()) {
        done.painted = true;
        done.encoded = encode(band, band.height(), index == bands.count - 1);
      }
      std::lock_guard lock(mutex);
      ready.emplace(index, std::move(done));
      changed.notify_all();
    }
  };
  std::vector<std::thread> threads;
  for (int i = 0; i < workers; ++i) threads.emplace_back(work);

  ExportResult result;
  result.pixels = geometry.pixels();
  for (int index = 0; index < bands.count && result.ok(); ++index) {
    Done done;
    {
      std::unique_lock lock(mutex);
      changed.wait(lock, [&] { return ready.count(index) != 0; });
      done = std::move(ready.at(index));
      ready.erase(index);
      written = index + 1;
      changed.notify_all();
    }
    if (!done.painted) result = ExportResult::failed(ExportProblem::OutOfMemory);
    else if (!write(done.encoded)) result = ExportResult::failed(ExportProblem::WriteFailed, out.errorString());
  }
  {
    std::lock_guard lock(mutex);
    stop = true;
    changed.notify_all();
  }
  for (std::thread& thread : threads) thread.join();
  return result;
}

// Whether the raster picture can be made at all; fills in the failure when not.
bool checkRaster(const DrawingPicture& picture, const PictureGeometry& geometry,
                 const ExportOptions& options, ExportResult& result) {
  if (geometry.pixelsPerUnit <= 0 && !picture.empty()) {
    result = ExportResult::failed(ExportProblem::NoRoom);
    return false;
  }
  if (!fitsRasterLimits(geometry)) {
    result = ExportResult::failed(ExportProblem::TooLarge);
    result.pixels = QSize(static_cast<int>(std::min(geometry.width, 2e9)),
                          static_cast<int>(std::min(geometry.height, 2e9)));
    result.fittingScale = largestFittingScale(geometry, options);
    return false;
  }
  return true;
}

QByteArray rgbRows(const QImage& band, int rows) {
  QByteArray bytes;
  bytes.resize(static_cast<qsizetype>(band.width()) * 3 * rows);
  auto* out = reinterpret_cast<unsigned char*>(bytes.data());
  for (int y = 0; y < rows; ++y) {
    const auto* pixels = reinterpret_cast<const QRgb*>(band.constScanLine(y));
    for (int x = 0; x < band.width(); ++x) {
      *out++ = static_cast<unsigned char>(qRed(pixels[x]));
      *out++ = static_cast<unsigned char>(qGreen(pixels[x]));
      *out++ = static_cast<unsigned char>(qBlue(pixels[x]));
    }
  }
  return bytes;
}

}  // namespace

ExportResult writePng(const DrawingPicture& picture, const ExportOptions& options, QIODevice& out) {
  const PictureGeometry geometry = pictureGeometry(picture, options);
  ExportResult result;
  if (!checkRaster(picture, geometry, options, result)) return result;
  const bool alpha = options.background == PictureBackground::Transparent;
  PngEncoder png(out);
  if (!png.begin(geometry.pixels(), alpha, options.dpi))
    return ExportResult::failed(ExportProblem::WriteFailed, out.errorString());
  result = runBands<PngBand>(
      picture, geometry, alpha,
      [alpha](const QImage& band, int rows, bool last) {
        return PngEncoder::compress(band, rows, alpha, last);
      },
      [&png](const PngBand& band) { return png.append(band); }, out);
  if (result.ok() && !png.finish())
    return ExportResult::failed(ExportProblem::WriteFailed, out.errorString());
  return result;
}

ExportResult writeJpeg(const DrawingPicture& picture, const ExportOptions& options, QIODevice& out) {
  const PictureGeometry geometry = pictureGeometry(picture, options);
  ExportResult result;
  if (!checkRaster(picture, geometry, options, result)) return result;
  const QSize size = geometry.pixels();
  JpegEncoder jpeg(out);
  if (!jpeg.begin(size, options.dpi))
    return ExportResult::failed(ExportProblem::WriteFailed, out.errorString());
  result = runBands<QByteArray>(
      picture, geometry, false,
      [](const QImage& band, int rows, bool) { return rgbRows(band, rows); },
      [&jpeg, &size](const QByteArray& rows) {
        const int stride = size.width() * 3;
        return jpeg.append(reinterpret_cast<const unsigned char*>(rows.constData()),
                           static_cast<int>(rows.size() / stride), stride);
      },
      out);
  if (result.ok() && !jpeg.finish())
    return ExportResult::failed(ExportProblem::WriteFailed, out.errorString());
  return result;
}

}  // namespace flow::ui
