#pragma once
// A read process written out in the line form of tests/bpmn/make_bpmn.mjs, which writes what
// the BPMN model library reads from the same file, so that the two readings can be compared
// line for line. Texts are UTF-8 in hexadecimal ("-" for none); numbers in their shortest form.
#include <charconv>
#include <string>
#include <vector>

#include "bpmn/bpmn_process.h"

namespace flow::bpmn::testing {

inline std::string hex(std::string_view text) {
  static constexpr const char* kDigits = "0123456789abcdef";
  if (text.empty()) return "-";
  std::string out;
  for (char c : text) {
    out += kDigits[static_cast<unsigned char>(c) >> 4];
    out += kDigits[static_cast<unsigned char>(c) & 0xF];
  }
  return out;
}

inline std::string number(double value) {
  char text[64];
  const auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

inline std::string or_dash(const std::string& text) { return text.empty() ? "-" : text; }

inline std::string bounds_text(const Bounds& b) {
  return number(b.x) + " " + number(b.y) + " " + number(b.width) + " " + number(b.height);
}

inline std::string waypoints_text(const std::vector<Waypoint>& points) {
  std::string out;
  for (const Waypoint& p : points) out += " " + number(p.x) + "," + number(p.y);
  return out;
}

// "StartEvent" for NodeKind::StartEvent: the element's name as the model library's type has it.
inline std::string type_name(NodeKind kind) {
  std::string name(element_name(kind));
  if (!name.empty()) name[0] = static_cast<char>(name[0] - 'a' + 'A');
  return name;
}

inline std::vector<std::string> description_lines(const BpmnProcess& p) {
  std::vector<std::string> lines;
  lines.push_back("process " + p.id + " " + hex(p.name));
  if (!p.pool.empty()) lines.push_back("pool " + hex(p.pool));
  for (const std::string& other : p.other_pools) lines.push_back("other " + hex(other));
  for (const Lane& lane : p.lanes) {
    std::string nodes;
    for (const std::string& id : lane.nodes) nodes += (nodes.empty() ? "" : ",") + id;
    lines.push_back("lane " + lane.id + " " + hex(lane.name) + " " + or_dash(lane.parent) + " " + or_dash(nodes));
  }
  for (const FlowNode& n : p.nodes) {
    lines.push_back("node " + std::string(element_name(n.kind)) + " " + n.id + " " + hex(n.name) + " " +
                    hex(n.documentation) + " " + or_dash(n.lane) + " " + or_dash(n.default_flow) + " " +
                    or_dash(n.trigger));
    if (n.bounds) {
      std::string expanded = n.expanded ? (*n.expanded ? " expanded=true" : " expanded=false") : "";
      lines.push_back("shape " + n.id + " " + bounds_text(*n.bounds) + expanded);
    }
    if (n.label) lines.push_back("label " + n.id + " " + bounds_text(*n.label));
    if (!n.inner.empty()) {
      lines.push_back("inner-of " + n.id);
      for (const InnerElement& e : n.inner)
        lines.push_back("inner " + type_name(e.kind) + " " + e.id + " " + hex(e.name) + " " + std::to_string(e.level));
    }
  }
  for (const SequenceFlow& f : p.flows) {
    lines.push_back("flow " + f.id + " " + f.source + " " + f.target + " " + hex(f.name) + " " + hex(f.condition));
    if (!f.waypoints.empty()) lines.push_back("edge " + f.id + waypoints_text(f.waypoints));
    if (f.label) lines.push_back("label " + f.id + " " + bounds_text(*f.label));
  }
  for (const Annotation& a : p.annotations) {
    lines.push_back("annotation " + a.id + " " + hex(a.text));
    if (a.bounds) lines.push_back("shape " + a.id + " " + bounds_text(*a.bounds));
  }
  for (const Association& a : p.associations) {
    lines.push_back("association " + a.id + " " + a.source + " " + a.target);
    if (!a.waypoints.empty()) lines.push_back("edge " + a.id + waypoints_text(a.waypoints));
  }
  return lines;
}

}  // namespace flow::bpmn::testing
