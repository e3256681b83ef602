#include "render/png_encoder.h"

#include <QIODevice>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <span>
#include <vector>
#include <zlib.h>

#include "render/vector_registers.h"

namespace flow::ui {
namespace {

constexpr unsigned char kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr int kFilterSub = 1;
constexpr int kFilterUp = 2;
// The fastest level: drawings are mostly long runs of one colour, which it packs well (the
// filtered rows of a 10,000-block drawing: 1.9 MB, against 13 MB with run-length matching
// only, which is no faster).
constexpr int kDeflateLevel = 1;
constexpr int kDeflateStrategy = Z_DEFAULT_STRATEGY;

QByteArray bigEndian32(quint32 value) {
  QByteArray bytes(4, '\0');
  qToBigEndian(value, bytes.data());
  return bytes;
}

// One row of `band` as RGB or RGBA bytes.
void rowBytes(const QImage& band, int y, bool alpha, unsigned char* out) {
  const int width = band.width();
  if (alpha) {  // RGBA8888 already
    std::memcpy(out, band.constScanLine(y), static_cast<std::size_t>(width) * 4);
    return;
  }
  const auto* pixels = reinterpret_cast<const QRgb*>(band.constScanLine(y));
  for (int x = 0; x < width; ++x) {
    const QRgb pixel = pixels[x];
    out[0] = static_cast<unsigned char>(qRed(pixel));
    out[1] = static_cast<unsigned char>(qGreen(pixel));
    out[2] = static_cast<unsigned char>(qBlue(pixel));
    out += 3;
  }
}

// Deflates the filtered rows of a band one row at a time, so only the compressed band is
// held, never the band filtered whole.
class BandDeflater {
 public:
  BandDeflater() { ok_ = deflateInit2(&stream_, kDeflateLevel, Z_DEFLATED, -15, 8, kDeflateStrategy) == Z_OK; }
  ~BandDeflater() {
    if (ok_) deflateEnd(&stream_);
  }

  void add(const unsigned char* data, std::size_t length) {
    adler_ = adler32_z(adler_, data, length);
    length_ += static_cast<qint64>(length);
    run(data, length, Z_NO_FLUSH);
  }
  // A band other than the last ends on a byte boundary without ending the stream, so the
  // next band's data can follow it.
  PngBand finish(bool last) {
    run(nullptr, 0, last ? Z_FINISH : Z_SYNC_FLUSH);
    PngBand band;
    if (ok_) band.deflated = out_.left(static_cast<qsizetype>(stream_.total_out));
    band.adler = adler_;
    band.filteredLength = length_;
    return band;
  }

 private:
  void run(const unsigned char* data, std::size_t length, int flush) {
    if (!ok_) return;
    stream_.next_in = const_cast<unsigned char*>(data);
    stream_.avail_in = static_cast<uInt>(length);
    for (;;) {
      if (out_.size() - static_cast<qsizetype>(stream_.total_out) < 4096)
        out_.resize(std::max<qsizetype>(out_.size() * 2, 1 << 16));
      stream_.next_out = reinterpret_cast<unsigned char*>(out_.data()) + stream_.total_out;
      stream_.avail_out = static_cast<uInt>(out_.size() - static_cast<qsizetype>(stream_.total_out));
      const int status = deflate(&stream_, flush);
      if (status == Z_STREAM_END) return;
      if (status != Z_OK && status != Z_BUF_ERROR) {
        ok_ = false;
        return;
      }
      // Done when the input is used up and, for a flush, the output had room to spare.
      if (stream_.avail_in == 0 && (flush == Z_NO_FLUSH || stream_.avail_out > 0)) return;
    }
  }

