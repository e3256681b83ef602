// Arbitrary bytes as a BPMN file: reading must end with a description or a refusal, never a
// crash or a hang; the same bytes handed over in small pieces give the same reading as whole;
// and what a description keeps holds together (flows, default flows and lanes refer only to
// nodes it keeps, no id twice).

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>

#include "bpmn/bpmn_reader.h"
#include "bpmn/reading_notes.h"

namespace {

using namespace flow::bpmn;

// The reading as one text, for comparing two readings of the same bytes.
std::string summary(const BpmnReading& reading) {
  if (!reading.process) return "error " + reading.error;
  const BpmnProcess& p = *reading.process;
  std::string out = p.id + "|" + p.name + "|" + p.pool + "\n";
  for (const FlowNode& n : p.nodes)
    out += "n " + n.id + " " + std::string(element_name(n.kind)) + " " + n.name + " " + n.lane + " " +
           n.default_flow + " " + std::to_string(n.inner.size()) + (n.bounds ? " b" : "") + "\n";
  for (const SequenceFlow& f : p.flows)
    out += "f " + f.id + " " + f.source + " " + f.target + " " + f.condition + " " +
           std::to_string(f.waypoints.size()) + "\n";
  for (const Annotation& a : p.annotations) out += "a " + a.id + " " + a.text + "\n";
  for (const Association& a : p.associations) out += "s " + a.id + " " + a.source + " " + a.target + "\n";
  for (const std::string& line : reading_notes(p)) out += line + "\n";
  return out;
}

void holds_together(const BpmnProcess& p) {
  std::set<std::string> ids, nodes, annotations;
  for (const FlowNode& n : p.nodes) {
    if (n.id.empty() || !ids.insert(n.id).second) std::abort();
    nodes.insert(n.id);
  }
  for (const Annotation& a : p.annotations)
    if (!ids.insert(a.id).second) std::abort(); else annotations.insert(a.id);
  std::set<std::string> flows;
  for (const SequenceFlow& f : p.flows) {
    if (!ids.insert(f.id).second || !nodes.count(f.source) || !nodes.count(f.target)) std::abort();
    flows.insert(f.id);
  }
  for (const FlowNode& n : p.nodes) {
    if (n.default_flow.empty()) continue;
    bool outgoing = false;
    for (const SequenceFlow& f : p.flows) outgoing = outgoing || (f.id == n.default_flow && f.source == n.id);
    if (!outgoing) std::abort();
  }
  for (const Association& a : p.associations)
    if ((!nodes.count(a.source) && !annotations.count(a.source)) ||
        (!nodes.count(a.target) && !annotations.count(a.target)))
      std::abort();
  for (const Lane& lane : p.lanes)
    for (const std::string& id : lane.nodes)
      if (!nodes.count(id)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const BpmnReading whole = read_bpmn_text(text);
  if (whole.process) holds_together(*whole.process);
  flow::xml::TextSource pieces(text, 1 + (size ? data[0] % 7 : 0));
  if (summary(read_bpmn(pieces)) != summary(whole)) std::abort();
  flow::xml::TextSource head(text);
  has_bpmn_root(head);
  return 0;
}
