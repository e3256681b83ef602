// Arbitrary bytes as a drawing file: opening must either succeed or fail cleanly, leaving
// the canvas as it was; a file that opened saves and reopens to the same drawing; and read on
// several threads, the bytes give the same drawing or the same refusal as on one.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/canvas.h"
#include "engine/document.h"
#include "engine/psr_file.h"

namespace {

std::string TempPath(const char* suffix) {
  return "/tmp/fuzz_open_" + std::to_string(::getpid()) + suffix;
}

bool WriteFile(const std::string& path, const std::uint8_t* data, std::size_t size) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  bool ok = std::fwrite(data, 1, size, file) == size;
  return std::fclose(file) == 0 && ok;
}

void ReadsAlikeOnThreads(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  engine::Document alone;
  engine::Document shared;
  engine::ReadOptions one;
  one.threads = 1;
  engine::ReadOptions three;
  three.threads = 3;
  three.parallelFromBytes = 0;  // cut even the smallest input into shares
  std::string error = engine::ReadDrawing(text, alone, one);
  if (engine::ReadDrawing(text, shared, three) != error) std::abort();
  if (error.empty() && engine::WriteDrawing(alone) != engine::WriteDrawing(shared)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ReadsAlikeOnThreads(data, size);
  std::string path = TempPath(".psr");
  if (!WriteFile(path, data, size)) return 0;

  engine::Canvas canvas;
  canvas.SetDataObject("d_flow_design_draw");
  canvas.Modify("create text(name=keep text='x')");
  std::string before = canvas.Describe("canvas.objects");
  std::string error = canvas.SetDataObject(path);
  if (!error.empty()) {
    if (canvas.Describe("canvas.objects") != before) std::abort();
  } else {
    std::string again = TempPath("_again.psr");
    if (!canvas.SaveAs(again).empty()) std::abort();
    engine::Canvas reopened;
    if (!reopened.SetDataObject(again).empty()) std::abort();
    if (reopened.Describe("canvas.objects") != canvas.Describe("canvas.objects")) std::abort();
    if (reopened.RowCount() != canvas.RowCount()) std::abort();
    std::remove(again.c_str());
  }
  std::remove(path.c_str());
  return 0;
}
