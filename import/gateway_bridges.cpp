#include "import/gateway_bridges.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace flow {
namespace {

using Chain = std::vector<const bpmn::SequenceFlow*>;

struct PairHash {
  std::size_t operator()(const std::pair<std::size_t, std::size_t>& p) const noexcept {
    return std::hash<std::size_t>()(p.first) * 1000003u ^ std::hash<std::size_t>()(p.second);
  }
};

struct OverBudget {};

class Bridges {
 public:
  Bridges(const bpmn::BpmnProcess& process, const std::vector<bool>& bridged,
          const std::unordered_map<std::string_view, std::size_t>& position, std::size_t most_steps)
      : process_(process), bridged_(bridged), position_(position), steps_left_(most_steps),
        out_(process.nodes.size()), beyond_(process.nodes.size()), known_(process.nodes.size(), false) {
    for (const bpmn::SequenceFlow& flow : process.flows) {
      const auto ends = ends_of(flow);
      if (ends) out_[ends->first].push_back({&flow, ends->second});
    }
  }

  std::vector<DrawnFlow> run() {
    std::vector<DrawnFlow> drawn;
    // Pairs a flow joins already get no bridge besides.
    std::unordered_set<std::pair<std::size_t, std::size_t>, PairHash> joined;
    for (std::size_t node = 0; node < out_.size(); ++node)
      if (!bridged_[node])
        for (const Out& out : out_[node])
          if (!bridged_[out.target]) joined.insert({node, out.target});
    for (const bpmn::SequenceFlow& flow : process_.flows) {
      const auto ends = ends_of(flow);
      if (!ends || bridged_[ends->first]) continue;
      const auto [source, target] = *ends;
      if (!bridged_[target]) {
        drawn.push_back({source, target, {&flow}});
        continue;
      }
      for (const auto& [node, chain] : beyond(target)) {
        spend(1);
        if (!joined.insert({source, node}).second) continue;
        DrawnFlow bridge{source, node, {&flow}};
        bridge.through.insert(bridge.through.end(), chain.begin(), chain.end());
        drawn.push_back(std::move(bridge));
      }
    }
    return drawn;
  }

 private:
  struct Out {
    const bpmn::SequenceFlow* flow;
    std::size_t target;
  };
  // How the walk came to a gateway: by `flow` from `from` (no flow: where it began).
  struct Step {
    const bpmn::SequenceFlow* flow;
    std::size_t from;
  };

  std::optional<std::pair<std::size_t, std::size_t>> ends_of(const bpmn::SequenceFlow& flow) const {
    const auto source = position_.find(flow.source), target = position_.find(flow.target);
    if (source == position_.end() || target == position_.end()) return std::nullopt;
    return std::pair{source->second, target->second};
  }

  void spend(std::size_t steps) {
    if (steps > steps_left_) throw OverBudget{};
    steps_left_ -= steps;
  }

  // The drawn nodes a bridged gateway leads to, each with the first chain of flows found
  // from the gateway to it. The walk keeps its own stack, so that a long run of gateways
  // cannot exhaust the call stack, and meets every gateway once, so that a circle of them
  // ends; a chain is put together from where each gateway was reached from.
  const std::vector<std::pair<std::size_t, Chain>>& beyond(std::size_t gateway) {
    if (known_[gateway]) return beyond_[gateway];
    known_[gateway] = true;
    std::vector<std::pair<std::size_t, Chain>>& found = beyond_[gateway];
    std::unordered_map<std::size_t, Step> reached_from;  // every gateway met
    std::unordered_set<std::size_t> reached;
    std::vector<std::size_t> stack{gateway};
    reached_from[gateway] = {nullptr, gateway};
    while (!stack.empty()) {
      const std::size_t node = stack.back();
      stack.pop_back();
      for (const Out& out : out_[node]) {
        spend(1);
        if (bridged_[out.target] || !reached.insert(out.target).second) continue;
        found.push_back({out.target, chain_to(node, reached_from, out.flow)});
      }
      // Pushed in reverse, so that the gateways after it are followed in the file's order.
      for (auto out = out_[node].rbegin(); out != out_[node].rend(); ++out)
        if (bridged_[out->target] && reached_from.emplace(out->target, Step{out->flow, node}).second)
          stack.push_back(out->target);
    }
    return found;
  }

  Chain chain_to(std::size_t node, const std::unordered_map<std::size_t, Step>& reached_from,
                 const bpmn::SequenceFlow* last) {
    Chain chain{last};
    for (Step step = reached_from.at(node); step.flow; step = reached_from.at(step.from)) {
      spend(1);
      chain.push_back(step.flow);
    }
    std::reverse(chain.begin(), chain.end());
    return chain;
  }

  const bpmn::BpmnProcess& process_;
  const std::vector<bool>& bridged_;
  const std::unordered_map<std::string_view, std::size_t>& position_;
  std::size_t steps_left_;
  std::vector<std::vector<Out>> out_;
  std::vector<std::vector<std::pair<std::size_t, Chain>>> beyond_;
  std::vector<bool> known_;
};

}  // namespace

std::optional<std::vector<DrawnFlow>> drawn_flows(
    const bpmn::BpmnProcess& process, const std::vector<bool>& bridged,
    const std::unordered_map<std::string_view, std::size_t>& position, std::size_t most_steps) {
  try {
    return Bridges(process, bridged, position, most_steps).run();
  } catch (const OverBudget&) {
    return std::nullopt;
  }
}

}  // namespace flow
