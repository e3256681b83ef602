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
#include <memory>
#include <span>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

#include "render/canvas_painter.h"
#include "render/drawing_picture.h"
#include "render/jpeg_encoder.h"
#include "render/picture_geometry.h"
#include "render/picture_writers.h"
#include "render/png_encoder.h"
#include "render/vector_registers.h"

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
  // For each row of the picture, whether no object reaches it: it shows the background only.
  std::unique_ptr<bool[]> blank;
};

Bands planBands(const DrawingPicture& picture, const PictureGeometry& geometry) {
  const QSize size = geometry.pixels();
  Bands bands;
  const qint64 rows = std::max(kMinimumBandRows, kBandBytes / (4 * qint64(size.width())));
  bands.rows = static_cast<int>(std::min<qint64>(rows, size.height()));
  bands.count = (size.height() + bands.rows - 1) / bands.rows;
  bands.objects.resize(static_cast<std::size_t>(bands.count));
  const QTransform toPixels = geometry.unitsToPixels();
  // How many objects start and end at each row, summed into which rows they reach.
  std::vector<int> reaching(static_cast<std::size_t>(size.height()) + 1, 0);
  for (std::size_t i = 0; i < picture.objectCount(); ++i) {
    const QRectF pixels = toPixels.mapRect(picture.bounds(i));
    // A pixel of slack: antialiased edges reach half a pixel beyond the bounds.
    const double top = std::floor(pixels.top() - 1), bottom = std::floor(pixels.bottom() + 1);
    const int first = static_cast<int>(std::floor(top / bands.rows));
    const int last = static_cast<int>(std::floor(bottom / bands.rows));
    for (int band = std::max(0, first); band <= std::min(bands.count - 1, last); ++band)
      bands.objects[static_cast<std::size_t>(band)].push_back(static_cast<std::uint32_t>(i));
    const int fromRow = static_cast<int>(std::clamp<double>(top, 0, size.height()));
    const int toRow = static_cast<int>(std::clamp<double>(bottom + 1, 0, size.height()));
    if (fromRow < toRow) {
      ++reaching[static_cast<std::size_t>(fromRow)];
      --reaching[static_cast<std::size_t>(toRow)];
    }
  }
  bands.blank = std::make_unique<bool[]>(static_cast<std::size_t>(size.height()));
  int reached = 0;
  for (int row = 0; row < size.height(); ++row) {
    reached += reaching[static_cast<std::size_t>(row)];
    bands.blank[static_cast<std::size_t>(row)] = reached == 0;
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
                      bool transparent,
                      std::function<Encoded(const QImage&, std::span<const bool> blank, bool last)> encode,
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

  // A band that memory cannot be found for fails the picture, not the program: nothing may
  // leave a worker thread.
  auto paintOne = [&](CanvasPainter& painter, int index) {
    Done done;
    try {
      const QImage band = paintBand(picture, geometry, bands, index, transparent, painter);
      if (!band.isNull()) {
        const std::span<const bool> blank(bands.blank.get() + std::size_t{1} * index * bands.rows,
                                          static_cast<std::size_t>(band.height()));
        done.encoded = encode(band, blank, index == bands.count - 1);
        done.painted = true;
      }
    } catch (const std::bad_alloc&) {
      done = Done{};
    }
    return done;
  };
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
      Done done = paintOne(painter, index);
      std::lock_guard lock(mutex);
      ready.emplace(index, std::move(done));
      changed.notify_all();
    }
  };
  std::vector<std::thread> threads;
  for (int i = 0; i < workers; ++i) {
    try {
      threads.emplace_back(work);
    } catch (const std::system_error&) {
      break;  // the system gives no more threads: fewer paint
    }
  }
  // Without a single worker the bands are painted here, one after the other.
  CanvasPainter ownPainter;

  ExportResult result;
  result.pixels = geometry.pixels();
  for (int index = 0; index < bands.count && result.ok(); ++index) {
    Done done;
    if (threads.empty()) {
      done = paintOne(ownPainter, index);
    } else {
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
  clearUpperVectorHalves();  // a plain loop right after painting (ui/vector_registers.h)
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
      [alpha](const QImage& band, std::span<const bool> blank, bool last) {
        return PngEncoder::compress(band, band.height(), alpha, last, blank);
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
      [](const QImage& band, std::span<const bool>, bool) { return rgbRows(band, band.height()); },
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
