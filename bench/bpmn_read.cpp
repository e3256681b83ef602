// Opening BPMN files: our own export of a large drawing (see large_flow_drawing.h) read back
// into the description of its process, from memory and from the file, and the XML reader's
// share of it alone; the whole open, read and drawn, as flowtool opens it and as the designer
// does (its 打开 of the file); and a file of 100 MB, most of it a workflow engine's extension
// elements, for the rate of a stream. The goal for the whole open of 10,000 blocks is 1 s.
//
//   build/bench_bpmn_read --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/designer.h"
#include "bench/large_flow_drawing.h"
#include "bpmn/bpmn_reader.h"
#include "flowdata/bpmn_export.h"
#include "import/bpmn_model_file.h"
#include "tests/support/fake_window_system.h"
#include "xml/xml_reader.h"

namespace {

std::string exported(int blocks) {
  bench::LargeFlowDrawing drawing(blocks);
  return flow::bpmn_document(flow::read_flow_drawing(drawing.designer.model(), *drawing.rows), "流程").xml;
}

void BM_ReadBpmnExport(benchmark::State& state) {
  const std::string xml = exported(static_cast<int>(state.range(0)));
  std::size_t nodes = 0;
  for (auto _ : state) {
    const flow::bpmn::BpmnReading reading = flow::bpmn::read_bpmn_text(xml);
    if (!reading.process) state.SkipWithError(reading.error.c_str());
    nodes = reading.process ? reading.process->nodes.size() : 0;
    benchmark::DoNotOptimize(nodes);
  }
  state.counters["nodes"] = static_cast<double>(nodes);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * xml.size()));
}
BENCHMARK(BM_ReadBpmnExport)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_ReadBpmnExportFile(benchmark::State& state) {
  const std::string file = (std::filesystem::temp_directory_path() /
                            ("bench_bpmn_read_" + std::to_string(::getpid()) + ".bpmn")).string();
  if (!flow::write_bpmn_file(file, {exported(static_cast<int>(state.range(0))), {}}).ok())
    state.SkipWithError("cannot write");
  for (auto _ : state) benchmark::DoNotOptimize(flow::bpmn::read_bpmn_file(file).process.has_value());
  std::filesystem::remove(file);
}
BENCHMARK(BM_ReadBpmnExportFile)->Arg(10000)->Unit(benchmark::kMillisecond);

// The export of `blocks` blocks as a file of its own, removed when the benchmark ends.
class ExportFile {
 public:
  explicit ExportFile(int blocks)
      : path_((std::filesystem::temp_directory_path() /
               ("bench_bpmn_open_" + std::to_string(::getpid()) + ".bpmn")).string()) {
    written_ = flow::write_bpmn_file(path_, {exported(blocks), {}}).ok();
  }
  ~ExportFile() { std::filesystem::remove(path_); }
  const std::string& path() const { return path_; }
  bool written() const { return written_; }

 private:
  std::string path_;
  bool written_ = false;
};

void BM_OpenBpmnExportWithoutWindow(benchmark::State& state) {
  const ExportFile file(static_cast<int>(state.range(0)));
  if (!file.written()) state.SkipWithError("cannot write");
  std::size_t objects = 0;
  for (auto _ : state) {
    engine::Canvas canvas;
    if (!flow::open_bpmn_model(canvas, file.path()).opened) state.SkipWithError("not opened");
    objects = canvas.ObjectCount();
  }
  state.counters["objects"] = static_cast<double>(objects);
}
BENCHMARK(BM_OpenBpmnExportWithoutWindow)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_DesignerOpensBpmnExport(benchmark::State& state) {
  const ExportFile file(static_cast<int>(state.range(0)));
  if (!file.written()) state.SkipWithError("cannot write");
  std::size_t objects = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto canvas = std::make_unique<engine::Canvas>();
    flow::testing::FakeWindowSystem ws;
    auto designer = std::make_unique<flow::w_flow_design>(*canvas, ws);
    canvas->SetDataObject("d_flow_design_draw");
    designer->open();
    state.ResumeTiming();
    designer->ue_open_file(file.path());
    ws.runPosted();
    state.PauseTiming();
    objects = canvas->ObjectCount();
    if (designer->title_file() != file.path()) state.SkipWithError("not opened");
    designer.reset();
    canvas.reset();
    state.ResumeTiming();
  }
  state.counters["objects"] = static_cast<double>(objects);
}
BENCHMARK(BM_DesignerOpensBpmnExport)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_XmlTokensOfExport(benchmark::State& state) {
  const std::string xml = exported(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    flow::xml::TextSource source(xml);
    flow::xml::XmlReader reader(source);
    std::size_t tokens = 0;
    while (reader.next() != flow::xml::XmlToken::EndOfDocument) ++tokens;
    benchmark::DoNotOptimize(tokens);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * xml.size()));
}
BENCHMARK(BM_XmlTokensOfExport)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_ReadBpmn100MB(benchmark::State& state) {
  std::string xml = "<definitions xmlns=\"" + std::string(flow::bpmn::kModelNamespace) +
                    "\"><process id=\"P\">";
  const std::string property = "<x:property name=\"名称\" value=\"" + std::string(200, 'v') + "\"/>\n";
  for (int task = 0; xml.size() < (100u << 20); ++task) {
    xml += "<task id=\"T" + std::to_string(task) + "\"><extensionElements xmlns:x=\"urn:x\">";
    for (int i = 0; i < 4000; ++i) xml += property;
    xml += "</extensionElements></task>";
  }
  xml += "</process></definitions>";
  for (auto _ : state) benchmark::DoNotOptimize(flow::bpmn::read_bpmn_text(xml).process.has_value());
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * xml.size()));
}
BENCHMARK(BM_ReadBpmn100MB)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
