// Canvas engine costs on large drawings: creating, describing, saving, opening, restacking.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/canvas.h"
#include "engine/document.h"
#include "engine/psr_file.h"

namespace {

// The create text of object `i`: ellipses, captions and connector segments in turn, written
// the way the designer writes them.
std::string CreateText(int i) {
  std::string n = std::to_string(i);
  std::string x = std::to_string((i * 37) % 3400), y = std::to_string((i * 53) % 3900);
  switch (i % 3) {
    case 0:
      return "create ellipse(band=detail x='" + x + "' y='" + y +
             "' height='300' width='500'  name=oval_" + n +
             " visible='1' resizeable=1  moveable=1 brush.hatch='6' brush.color='32768'"
             " pen.style='0' pen.width='5' pen.color='0'  background.mode='2'"
             " background.color='65280' )";
    case 1:
      return "create text(band=detail color='0' alignment='2' border='0' height.autosize=No "
             " moveable=1  resizeable=0  x='" + x + "' y='" + y +
             "' height='180' width='353.333333333333' text='审批 " + n + "' name=oval_" + n +
             "_text  tag='描述~r第二行'  font.face='Arial'  font.height='-10'  font.weight='400'"
             "  font.family='2'  font.pitch='2'  font.charset='0'  font.italic='0'"
             "  font.strikethrough='0'  font.underline='0'  background.mode='2'"
             "  background.color='553648127')";
    default:
      return "create line( band=detail moveable=0  resizeable=0  x1='" + x + "' y1='" + y +
             "'  x2='480'  y2='150'  name=line_" + n + " tag='oval_1|r_2@0' pen.style='0'"
             " pen.width='1' pen.color='0'  background.mode='0'  background.color='16777215')";
  }
}

void Fill(engine::Canvas& canvas, int count) {
  canvas.SetDataObject("d_flow_design_draw");
  canvas.InsertRow(0);
  for (int i = 0; i < count; ++i)
    if (!canvas.Modify(CreateText(i)).empty()) std::abort();  // the figures would mean nothing
}

std::string DrawingPath() {
  return (std::filesystem::temp_directory_path() /
          ("bench_engine_" + std::to_string(::getpid()) + ".psr"))
      .string();
}

// One saved 10,000-object drawing shared by the file benchmarks.
const std::string& SavedDrawing() {
  static const std::string path = [] {
    engine::Canvas canvas;
    Fill(canvas, 10000);
    std::string p = DrawingPath();
    if (!canvas.SaveAs(p).empty()) std::abort();
    std::atexit([] { std::filesystem::remove(DrawingPath()); });
    return p;
  }();
  return path;
}

void BM_Create10000(benchmark::State& state) {
  std::vector<std::string> texts;
  for (int i = 0; i < 10000; ++i) texts.push_back(CreateText(i));
  for (auto _ : state) {
    engine::Canvas canvas;
    canvas.SetDataObject("d_flow_design_draw");
    for (const std::string& text : texts) benchmark::DoNotOptimize(canvas.Modify(text));
  }
}
BENCHMARK(BM_Create10000)->Unit(benchmark::kMillisecond);

void BM_Describe100000(benchmark::State& state) {
  engine::Canvas canvas;
  Fill(canvas, 10000);
  std::vector<std::string> requests;
  for (int i = 0; i < 1000; ++i) {
    std::string n = std::to_string(i * 3);
    requests.push_back("oval_" + n + ".x oval_" + n + ".width");
  }
  for (auto _ : state) {
    for (int i = 0; i < 100000; ++i)
      benchmark::DoNotOptimize(canvas.Describe(requests[i % requests.size()]));
  }
}
BENCHMARK(BM_Describe100000)->Unit(benchmark::kMillisecond);

void BM_Save10000(benchmark::State& state) {
  engine::Canvas canvas;
  Fill(canvas, 10000);
  std::string path = DrawingPath() + ".save";
  for (auto _ : state) benchmark::DoNotOptimize(canvas.SaveAs(path));
  std::filesystem::remove(path);
}
BENCHMARK(BM_Save10000)->Unit(benchmark::kMillisecond);

void BM_Open10000(benchmark::State& state) {
  const std::string& path = SavedDrawing();
  for (auto _ : state) {
    engine::Canvas canvas;
    if (!canvas.SetDataObject(path).empty()) state.SkipWithError("open failed");
    benchmark::DoNotOptimize(canvas.ObjectCount());
  }
}
BENCHMARK(BM_Open10000)->Unit(benchmark::kMillisecond);

// The same file read on the calling thread alone, as a machine with one processor would.
void BM_Open10000OnOneThread(benchmark::State& state) {
  const std::string& path = SavedDrawing();
  engine::ReadOptions options;
  options.threads = 1;
  for (auto _ : state) {
    engine::Document document;
    if (!engine::LoadDrawingFile(path, document, options).empty())
      state.SkipWithError("open failed");
    benchmark::DoNotOptimize(document.Count());
  }
}
BENCHMARK(BM_Open10000OnOneThread)->Unit(benchmark::kMillisecond);

// The floor for opening: only reading the same file's lines into memory.
void BM_ReadLines10000(benchmark::State& state) {
  const std::string& path = SavedDrawing();
  for (auto _ : state) {
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) lines.push_back(line);
    benchmark::DoNotOptimize(lines.data());
  }
}
BENCHMARK(BM_ReadLines10000)->Unit(benchmark::kMillisecond);

// `count` texts t0, t1, ... on the drawing layout, in one Modify; false if it was refused.
bool FillWithTexts(engine::Canvas& canvas, int count) {
  canvas.SetDataObject("d_flow_design_draw");
  std::string text;
  for (int i = 0; i < count; ++i) text += " create text(name=t" + std::to_string(i) + ")";
  return canvas.Modify(text).empty();
}

// One bring-to-front per iteration, on canvases of 1,000 to 100,000 objects, cycling through
// 1,024 objects spread over the whole canvas.
void BM_BringToFront(benchmark::State& state) {
  engine::Canvas canvas;
  int count = static_cast<int>(state.range(0));
  if (!FillWithTexts(canvas, count)) return state.SkipWithError("create refused");
  std::vector<std::string> names;
  for (int i = 0; i < 1024; ++i) names.push_back("t" + std::to_string((i * 7919) % count));
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(canvas.SetPosition(names[i++ % 1024], "", true));
}
BENCHMARK(BM_BringToFront)->Arg(1000)->Arg(10000)->Arg(100000);

// The connector drawing's pattern: every object brought to the front in creation order, one
// call per iteration, round and round.
void BM_BringToFrontSweep(benchmark::State& state) {
  engine::Canvas canvas;
  int count = static_cast<int>(state.range(0));
  if (!FillWithTexts(canvas, count)) return state.SkipWithError("create refused");
  std::vector<std::string> names;
  for (int i = 0; i < count; ++i) names.push_back("t" + std::to_string(i));
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(canvas.SetPosition(names[i], "", true));
    if (++i == names.size()) i = 0;
  }
}
BENCHMARK(BM_BringToFrontSweep)->Arg(1000)->Arg(10000)->Arg(100000);

}  // namespace

BENCHMARK_MAIN();
