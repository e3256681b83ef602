#include "render/jpeg_encoder.h"

#include <QIODevice>
#include <csetjmp>
#include <cstdio>
#include <vector>

#include <jpeglib.h>

#include "render/vector_registers.h"

namespace flow::ui {

// libjpeg reports a fatal error through error_exit, which must not return: it jumps back to
// the call that started the failed step, and the encoder is spent from then on.
struct JpegEncoder::State {
  jpeg_compress_struct info{};
  jpeg_error_mgr errors{};
  jpeg_destination_mgr destination{};
  std::jmp_buf failure{};
  QIODevice* out = nullptr;
  std::vector<JOCTET> buffer = std::vector<JOCTET>(1 << 16);
  bool started = false;
  bool failed = false;
};

namespace {

using State = JpegEncoder::State;

State& stateOf(j_compress_ptr info) { return *static_cast<State*>(info->client_data); }

void failJump(j_common_ptr info) {
  State& state = stateOf(reinterpret_cast<j_compress_ptr>(info));
  state.failed = true;
  std::longjmp(state.failure, 1);
}

void startDestination(j_compress_ptr info) {
  State& state = stateOf(info);
  info->dest->next_output_byte = state.buffer.data();
  info->dest->free_in_buffer = state.buffer.size();
}

boolean emptyBuffer(j_compress_ptr info) {
  State& state = stateOf(info);
  const auto length = static_cast<qint64>(state.buffer.size());
  if (state.out->write(reinterpret_cast<const char*>(state.buffer.data()), length) != length)
    failJump(reinterpret_cast<j_common_ptr>(info));
  startDestination(info);
  return TRUE;
}

void termDestination(j_compress_ptr info) {
  State& state = stateOf(info);
  const auto length = static_cast<qint64>(state.buffer.size() - info->dest->free_in_buffer);
  if (state.out->write(reinterpret_cast<const char*>(state.buffer.data()), length) != length)
    failJump(reinterpret_cast<j_common_ptr>(info));
}

}  // namespace

JpegEncoder::JpegEncoder(QIODevice& out) : state_(std::make_unique<State>()) {
  state_->out = &out;
  state_->info.err = jpeg_std_error(&state_->errors);
  state_->errors.error_exit = failJump;
  state_->errors.output_message = [](j_common_ptr) {};  // warnings are not ours to print
  state_->info.client_data = state_.get();
  jpeg_create_compress(&state_->info);
  state_->destination.init_destination = startDestination;
  state_->destination.empty_output_buffer = emptyBuffer;
  state_->destination.term_destination = termDestination;
  state_->info.dest = &state_->destination;
}

JpegEncoder::~JpegEncoder() { jpeg_destroy_compress(&state_->info); }

bool JpegEncoder::begin(QSize size, int dpi, int quality) {
  if (state_->failed) return false;
  if (setjmp(state_->failure)) return false;
  jpeg_compress_struct& info = state_->info;
  info.image_width = static_cast<JDIMENSION>(size.width());
  info.image_height = static_cast<JDIMENSION>(size.height());
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  if (dpi > 0 && dpi <= 65535) {
    info.density_unit = 1;  // dots per inch
    info.X_density = info.Y_density = static_cast<UINT16>(dpi);
  }
  jpeg_start_compress(&info, TRUE);
  state_->started = true;
  return true;
}

bool JpegEncoder::append(const unsigned char* rgb, int rows, int stride) {
  if (state_->failed || !state_->started) return false;
  if (setjmp(state_->failure)) return false;
  clearUpperVectorHalves();  // libjpeg's plain paths run at their speed only so
  for (int y = 0; y < rows; ++y) {
    JSAMPROW row = const_cast<JSAMPROW>(rgb + static_cast<std::ptrdiff_t>(y) * stride);
    jpeg_write_scanlines(&state_->info, &row, 1);
  }
  return true;
}

bool JpegEncoder::finish() {
  if (state_->failed || !state_->started) return false;
  if (setjmp(state_->failure)) return false;
  jpeg_finish_compress(&state_->info);
  return true;
}

}  // namespace flow::ui
