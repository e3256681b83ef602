// Moving a block that 200 connectors touch: the redraw after the move, on a drawing of 200
// blocks with just those connectors and on one of 2,000 blocks and 2,000 connectors. The cost
// should follow the connectors touched, not the size of the drawing.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/designer.h"
#include "engine/canvas.h"
#include "tests/support/fake_window_system.h"

namespace {

constexpr int kTouching = 200;

std::string block_name(int k) { return (k % 2 ? "oval_" : "r_") + std::to_string(k); }

// A drawing of `blocks` blocks (ellipses and rectangles with captions) and `connectors`
// connectors, of which every connectors / kTouching-th starts or ends at oval_1.
struct Drawing {
  engine::Canvas canvas;
  flow::testing::FakeWindowSystem windows;
  std::unique_ptr<flow::w_flow_design> w;

  Drawing(int blocks, int connectors) {
    canvas.SetDataObject("d_flow_design_draw");
    canvas.InsertRow(0);
    w = std::make_unique<flow::w_flow_design>(canvas, windows);
    for (int k = 1; k <= blocks; ++k) {
      const int x = 100 + (k % 50) * 700, y = 100 + (k / 50) * 400;
      const std::string name = block_name(k);
      const std::string type = k % 2 ? "ellipse" : "rectangle";
      canvas.Modify("create " + type + "(band=detail name=" + name + box(x, y, 500, 240) +
                    " moveable=1 resizeable=1)");
      canvas.Modify("create text(band=detail name=" + name + "_text" +
                    box(x + 83, y + 40, 333, 160) + " text='" + name + "' moveable=1)");
    }
    const int step = connectors / kTouching;
    int other = 0;
    for (int i = 1; i <= connectors; ++i) {
      std::string start, end;
      const int style = i % 3;
      if (i % step == 0) {
        const std::string partner = block_name(2 + (i / step) % (blocks - 1));
        start = i % 2 ? "oval_1" : partner;
        end = i % 2 ? partner : "oval_1";
      } else {
        start = block_name(2 + (other++ % (blocks - 1)));
        end = block_name(2 + (other * 7 % (blocks - 1)));
      }
      add_connector(i, start, end, style);
    }
    w->counters().connectors() = connectors;
  }

  static std::string box(int x, int y, int width, int height) {
    return " x='" + std::to_string(x) + "' y='" + std::to_string(y) + "' width='" +
           std::to_string(width) + "' height='" + std::to_string(height) + "'";
  }

  // The segments that drawing the connector would create; their end points do not matter,
  // the redraw computes them again.
  void add_connector(int number, const std::string& start, const std::string& end, int style) {
    const std::string tag = start + "|" + end + "@" + std::to_string(style);
    for (int code = 0; code <= style; ++code) segment(number, code, tag);
    for (int code : {7, 8, 9}) segment(number, code, tag);
  }
  void segment(int number, int code, const std::string& tag) {
    canvas.Modify("create line(band=detail name=" + w->wf_line_name(number, code) +
                  " x1='0' y1='0' x2='10' y2='10' tag='" + tag + "')");
  }

  // The hub alternates between two places so that every redraw really moves segments.
  void move_hub(int round) {
    canvas.Modify(std::string("oval_1.x=") + (round % 2 ? "1800" : "1700"));
    w->selection().set_object("oval_1");
  }
};

void BM_RedrawLines(benchmark::State& state) {
  Drawing d(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  int round = 0;
  for (auto _ : state) {
    d.move_hub(++round);
    benchmark::DoNotOptimize(d.w->redraw_lines());
  }
  state.counters["objects"] = static_cast<double>(d.canvas.ObjectCount());
}
BENCHMARK(BM_RedrawLines)
    ->ArgNames({"blocks", "connectors"})
    ->Args({200, kTouching})
    ->Args({2000, 2000})
    ->Unit(benchmark::kMillisecond);

// The same redraws drawn one by one, each with its own walk over all text objects: what the
// collected front-bringing of redraw_lines saves.
void BM_RedrawOneByOne(benchmark::State& state) {
  Drawing d(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  int round = 0;
  for (auto _ : state) {
    d.move_hub(++round);
    d.canvas.SetRedraw(false);
    d.w->connectors().set_drag_mode(true);
    for (int i = 1; i <= d.w->counters().connectors(); ++i) {
      const flow::line_tag t = d.w->wf_parse_line_tag(d.w->wf_line_name(i, 0));
      if (t.is_start_object != "oval_1" && t.is_end_object != "oval_1") continue;
      std::string start = t.is_start_object, end = t.is_end_object;
      d.w->wf_draw_line(start, end, i, t.line_style, 0);
    }
    d.w->connectors().set_drag_mode(false);
    d.canvas.SetRedraw(true);
  }
}
BENCHMARK(BM_RedrawOneByOne)
    ->ArgNames({"blocks", "connectors"})
    ->Args({200, kTouching})
    ->Args({2000, 2000})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
