#pragma once
// A PNG file written band by band: each band's rows are filtered and deflated on their own
// (on any thread, in parallel), then appended in order to one zlib stream. Opaque pictures
// are 8-bit RGB, transparent ones RGBA.

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <span>

class QIODevice;

namespace flow::ui {

// One band's rows, filtered and deflated, ready to append.
struct PngBand {
  QByteArray deflated;       // raw deflate data, ending byte-aligned (or final for the last)
  unsigned long adler = 1;   // Adler-32 of the filtered rows
  qint64 filteredLength = 0; // bytes the rows filtered into
};

class PngEncoder {
 public:
  explicit PngEncoder(QIODevice& out) : out_(out) {}

  // The signature and the header chunks. `dpi` goes into the physical pixel size.
  bool begin(QSize size, bool alpha, int dpi);
  // Filters and deflates `rows` rows of `band` (RGB32 when opaque, ARGB32 premultiplied
  // when transparent). Safe to call on several threads at once; `last` ends the stream.
  // `blank` tells, row by row, which rows no object reaches: they are all background.
  static PngBand compress(const QImage& band, int rows, bool alpha, bool last,
                          std::span<const bool> blank = {});
  // Appends the next band, in top-to-bottom order.
  bool append(const PngBand& band);
  // The stream's checksum and the end chunk.
  bool finish();

 private:
  bool chunk(const char type[4], const QByteArray& data);

  QIODevice& out_;
  unsigned long adler_ = 1;
};

}  // namespace flow::ui
