// The process of a drawing: flows between blocks, and bridges over the notes in a chain.
#include "flowdata/process_graph.h"

#include <cstdint>
#include <unordered_set>

namespace flow {
namespace {

bool joins_blocks(const FlowConnector& c) {
  return c.start_block != FlowConnector::kNoBlock && c.end_block != FlowConnector::kNoBlock;
}

class Bridger {
 public:
  Bridger(const FlowDrawing& drawing, ProcessGraph& graph)
      : drawing_(drawing), graph_(graph), stamp_(drawing.blocks.size(), 0),
        note_out_(drawing.blocks.size()) {}

  void run() {
    bool any_note_chain = false;
    for (std::size_t c = 0; c < drawing_.connectors.size(); ++c) {
      const FlowConnector& connector = drawing_.connectors[c];
      if (!joins_blocks(connector) || !is_note(connector.start_block)) continue;
      note_out_[connector.start_block].push_back(c);
      any_note_chain = true;
    }
    if (!any_note_chain) return;
    for (const ProcessFlow& flow : graph_.flows) made_.insert(key(flow.from, flow.to));
    for (std::size_t c = 0; c < drawing_.connectors.size(); ++c) {
      const FlowConnector& connector = drawing_.connectors[c];
      if (joins_blocks(connector) && !is_note(connector.start_block) && is_note(connector.end_block))
        bridge_from(connector.start_block, c);
    }
  }

 private:
  bool is_note(std::size_t block) const { return drawing_.blocks[block].is_text_block(); }
  std::uint64_t key(std::size_t from, std::size_t to) const {
    return static_cast<std::uint64_t>(from) * drawing_.blocks.size() + to;
  }

  // Follows the notes from the one `first` enters to every block after them.
  void bridge_from(std::size_t from, std::size_t first) {
    ++generation_;
    std::vector<std::size_t> notes = {drawing_.connectors[first].end_block};
    stamp_[notes.back()] = generation_;
    while (!notes.empty()) {
      const std::size_t note = notes.back();
      notes.pop_back();
      for (std::size_t c : note_out_[note]) {
        const std::size_t next = drawing_.connectors[c].end_block;
        if (is_note(next)) {
          if (stamp_[next] != generation_) {
            stamp_[next] = generation_;
            notes.push_back(next);
          }
          continue;
        }
        if (next == from || !made_.insert(key(from, next)).second) continue;
        add_bridge(from, next, first, c);
      }
    }
  }

  void add_bridge(std::size_t from, std::size_t to, std::size_t first, std::size_t last) {
    ProcessFlow flow{from, to, first, last, drawing_.connectors[first].label};
    if (flow.label.empty()) flow.label = drawing_.connectors[last].label;
    graph_.out[from].push_back(graph_.flows.size());
    graph_.in[to].push_back(graph_.flows.size());
    graph_.flows.push_back(flow);
  }

  const FlowDrawing& drawing_;
  ProcessGraph& graph_;
  std::vector<unsigned> stamp_;  // by block: the walk that met the note last
  unsigned generation_ = 0;
  std::vector<std::vector<std::size_t>> note_out_;  // by note: connectors leaving it
  std::unordered_set<std::uint64_t> made_;          // (from, to) of the flows made
};

}  // namespace

ProcessGraph process_graph(const FlowDrawing& drawing) {
  ProcessGraph graph;
  graph.out.resize(drawing.blocks.size());
  graph.in.resize(drawing.blocks.size());
  graph.flows.reserve(drawing.connectors.size());
  for (std::size_t c = 0; c < drawing.connectors.size(); ++c) {
    const FlowConnector& connector = drawing.connectors[c];
    if (!joins_blocks(connector)) continue;
    if (drawing.blocks[connector.start_block].is_text_block() ||
        drawing.blocks[connector.end_block].is_text_block())
      continue;
    graph.out[connector.start_block].push_back(graph.flows.size());
    graph.in[connector.end_block].push_back(graph.flows.size());
    graph.flows.push_back({connector.start_block, connector.end_block, c, ProcessFlow::kNone,
                           connector.label});
  }
  Bridger(drawing, graph).run();
  return graph;
}

std::vector<std::size_t> start_nodes(const ProcessGraph& graph) {
  std::vector<std::size_t> starts;
  for (std::size_t b = 0; b < graph.out.size(); ++b)
    if (graph.is_start(b)) starts.push_back(b);
  return starts;
}

}  // namespace flow
