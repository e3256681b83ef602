// Lanes on a large drawing: 10,000 blocks in 20 lanes of 500, each lane's blocks in rows of ten
// joined by connectors. The release of a lane's header dragged below the next lane (the lane,
// its 500 blocks and their connectors moved down, the next lane's moved up: 1,000 blocks in
// all), and the same move from the lane's menu (下移).

#include <benchmark/benchmark.h>

#include <stdexcept>
#include <string>

#include "app/designer.h"
#include "core/lane_edits.h"
#include "core/lanes.h"
#include "core/object_kinds.h"
#include "engine/canvas.h"
#include "tests/flowdata/drawing_builder.h"
#include "tests/support/fake_window_system.h"

namespace {

constexpr int kLanes = 20;
constexpr int kBlocksPerLane = 500;
constexpr int kColumns = 25;  // blocks across a lane: 20 rows of 25
constexpr int kLaneHeight = 20 * 400 + 200;

struct LaneDrawing {
  engine::Canvas canvas;
  flow::testing::FakeWindowSystem ws;
  flow::w_flow_design designer{canvas, ws};

  LaneDrawing() {
    canvas.SetDataObject("d_flow_design_draw");
    designer.open();
    designer.resize();
    for (int l = 0; l < kLanes; ++l) {
      const flow::LaneId lane = flow::add_lane(designer.edits(), "部门 " + std::to_string(l + 1));
      flow::set_lane_height(designer.edits(), lane, kLaneHeight);
    }
    flow::testing::DrawingBuilder draw(canvas);
    int line = 0;
    for (int l = 0; l < kLanes; ++l) {
      const int top = flow::kPoolTop + l * kLaneHeight;
      for (int b = 0; b < kBlocksPerLane; ++b) {
        const std::string name = "r_" + std::to_string(l * kBlocksPerLane + b + 1);
        draw.shape_at(name, 300 + (b % kColumns) * 600, top + 100 + (b / kColumns) * 400, 400, 250,
                      "任务 " + std::to_string(b));
        if (b % 10 != 0)
          draw.connector(++line, "r_" + std::to_string(l * kBlocksPerLane + b), name, line % 3);
      }
    }
    if (!draw.error().empty()) throw std::runtime_error(draw.error());
    designer.wf_set_modified(false);
  }

  const flow::Lane lane(std::size_t index) const { return flow::lanes_of(canvas)[index]; }
};

// Presses lane 5's header, drags it to the middle of lane 6 and releases: the release is timed.
void BM_LaneHeaderDragReleased(benchmark::State& state) {
  LaneDrawing d;
  for (auto _ : state) {
    state.PauseTiming();
    const flow::Lane dragged = d.lane(5), next = d.lane(6);
    d.canvas.SetPointerTarget(static_cast<int>(dragged.box.left) + 40, static_cast<int>(dragged.box.top) + 400, 8);
    d.designer.dw_drawing_clicked();
    d.ws.runPosted();
    d.canvas.Modify(std::string(dragged.name) + ".y=" + std::to_string(next.box.top + kLaneHeight / 4));
    state.ResumeTiming();
    d.designer.dw_drawing_lbuttonup();
    d.ws.runPosted();
    state.PauseTiming();
    if (flow::lanes_of(d.canvas)[6].id != dragged.id) state.SkipWithError("the lane did not move");
    d.designer.ue_undo();
    state.ResumeTiming();
  }
  state.counters["blocks_moved"] = 2 * kBlocksPerLane;
}
BENCHMARK(BM_LaneHeaderDragReleased)->Unit(benchmark::kMillisecond);

// 下移 from the lane's menu: one edit.
void BM_LaneMovedDownByItsMenu(benchmark::State& state) {
  LaneDrawing d;
  for (auto _ : state) {
    const flow::LaneId lane = d.lane(5).id;
    flow::move_lane_to(d.designer.edits(), lane, 6, "下移泳道");
    state.PauseTiming();
    d.designer.ue_undo();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_LaneMovedDownByItsMenu)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
