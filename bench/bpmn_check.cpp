// BPMN export and the flow check on large drawings: N blocks laid out in rows of 100 without
// overlapping, named, joined in groups of ten by a chain with one branch that merges back
// (g0 -> g1 -> ... -> g9, g2 -> g7), so the check finds nothing and the export has a start
// and an end event per group. Each is measured from the flow-data table (the part of its own)
// and as the command runs it (extraction included; the export also writes its file). The
// time should grow linearly with N; 40,000 shows the growth once the drawing is far larger
// than the processor's cache at both sizes.
//
//   build/bench_bpmn_check --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <unistd.h>

#include "bench/large_flow_drawing.h"
#include "flowdata/bpmn_export.h"
#include "flowdata/flow_check.h"

namespace {

using Drawing = bench::LargeFlowDrawing;

// The BPMN document of `drawing` from its table, made again and again.
void MeasureBpmnDocument(benchmark::State& state, const Drawing& drawing) {
  std::size_t bytes = 0;
  for (auto _ : state) {
    const flow::BpmnDocument document =
        flow::bpmn_document(flow::read_flow_drawing(drawing.designer.model(), *drawing.rows), "流程");
    bytes = document.xml.size();
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}

void BM_BpmnDocument(benchmark::State& state) {
  const Drawing drawing(static_cast<int>(state.range(0)));
  MeasureBpmnDocument(state, drawing);
}
BENCHMARK(BM_BpmnDocument)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);

// The same drawing of 10,000 blocks, one in ten of them a decision whose two branches carry
// conditions (Arg 1), or the same blocks as tasks and the branches without conditions (Arg 0):
// decisions should cost the export little (within 1.2x).
void BM_BpmnDocumentWithDecisions(benchmark::State& state) {
  const Drawing drawing(10000, state.range(0) != 0);
  MeasureBpmnDocument(state, drawing);
}
BENCHMARK(BM_BpmnDocumentWithDecisions)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_ExportBpmnFile(benchmark::State& state) {
  Drawing drawing(static_cast<int>(state.range(0)));
  const std::string file = (std::filesystem::temp_directory_path() /
                            ("bench_bpmn_" + std::to_string(::getpid()) + ".bpmn"))
                               .string();
  for (auto _ : state) {
    std::unique_ptr<engine::RowSet> rows;
    drawing.designer.wf_getflowdata(rows);
    const flow::BpmnDocument document =
        flow::bpmn_document(flow::read_flow_drawing(drawing.designer.model(), *rows), "流程");
    if (!flow::write_bpmn_file(file, document).ok()) state.SkipWithError("cannot write");
  }
  std::filesystem::remove(file);
}
BENCHMARK(BM_ExportBpmnFile)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_FlowCheck(benchmark::State& state) {
  Drawing drawing(static_cast<int>(state.range(0)));
  std::size_t findings = 0;
  for (auto _ : state) {
    findings = flow::check_flow(drawing.designer.model(), *drawing.rows).size();
    benchmark::DoNotOptimize(findings);
  }
  state.counters["findings"] = static_cast<double>(findings);
}
BENCHMARK(BM_FlowCheck)->Arg(10000)->Arg(20000)->Arg(40000)->Unit(benchmark::kMillisecond);

void BM_CheckDrawing(benchmark::State& state) {
  Drawing drawing(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    std::unique_ptr<engine::RowSet> rows;
    drawing.designer.wf_getflowdata(rows);
    benchmark::DoNotOptimize(flow::check_flow(drawing.designer.model(), *rows).size());
  }
}
BENCHMARK(BM_CheckDrawing)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
