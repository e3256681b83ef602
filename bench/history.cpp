// Undo and redo of moving a block that 20 connectors touch, on drawings of 1,000 and 100,000
// objects: what one step costs to take back and to make again should follow what the step
// changed, not the size of the drawing. And the memory that 1,000 such steps add to the
// 100,000-object drawing, by the history's own count and by the allocator's.
//
// A move of a block other than the one moved last is measured as well: its redraw brings
// every text object above the connectors it moved, and the step keeps each of them.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <memory>
#include <string>
#include <vector>

#include "app/designer.h"
#include "engine/canvas.h"
#include "tests/support/fake_window_system.h"

namespace {

constexpr int kTouching = 20;

std::string box(int x, int y, int width, int height) {
  return " x='" + std::to_string(x) + "' y='" + std::to_string(y) + "' width='" +
         std::to_string(width) + "' height='" + std::to_string(height) + "'";
}

std::string block_name(int k) { return (k % 2 ? "oval_" : "r_") + std::to_string(k); }

// Blocks (an ellipse or a rectangle with its caption) on a grid of cells, and connectors of
// four segments, about `objects` objects in all: a fifth of them blocks' shapes and captions,
// the rest connector segments. oval_1 is joined to 20 other blocks; the other connectors join
// blocks at random.
struct Drawing {
  engine::Canvas canvas;
  flow::testing::FakeWindowSystem windows;
  std::unique_ptr<flow::w_flow_design> w;
  int blocks = 0;

  explicit Drawing(int objects) {
    canvas.SetDataObject("d_flow_design_draw");
    w = std::make_unique<flow::w_flow_design>(canvas, windows);
    w->open();
    w->resize();
    blocks = objects / 10;
    const int connectors = (objects - 2 * blocks) / 4;
    std::string commands;
    for (int k = 1; k <= blocks; ++k) {
      const std::string name = block_name(k);
      commands += std::string("create ") + (k % 2 ? "ellipse" : "rectangle") +
                  "(band=detail name=" + name + box(cellX(k), cellY(k), 500, 240) +
                  " moveable=1 resizeable=1) create text(band=detail name=" + name + "_text" +
                  box(cellX(k) + 83, cellY(k) + 40, 333, 160) + " text='" + name +
                  "' moveable=1) ";
    }
    unsigned seed = 1;
    auto other = [&] {
      seed = seed * 1103515245u + 12345u;
      return block_name(2 + static_cast<int>((seed >> 8) % static_cast<unsigned>(blocks - 1)));
    };
    for (int i = 1; i <= connectors; ++i) {
      const std::string start = i <= kTouching ? "oval_1" : other();
      const std::string tag = start + "|" + other() + "@0";
      for (const char* code : {"", "h", "i", "j"})
        commands += "create line(band=detail name=line_" + std::to_string(i) + code +
                    " x1='0' y1='0' x2='10' y2='10' tag='" + tag + "') ";
    }
    canvas.Modify(commands);
    w->counters().of(flow::NodeKind::Ellipse) = w->counters().of(flow::NodeKind::Rectangle) = blocks;
    w->counters().connectors() = connectors;
    // The drawing as opened: no history yet. The hub is moved once, so that its connectors
    // have been routed and the text objects brought in front, as every later move of it
    // leaves them.
    canvas.ClearHistory();
    move(1, 1);
  }

  // Cells 700 x 400 apart, the block at their top left: a move of 50 x 40 stays in the cell.
  static int cellX(int k) { return 100 + (k % 100) * 700; }
  static int cellY(int k) { return 100 + (k / 100) * 400; }

