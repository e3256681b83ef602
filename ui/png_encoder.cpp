#include "ui/png_encoder.h"

#include <QIODevice>
#include <QtEndian>
#include <cmath>
#include <cstring>
#include <vector>
#include <zlib.h>

namespace flow::ui {
namespace {

constexpr unsigned char kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr int kFilterSub = 1;
constexpr int kFilterUp = 2;
// Drawings are mostly runs of one colour: run-length matching at the fastest level packs them
// nearly as tight as a full search, in a fraction of the time.
constexpr int kDeflateLevel = 1;
constexpr int kDeflateStrategy = Z_RLE;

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

// The band's rows with their filter bytes: the first row against its left neighbours (it has
// no row above in this band), the others against the row above, which turns the long
// vertical runs of a drawing into zeros.
std::vector<unsigned char> filteredRows(const QImage& band, int rows, bool alpha) {
  const int bpp = alpha ? 4 : 3;
  const std::size_t rowLength = static_cast<std::size_t>(band.width()) * bpp;
  std::vector<unsigned char> filtered((rowLength + 1) * static_cast<std::size_t>(rows));
  std::vector<unsigned char> previous(rowLength), current(rowLength);
  unsigned char* out = filtered.data();
  for (int y = 0; y < rows; ++y) {
    rowBytes(band, y, alpha, current.data());
    if (y == 0) {
      *out++ = kFilterSub;
      for (std::size_t i = 0; i < rowLength; ++i)
        out[i] = static_cast<unsigned char>(current[i] - (i >= static_cast<std::size_t>(bpp) ? current[i - bpp] : 0));
    } else {
      *out++ = kFilterUp;
      for (std::size_t i = 0; i < rowLength; ++i)
        out[i] = static_cast<unsigned char>(current[i] - previous[i]);
    }
    out += rowLength;
    std::swap(previous, current);
  }
  return filtered;
}

QByteArray deflateRaw(const std::vector<unsigned char>& data, bool last) {
  z_stream stream{};
  if (deflateInit2(&stream, kDeflateLevel, Z_DEFLATED, -15, 8, kDeflateStrategy) != Z_OK)
    return {};
  QByteArray out;
  // Room for the whole band in one call, with the flush marker.
  out.resize(static_cast<qsizetype>(deflateBound(&stream, static_cast<uLong>(data.size())) + 64));
  stream.next_in = const_cast<unsigned char*>(data.data());
  stream.avail_in = static_cast<uInt>(data.size());
  stream.next_out = reinterpret_cast<unsigned char*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  // A band other than the last ends on a byte boundary without ending the stream, so the
  // next band's data can follow it.
  const int status = deflate(&stream, last ? Z_FINISH : Z_SYNC_FLUSH);
  const bool done = last ? status == Z_STREAM_END : status == Z_OK && stream.avail_in == 0;
  out.resize(done ? static_cast<qsizetype>(stream.total_out) : 0);
  deflateEnd(&stream);
  return out;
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

PngBand PngEncoder::compress(const QImage& band, int rows, bool alpha, bool last) {
  // Transparent pixels are stored unpremultiplied.
  const std::vector<unsigned char> filtered =
      filteredRows(alpha ? band.convertToFormat(QImage::Format_RGBA8888) : band, rows, alpha);
  PngBand out;
  out.filteredLength = static_cast<qint64>(filtered.size());
  out.adler = adler32_z(1, filtered.data(), filtered.size());
  out.deflated = deflateRaw(filtered, last);
  return out;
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
