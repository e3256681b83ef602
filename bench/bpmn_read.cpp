// Opening BPMN files: our own export of a large drawing (see large_flow_drawing.h) read back
// into the description of its process, from memory and from the file, and the XML reader's
// share of it alone; and a file of 100 MB, most of it a workflow engine's extension elements,
// for the rate of a stream. The goal for the whole open of 10,000 blocks is within 1 s.
//
//   build/bench_bpmn_read --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "bench/large_flow_drawing.h"
#include "bpmn/bpmn_reader.h"
#include "flowdata/bpmn_export.h"
#include "xml/xml_reader.h"

namespace {

std::string exported(int blocks) {
  bench::LargeFlowDrawing drawing(blocks);
  return flow::bpmn_document(flow::read_flow_drawing(drawing.canvas, *drawing.rows), "流程").xml;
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