  // A move of block `k` as the window makes it: a press on the shape beside its caption and
  // above the connectors that leave its middle, the view dragging it, the release and the
  // follow-up.
  void move(int k, int round) {
    const std::string name = block_name(k);
    const int x = cellX(k) + (round % 2 ? 50 : 0), y = cellY(k) + (round % 2 ? 40 : 0);
    const engine::Object* block = canvas.Find(name);
    canvas.SetPointerPosition(block->x + 60, block->y + 60);
    w->dw_drawing_clicked();
    windows.runPosted();
    canvas.Modify(name + ".x=" + std::to_string(x) + " " + name + ".y=" + std::to_string(y));
    w->dw_drawing_lbuttonup();
    windows.runPosted();
  }
};

// Undo and redo of the last step, which moved block `moved` after the hub had been moved.
void UndoRedo(benchmark::State& state, int moved) {
  Drawing d(static_cast<int>(state.range(0)));
  d.move(1, 2);
  const std::size_t before = d.canvas.HistoryBytes();
  d.move(moved, 3);
  const std::size_t stepBytes = d.canvas.HistoryBytes() - before;
  for (auto _ : state) {
    d.w->ue_undo();
    d.w->ue_redo();
  }
  state.counters["objects"] = static_cast<double>(d.canvas.ObjectCount());
  // Each iteration is two steps: one taken back, one made again.
  state.counters["per_step"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * 2,
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["step_bytes"] = static_cast<double>(stepBytes);
}

void BM_UndoRedoMove(benchmark::State& state) { UndoRedo(state, 1); }
BENCHMARK(BM_UndoRedoMove)->ArgName("objects")->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// The step moved another block just after the hub had been moved. The blocks are joined at
// random, so a block taken by its place would be touched by more connectors in one drawing
// than in the other: the block taken is the first that exactly four connectors touch, none of
// them the hub's, at both sizes, so that the steps compared change as much.
void BM_UndoRedoMoveOfAnotherBlock(benchmark::State& state) {
  Drawing d(static_cast<int>(state.range(0)));
  std::vector<int> touching(static_cast<std::size_t>(d.blocks) + 1, 0);
  for (int i = 1; i <= d.w->counters().connectors(); ++i) {
    const std::string tag = d.canvas.Describe("line_" + std::to_string(i) + ".tag");
    for (const std::string& end : {tag.substr(0, tag.find('|')),
                                   tag.substr(tag.find('|') + 1, tag.find('@') - tag.find('|') - 1)}) {
      // A block the hub joins is never taken.
      int& count = touching[static_cast<std::size_t>(std::stoi(end.substr(end.find('_') + 1)))];
      count = i <= kTouching || count < 0 ? -1 : count + 1;
    }
  }
  int moved = 2;
  while (moved <= d.blocks && touching[static_cast<std::size_t>(moved)] != 4) ++moved;
  if (moved > d.blocks) {
    state.SkipWithError("no block that four connectors touch");
    return;
  }
  state.counters["block"] = moved;
  UndoRedo(state, moved);
}
BENCHMARK(BM_UndoRedoMoveOfAnotherBlock)
    ->ArgName("objects")
    ->Arg(1000)
    ->Arg(100000)
    ->Unit(benchmark::kMicrosecond);

// The memory 1,000 moves of the hub add: the history's own count of its bytes, and what the
// allocator holds more after them than before.
void BM_MemoryOfAThousandMoves(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto d = std::make_unique<Drawing>(static_cast<int>(state.range(0)));
    malloc_trim(0);
    const std::size_t before = mallinfo2().uordblks;
    const std::size_t historyBefore = d->canvas.HistoryBytes();
    state.ResumeTiming();
    for (int round = 2; round < 1002; ++round) d->move(1, round);
    state.PauseTiming();
    malloc_trim(0);
    const std::size_t after = mallinfo2().uordblks;
    state.counters["history_MiB"] =
        static_cast<double>(d->canvas.HistoryBytes() - historyBefore) / (1 << 20);
    // Signed: the allocator can hold less after the moves than before (storage kept from building
    // the drawing is let go), which an unsigned difference shows as some terabytes.
    state.counters["malloc_MiB"] =
        (static_cast<double>(after) - static_cast<double>(before)) / (1 << 20);
    state.counters["steps"] = static_cast<double>(d->canvas.HistorySteps());
    state.counters["objects"] = static_cast<double>(d->canvas.ObjectCount());
    d.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_MemoryOfAThousandMoves)
    ->ArgName("objects")
    ->Arg(100000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
