#pragma once
// A BPMN 2.0 process as a file describes it, plainly: its flow nodes by kind, the sequence
// flows between them with their names, conditions and default flows, text annotations and
// associations, lanes, and where the diagram draws each of them (in the file's own pixels).
// What it cannot hold is counted by kind, and what was wrong with the file is listed, so
// that whoever turns it into a drawing can say so. Nothing here knows of a canvas.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace flow::bpmn {

enum class NodeKind {
  Task, UserTask, ManualTask, ServiceTask, ScriptTask, BusinessRuleTask, SendTask, ReceiveTask,
  SubProcess, Transaction, AdHocSubProcess, CallActivity,
  ExclusiveGateway, InclusiveGateway, ParallelGateway, EventBasedGateway, ComplexGateway,
  StartEvent, EndEvent, IntermediateCatchEvent, IntermediateThrowEvent,
};

// The element's local name in the BPMN model namespace ("userTask").
std::string_view element_name(NodeKind kind);
// What the user is told the kind is ("用户任务").
std::string_view chinese_name(NodeKind kind);
// The kind whose element has the local name `name`, or null.
const NodeKind* kind_of_element(std::string_view name);

bool is_gateway(NodeKind kind);
bool is_event(NodeKind kind);
// Sub-processes of every sort (their inner elements are listed, not kept as nodes).
bool is_sub_process(NodeKind kind);

struct Bounds {
  double x = 0, y = 0, width = 0, height = 0;
  bool operator==(const Bounds&) const = default;
};

struct Waypoint {
  double x = 0, y = 0;
  bool operator==(const Waypoint&) const = default;
};

// Where in the file something stands, for a message.
struct FilePlace {
  std::uint64_t line = 0, column = 0;
};

// A flow node inside a sub-process, at any depth (1: directly inside).
struct InnerElement {
  NodeKind kind = NodeKind::Task;
  std::string id, name;
  int level = 1;
};

struct FlowNode {
  std::string id;
  NodeKind kind = NodeKind::Task;
  std::string name;
  std::string documentation;  // several documentation elements joined by line breaks
  // An event's definition by its element name less "EventDefinition" ("timer", "message");
  // "" for none, "multiple" for more than one.
  std::string trigger;
  std::string default_flow;  // the id of its default outgoing flow, "" for none
  std::string lane;          // the id of the innermost lane that lists it, "" for none
  std::vector<InnerElement> inner;  // a sub-process's flow nodes, in file order
  std::optional<Bounds> bounds, label;
  std::optional<bool> expanded;  // a sub-process's shape: isExpanded, when the diagram says
  FilePlace place;
};

struct SequenceFlow {
  std::string id, name, source, target;
  std::string condition;  // the condition expression's text, trimmed; "" for none
  std::string documentation;
  std::vector<Waypoint> waypoints;  // empty without a diagram edge
  std::optional<Bounds> label;
  FilePlace place;
};

struct Annotation {
  std::string id, text;
  std::string documentation;
  std::optional<Bounds> bounds;
  FilePlace place;
};

struct Association {
  std::string id, source, target;
  std::string direction;  // "None", "One", "Both" as written; "" when not said
  std::vector<Waypoint> waypoints;
  FilePlace place;
};

struct Lane {
  std::string id, name;
  std::string parent;  // the lane it lies in, "" for a lane of the process itself
  std::vector<std::string> nodes;  // flowNodeRef, the ids of nodes the process keeps
  std::optional<Bounds> bounds;
};

// Elements that the description does not hold, by their element name ("boundaryEvent").
struct LeftOut {
  std::string element;
  std::size_t count = 0;
};

struct Problem {
  FilePlace place;
  std::string message;  // Chinese
  std::string text() const;  // "第 3 行第 5 列：message"
};

struct BpmnProcess {
  std::string id, name, documentation;
  std::string pool;  // the name of the pool that shows it in a collaboration, "" without one
  std::vector<FlowNode> nodes;
  std::vector<SequenceFlow> flows;
  std::vector<Annotation> annotations;
  std::vector<Association> associations;
  std::vector<Lane> lanes;
  // The pools (or, outside a collaboration, the processes) the file holds beside this one,
  // by name, or by id where they have none.
  std::vector<std::string> other_pools;
  std::vector<LeftOut> left_out;  // in the order first met
  std::vector<Problem> problems;  // what was skipped, and why
  bool has_diagram = false;       // a shape for at least one node

  const FlowNode* find_node(std::string_view id) const;
};

struct BpmnReading {
  std::optional<BpmnProcess> process;
  std::string error;  // why there is no process: Chinese, with the line and column
  // A file that could not be opened: the system's error number (0 for one that is no plain
  // file, a folder or a device) and the system's own text, for the caller's words.
  std::optional<int> unopened;
  std::string system_text;
};

}  // namespace flow::bpmn