  z_stream stream_{};
  bool ok_ = false;
  QByteArray out_;
  unsigned long adler_ = 1;
  qint64 length_ = 0;
};

// Filters the band's rows into `deflater`: the first row against its left neighbours (it has
// no row above in this band), the others against the row above, which turns the long
// vertical runs of a drawing into zeros. A blank row (all background) after a blank row is
// zeros whole: it is handed on as such, never read.
void filterRows(const QImage& band, int rows, bool alpha, std::span<const bool> blank,
                BandDeflater& deflater) {
  const int bpp = alpha ? 4 : 3;
  const std::size_t rowLength = static_cast<std::size_t>(band.width()) * bpp;
  std::vector<unsigned char> previous(rowLength), current(rowLength), filtered(rowLength + 1);
  std::vector<unsigned char> unchanged;
  bool previousBlank = false;
  for (int y = 0; y < rows; ++y) {
    const bool isBlank = static_cast<std::size_t>(y) < blank.size() && blank[static_cast<std::size_t>(y)];
    if (y > 0 && isBlank && previousBlank) {
      if (unchanged.empty()) {
        unchanged.assign(rowLength + 1, 0);
        unchanged[0] = kFilterUp;
      }
      deflater.add(unchanged.data(), unchanged.size());
      continue;  // the row above stays the background row it was
    }
    previousBlank = isBlank;
    rowBytes(band, y, alpha, current.data());
    unsigned char* out = filtered.data() + 1;
    if (y == 0) {
      filtered[0] = kFilterSub;
      for (std::size_t i = 0; i < rowLength; ++i)
        out[i] = static_cast<unsigned char>(current[i] - (i >= static_cast<std::size_t>(bpp) ? current[i - bpp] : 0));
    } else {
      filtered[0] = kFilterUp;
      for (std::size_t i = 0; i < rowLength; ++i)
        out[i] = static_cast<unsigned char>(current[i] - previous[i]);
    }
    deflater.add(filtered.data(), filtered.size());
    std::swap(previous, current);
  }
}

}  // namespace

bool PngEncoder::chunk(const char type[4], const QByteArray& data) {
  QByteArray head = bigEndian32(static_cast<quint32>(data.size()));
  head.append(type, 4);
  uLong crc = crc32(0, reinterpret_cast<const Bytef*>(type), 4);
  crc = crc32_z(crc, reinterpret_cast<const Bytef*>(data.constData()), static_cast<z_size_t>(data.size()));
  return out_.write(head) == head.size() && out_.write(data) == data.size() &&
         out_.write(bigEndian32(static_cast<quint32>(crc))) == 4;
}

bool PngEncoder::begin(QSize size, bool alpha, int dpi) {
  if (out_.write(reinterpret_cast<const char*>(kSignature), sizeof kSignature) != sizeof kSignature)
    return false;
  QByteArray header = bigEndian32(static_cast<quint32>(size.width()));
  header += bigEndian32(static_cast<quint32>(size.height()));
  header += char(8);                  // bits per sample
  header += char(alpha ? 6 : 2);      // RGBA or RGB
  header += QByteArray(3, '\0');      // deflate, adaptive filters, not interlaced
  if (!chunk("IHDR", header)) return false;
  if (dpi > 0) {
    const auto perMetre = static_cast<quint32>(std::lround(dpi / 0.0254));
    QByteArray physical = bigEndian32(perMetre) + bigEndian32(perMetre);
    physical += char(1);  // the unit is the metre
    if (!chunk("pHYs", physical)) return false;
  }
  // The zlib header: deflate with a 32 KiB window, fastest compression.
  return chunk("IDAT", QByteArray("\x78\x01", 2));
}

PngBand PngEncoder::compress(const QImage& band, int rows, bool alpha, bool last,
                             std::span<const bool> blank) {
  BandDeflater deflater;
  // Transparent pixels are stored unpremultiplied.
  const QImage pixels = alpha ? band.convertToFormat(QImage::Format_RGBA8888) : band;
  // After painting, the filter loops and zlib run at their speed only with clean registers.
  clearUpperVectorHalves();
  filterRows(pixels, rows, alpha, blank, deflater);
  return deflater.finish(last);
}

bool PngEncoder::append(const PngBand& band) {
  if (band.deflated.isEmpty()) return false;
  adler_ = adler32_combine(adler_, band.adler, static_cast<z_off_t>(band.filteredLength));
  return chunk("IDAT", band.deflated);
}

bool PngEncoder::finish() {
  return chunk("IDAT", bigEndian32(static_cast<quint32>(adler_))) && chunk("IEND", {});
}

}  // namespace flow::ui
