// What the canvas engine holds per object of a typical drawing, and what saving and opening
// a million objects cost. The drawing: bench/typical_drawing.h, saved as the designer saves
// it (every property written).
//
// The memory held is the growth of the process's anonymous resident memory from before the
// open to after it (the file's buffers freed), so it counts every allocation the open made,
// wherever it was made; reported per object as bytes_per_object.

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "bench/process_memory.h"
#include "bench/typical_drawing.h"
#include "engine/canvas.h"

namespace {

namespace fs = std::filesystem;

// The saved drawing of `blocks` blocks, made once.
std::string SavedDrawing(int blocks) {
  static std::map<int, std::string> made;
  auto found = made.find(blocks);
  if (found != made.end()) return found->second;
  const fs::path path = flow::bench::BenchFile(std::to_string(blocks) + ".psr");
  flow::bench::WriteTypicalDrawing(path, blocks, true);
  return made.emplace(blocks, path.string()).first->second;
}

// Opens the saved drawing of range(0) blocks and looks up one point, as the designer's first
// paint does (which builds the spatial index); reports what the canvas then holds.
void BM_HeldAfterOpen(benchmark::State& state) {
  const std::string path = SavedDrawing(static_cast<int>(state.range(0)));
  double perObject = 0;
  std::size_t objects = 1;
  for (auto _ : state) {
    state.PauseTiming();
    ::malloc_trim(0);
    const long before = flow::bench::ProcessMemoryBytes("RssAnon");
    state.ResumeTiming();
    engine::Canvas canvas;
    if (!canvas.SetDataObject(path).empty()) return state.SkipWithError("open failed");
    benchmark::DoNotOptimize(canvas.ObjectAt(10, 10));
    state.PauseTiming();
    ::malloc_trim(0);
    objects = canvas.ObjectCount();
    perObject = static_cast<double>(flow::bench::ProcessMemoryBytes("RssAnon") - before) / static_cast<double>(canvas.ObjectCount());
    state.ResumeTiming();
  }
  state.counters["bytes_per_object"] = perObject;
  state.counters["file_bytes_per_object"] =
      static_cast<double>(fs::file_size(path)) / static_cast<double>(objects);
}
BENCHMARK(BM_HeldAfterOpen)->Arg(10000)->Arg(166667)->Unit(benchmark::kMillisecond)->Iterations(3);

// A million objects (166,667 blocks) saved and opened again, each iteration the same work.
void BM_SaveAndOpenAMillion(benchmark::State& state) {
  const std::string path = SavedDrawing(166667);
  engine::Canvas canvas;
  if (!canvas.SetDataObject(path).empty()) return state.SkipWithError("open failed");
  const std::string copy = path + ".copy.psr";
  for (auto _ : state) {
    if (!canvas.SaveAs(copy).empty()) return state.SkipWithError("save failed");
    engine::Canvas reopened;
    if (!reopened.SetDataObject(copy).empty()) return state.SkipWithError("reopen failed");
    if (reopened.ObjectCount() != canvas.ObjectCount()) return state.SkipWithError("objects lost");
  }
  state.counters["objects"] = static_cast<double>(canvas.ObjectCount());
  state.counters["file_bytes"] = static_cast<double>(fs::file_size(copy));
  fs::remove(copy);
}
BENCHMARK(BM_SaveAndOpenAMillion)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
