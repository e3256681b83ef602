#pragma once
// A JPEG file written row by row with libjpeg, so the picture never has to be whole in memory.

#include <QSize>
#include <memory>

class QIODevice;

namespace flow::ui {

class JpegEncoder {
 public:
  explicit JpegEncoder(QIODevice& out);
  ~JpegEncoder();

  // Starts the file: `dpi` is recorded as its pixel density.
  bool begin(QSize size, int dpi, int quality = 90);
  // Appends `rows` rows of 8-bit RGB, `stride` bytes apart, in top-to-bottom order.
  bool append(const unsigned char* rgb, int rows, int stride);
  bool finish();

  struct State;  // libjpeg's records and the callbacks' view of them

 private:
  std::unique_ptr<State> state_;
};

}  // namespace flow::ui
