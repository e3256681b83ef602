// BPMN export: drawings made with the designer's own block and connector functions are
// exported, read back with the BPMN model reader, and compared with the flow data of the
// same drawing: one element per block of the right type and name, one sequence flow per
// connector between blocks, start and end flows exactly at the start and end nodes, text
// blocks as annotations, and a diagram that shows everything where the drawing has it.
#include <unistd.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <regex>
#include <set>

#include "bpmn/bpmn_reader.h"
#include "core/flow_model.h"
#include "core/object_kinds.h"
#include "core/quoting.h"
#include "flowdata/bpmn_export.h"
#include "flowdata/extraction.h"
#include "flowdata/flow_levels.h"
#include "flowdata/flow_drawing.h"
#include "import/bpmn_model_file.h"
#include "tests/flowdata/bpmn_reader.h"
#include "tests/flowdata/designer_hands.h"
#include "tests/flowdata/flowdata_fixture.h"
#include "tests/support/test_folder.h"

namespace flow::testing {
namespace {

namespace fs = std::filesystem;

std::string read_whole(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class BpmnExportTest : public FlowDataTest {
 protected:
  BpmnExportTest() : hands(designer, ws, canvas) {}


 public:
  DesignerHands hands;

  // A block made as a click with the tool armed makes it, named `text`: kind is one of
  // "oval", "rr", "r", "p" or "text".
  std::string block(const std::string& kind, int x, int y, const std::string& text,
                    const std::string& description = "") {
    return hands.block(kind, x, y, text, description);
  }
  std::string set_box(const std::string& name, int x, int y, int width, int height) {
    return hands.set_box(name, x, y, width, height);
  }
  std::array<int, 4> box_of(const std::string& name) { return hands.box_of(name); }
  void join(std::string start, std::string end, int style = 0) { hands.join(start, end, style); }
  // An ellipse named `first` joined to a rectangle named `second` to its right; answers the
  // rectangle.
  std::string joined_pair(const std::string& first, const std::string& second,
                          const std::string& second_description = "") {
    const std::string start = block("oval", 800, 800, first);
    const std::string end = block("r", 1800, 800, second, second_description);
    join(start, end);
    return end;
  }
  // Takes a block and its caption off the canvas, leaving its connectors (as an edit by
  // hand would).
  void destroy_block(const std::string& name) {
    EXPECT_EQ(canvas.Modify("destroy " + name + " destroy " + name + "_text"), "");
  }

 protected:

  // Exports the drawing as the process "流程" and reads the file back.
  void export_and_read() {
    extract();
    ASSERT_TRUE(store);
    const FlowDrawing drawing = read_flow_drawing(designer.model(), *store);
    document = bpmn_document(drawing, "流程");
    file = dir_ / "flow.bpmn";
    ASSERT_TRUE(write_bpmn_file(file.string(), document).ok());
    ASSERT_TRUE(read_bpmn_file(file, read));
    EXPECT_EQ(read.problems, std::vector<std::string>{});
  }

  TestFolder dir_owner_{"bpmn_export"};
  fs::path dir_ = dir_owner_.path();
  fs::path file;
  BpmnDocument document;
  ReadBpmn read;
};

// ---- what the flow data and the canvas say the file must hold ------------------------------

const char* expected_type(engine::ObjectType type) {
  switch (type) {
    case engine::ObjectType::RoundRectangle: return "bpmn:CallActivity";
    case engine::ObjectType::Rectangle: return "bpmn:UserTask";
    case engine::ObjectType::Text: return "bpmn:TextAnnotation";
    default: return "bpmn:Task";
  }
}

// The text as the reader must give it back: line breaks as LF; what XML cannot hold is U+FFFD.
std::string as_read_back(std::string text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    const bool last_two_of_the_plane = c == 0xEF && i + 2 < text.size() && text[i + 1] == '\xBF' &&
                                       (text[i + 2] == '\xBE' || text[i + 2] == '\xBF');
    if (last_two_of_the_plane) {  // U+FFFE and U+FFFF
      out += "\xEF\xBF\xBD";
      i += 2;
    } else if (c == '\r') {
      out += '\n';
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else if (c < 0x20 && c != '\n' && c != '\t') {
      out += "\xEF\xBF\xBD";
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

struct Expected {
  std::map<std::string, const engine::Object*> blocks;  // flow-data rows that are blocks
  std::multiset<std::pair<std::string, std::string>> flows, associations;  // between ids
  std::set<std::string> starts, ends;  // ids of the start and end nodes
};

// An element the export added where the flow divides or comes together.
bool is_gateway(const std::string& type) { return type.find("Gateway") != std::string::npos; }

std::string id_for(const engine::Object& object) {
  return (object.type == engine::ObjectType::Text ? "TextAnnotation_" : "Activity_") + object.name;
}

Expected expected_from(const engine::Canvas& canvas, const engine::RowSet& rows) {
  Expected e;
  for (long row = 1; row <= rows.RowCount(); ++row) {
    const std::string name = *rows.GetItemString(row, "obj_name");
    const engine::Object* object = canvas.Find(name);
    if (!object) continue;  // a connector end that does not exist
    e.blocks[name] = object;
  }
  // One flow per connector whose both ends exist (its segment without a letter); a start
  // node is a shape that flows leave and none enters, an end node the other way round
  // (notes are no steps of the flow).
  std::set<std::string> entered, left;
  for (const engine::Object* line : canvas.CreationOrder()) {
    if (line->type != engine::ObjectType::Line || line->tag.empty() ||
        kinds::connector_of_segment(line->name) != line->name)
      continue;
    const std::string start = line->tag.substr(0, line->tag.find('|'));
    const std::string end = line->tag.substr(start.size() + 1, line->tag.find('@') - start.size() - 1);
    const engine::Object* a = canvas.Find(start);
    const engine::Object* b = canvas.Find(end);
    if (!a || !b) continue;
    const bool text = a->type == engine::ObjectType::Text || b->type == engine::ObjectType::Text;
    (text ? e.associations : e.flows).emplace(id_for(*a), id_for(*b));
    if (text) continue;
    left.insert(id_for(*a));
    entered.insert(id_for(*b));
  }
  for (const std::string& id : left)
    if (!entered.count(id)) e.starts.insert(id);
  for (const std::string& id : entered)
    if (!left.count(id)) e.ends.insert(id);
  return e;
}

struct DrawingCase {
  const char* label;
  std::function<void(BpmnExportTest&)> draw;
};
void PrintTo(const DrawingCase& c, std::ostream* os) { *os << c.label; }

class ExportedDrawings : public BpmnExportTest,
                         public ::testing::WithParamInterface<DrawingCase> {};

TEST_P(ExportedDrawings, ReadBackAsTheirFlowData) {
  GetParam().draw(*this);
  export_and_read();
  if (HasFatalFailure()) return;
  const Expected e = expected_from(canvas, *store);
  EXPECT_EQ(read.process, "流程 executable=false");

  // Blocks: type, name, description and bounds (canvas units / 4).
  for (const auto& [name, object] : e.blocks) {
    const std::string id = id_for(*object);
    ASSERT_TRUE(read.type.count(id)) << id;
    EXPECT_EQ(read.type[id], expected_type(object->type)) << id;
    const long row = store->Find("obj_name='" + name + "'", 1, store->RowCount());
    EXPECT_EQ(read.name[id], as_read_back(*store->GetItemString(row, "obj_text"))) << id;
    const std::string tag = *store->GetItemString(row, "obj_tag");
    if (!tag.empty()) {
      EXPECT_EQ(read.documentation[id], as_read_back(tag)) << id;
    }
    EXPECT_EQ(read.shapes[id], (std::vector<double>{object->x / 4.0, object->y / 4.0,
                                                    object->width / 4.0, object->height / 4.0}))
        << id;
    EXPECT_EQ(read.collapsed.count(id), 0u) << id;
  }

  // Flows: the connectors between blocks (a gateway before or after a block stands for that
  // block), and the start and end flows.
  // A split has one flow in, from its block; a join one flow out, to its block.
  std::map<std::string, std::vector<std::string>> sources, targets;
  for (const auto& [id, ends] : read.flows) {
    sources[ends.second].push_back(ends.first);
    targets[ends.first].push_back(ends.second);
  }
  std::map<std::string, std::string> gateway_block;  // gateway -> the block it splits or joins
  for (const auto& [id, type] : read.type)
    if (is_gateway(type)) gateway_block[id] = sources[id].size() == 1 ? sources[id][0] : targets[id][0];
  const auto block_of = [&](const std::string& id) {
    return is_gateway(read.type[id]) ? gateway_block[id] : id;
  };
  std::multiset<std::pair<std::string, std::string>> flows;
  std::set<std::string> started, ended;
  std::size_t start_events = 0, end_events = 0, gateways = 0;
  for (const auto& [id, ends] : read.flows) {
    if (read.type[ends.first] == "bpmn:StartEvent") {
      started.insert(ends.second);
    } else if (read.type[ends.second] == "bpmn:EndEvent") {
      ended.insert(ends.first);
    } else if (block_of(ends.first) != block_of(ends.second)) {
      flows.emplace(block_of(ends.first), block_of(ends.second));
    }
  }
  for (const auto& [id, type] : read.type) {
    start_events += type == "bpmn:StartEvent";
    end_events += type == "bpmn:EndEvent";
    gateways += is_gateway(type);
    if (type == "bpmn:StartEvent") {
      EXPECT_EQ(read.name[id], "开始");
    }
    if (type == "bpmn:EndEvent") {
      EXPECT_EQ(read.name[id], "结束");
    }
  }
  EXPECT_EQ(flows, e.flows);
  EXPECT_EQ(started, e.starts);
  EXPECT_EQ(ended, e.ends);
  EXPECT_EQ(start_events, e.starts.size());
  EXPECT_EQ(end_events, e.ends.size());
  std::multiset<std::pair<std::string, std::string>> associations;
  for (const auto& [id, ends] : read.associations) {
    associations.insert(ends);
    // From the connector's start to its arrow head, as drawn.
    EXPECT_EQ(read.association_direction[id], "One") << id;
  }
  EXPECT_EQ(associations, e.associations);

  // Nothing else: blocks, events, gateways, flows and associations are every element there is.
  EXPECT_EQ(read.type.size(), e.blocks.size() + start_events + end_events + gateways +
                                  read.flows.size() + read.associations.size());

  // Events and gateways stand beside their blocks, not over them nor over any other block.
  auto apart = [](const std::vector<double>& a, const std::vector<double>& b) {
    return a[0] + a[2] <= b[0] || b[0] + b[2] <= a[0] || a[1] + a[3] <= b[1] || b[1] + b[3] <= a[1];
  };
  for (const auto& [id, type] : read.type) {
    if (type.find("Event") == std::string::npos && !is_gateway(type)) continue;
    const auto& added = read.shapes[id];
    ASSERT_EQ(added.size(), 4u) << id;
    for (const auto& [name, object] : e.blocks) {
      if (object->type == engine::ObjectType::Text) continue;  // notes, not blocks
      const auto& other = read.shapes[id_for(*object)];
      ASSERT_EQ(other.size(), 4u) << name;
      EXPECT_TRUE(apart(added, other)) << id << " covers " << name;
    }
  }

  // A connector's edge runs from its start anchor to its tip as drawn.
  for (const auto& [id, ends] : read.flows) {
    if (id.rfind("Flow_", 0) != 0) continue;
    const std::string line = id.substr(5);
    const engine::Object* first = canvas.Find(line);
    const engine::Object* stub = canvas.Find(line + "h");
    ASSERT_TRUE(first && stub) << id;
    const auto& points = read.edges[id];
    ASSERT_GE(points.size(), 2u) << id;
    // A flow that leaves or enters a gateway runs from or to the gateway instead.
    if (is_gateway(read.type[ends.first]) || is_gateway(read.type[ends.second])) continue;
    EXPECT_EQ(points.front(), std::make_pair(first->x1 / 4.0, first->y1 / 4.0)) << id;
    EXPECT_EQ(points.back(), std::make_pair(stub->x2 / 4.0, stub->y2 / 4.0)) << id;
    // Every point in between is a corner of the legs; the arrow head's barbs are no part.
    std::set<std::pair<double, double>> corners;
    for (const char* suffix : {"", "a", "b", "h"}) {
      if (const engine::Object* leg = canvas.Find(line + suffix)) {
        corners.emplace(leg->x1 / 4.0, leg->y1 / 4.0);
        corners.emplace(leg->x2 / 4.0, leg->y2 / 4.0);
      }
    }
    for (const auto& point : points) EXPECT_TRUE(corners.count(point)) << id;
    for (const char* barb : {"i", "j"}) {
      const engine::Object* leg = canvas.Find(line + barb);
      ASSERT_TRUE(leg) << id;
      EXPECT_EQ(std::count(points.begin(), points.end(), std::make_pair(leg->x1 / 4.0, leg->y1 / 4.0)), 0)
          << id;
    }
  }
}

// The designer's own reader of BPMN files reads every export as the model reader does: the
// same elements of the same types, names, texts and documentation, flows and associations
// between the same ends, and the same bounds and waypoints.
TEST_P(ExportedDrawings, ReadBackByTheDesignersOwnReaderAsByTheModelReader) {
  GetParam().draw(*this);
  export_and_read();
  if (HasFatalFailure()) return;
  const bpmn::BpmnReading reading = bpmn::read_bpmn_file(file.string());
  ASSERT_TRUE(reading.process) << reading.error;
  const bpmn::BpmnProcess& p = *reading.process;
  EXPECT_EQ(p.problems.size(), 0u);
  EXPECT_EQ(p.left_out.size(), 0u);
  EXPECT_EQ(p.name + " executable=false", read.process);

  std::map<std::string, std::string> types, names, documentation;
  std::map<std::string, std::vector<double>> shapes;
  std::set<std::string> collapsed;
  const auto box = [](const bpmn::Bounds& b) { return std::vector<double>{b.x, b.y, b.width, b.height}; };
  for (const bpmn::FlowNode& node : p.nodes) {
    std::string type(bpmn::element_name(node.kind));
    type[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(type[0])));
    types[node.id] = "bpmn:" + type;
    names[node.id] = node.name;
    if (!node.documentation.empty()) documentation[node.id] = node.documentation;
    if (node.bounds) shapes[node.id] = box(*node.bounds);
    if (node.expanded == false) collapsed.insert(node.id);
  }
  std::map<std::string, std::pair<std::string, std::string>> flows, associations;
  std::map<std::string, std::vector<std::pair<double, double>>> edges;
  for (const bpmn::SequenceFlow& flow : p.flows) {
    types[flow.id] = "bpmn:SequenceFlow";
    names[flow.id] = flow.name;
    flows[flow.id] = {flow.source, flow.target};
    for (const bpmn::Waypoint& w : flow.waypoints) edges[flow.id].emplace_back(w.x, w.y);
  }
  for (const bpmn::Annotation& annotation : p.annotations) {
    types[annotation.id] = "bpmn:TextAnnotation";
    names[annotation.id] = annotation.text;
    if (!annotation.documentation.empty()) documentation[annotation.id] = annotation.documentation;
    if (annotation.bounds) shapes[annotation.id] = box(*annotation.bounds);
  }
  for (const bpmn::Association& association : p.associations) {
    types[association.id] = "bpmn:Association";
    names[association.id] = "";
    associations[association.id] = {association.source, association.target};
    for (const bpmn::Waypoint& w : association.waypoints) edges[association.id].emplace_back(w.x, w.y);
  }
  EXPECT_EQ(types, read.type);
  EXPECT_EQ(names, read.name);
  EXPECT_EQ(documentation, read.documentation);
  EXPECT_EQ(flows, read.flows);
  EXPECT_EQ(associations, read.associations);
  EXPECT_EQ(shapes, read.shapes);
  EXPECT_EQ(collapsed, read.collapsed);
  EXPECT_EQ(edges, read.edges);
}

// A process as a reader of the file sees it, without ids (which come from the drawing's object
// names): each element by type and name with its bounds, each flow and association by the
// names of its ends and its own name. Bounds are kept apart, to be compared up to the one
// shift that brings a diagram reaching left of or above its origin into the canvas.
struct ProcessSeen {
  std::multiset<std::string> elements, flows, associations;
  std::multimap<std::string, std::array<double, 2>> corners;  // element → its bounds' corner
  std::multimap<std::string, std::array<double, 2>> sizes;
};

ProcessSeen process_seen(const std::string& xml) {
  ProcessSeen seen;
  const bpmn::BpmnReading reading = bpmn::read_bpmn_text(xml);
  EXPECT_TRUE(reading.process) << reading.error;
  if (!reading.process) return seen;
  const bpmn::BpmnProcess& p = *reading.process;
  std::map<std::string, std::string> element_of;  // id → "type name"
  const auto add = [&](const std::string& id, std::string element, const std::optional<bpmn::Bounds>& bounds) {
    element_of[id] = element;
    seen.elements.insert(element);
    if (!bounds) return;
    seen.corners.emplace(element, std::array<double, 2>{bounds->x, bounds->y});
    seen.sizes.emplace(element, std::array<double, 2>{bounds->width, bounds->height});
  };
  for (const bpmn::FlowNode& node : p.nodes)
    add(node.id, std::string(bpmn::element_name(node.kind)) + " " + node.name, node.bounds);
  for (const bpmn::Annotation& a : p.annotations) add(a.id, "textAnnotation " + a.text, a.bounds);
  for (const bpmn::SequenceFlow& f : p.flows)
    seen.flows.insert(element_of[f.source] + " → " + element_of[f.target] + " [" + f.name + "]");
  for (const bpmn::Association& a : p.associations)
    seen.associations.insert(element_of[a.source] + " — " + element_of[a.target]);
  return seen;
}

// Exported, opened as a model and exported again: the same elements with the same names, the
// same flows and associations between them, at the same places and sizes (the whole diagram
// moved by one shift at most, and only when it reached left of or above its origin).
TEST_P(ExportedDrawings, ExportedOpenedAndExportedAgainGiveTheSameProcess) {
  GetParam().draw(*this);
  export_and_read();
  if (HasFatalFailure()) return;
  engine::Canvas opened;
  const BpmnModelOpening opening = open_bpmn_model(opened, file.string());
  ASSERT_TRUE(opening.opened) << opening.reason;
  const FlowModel model(opened);
  std::unique_ptr<engine::RowSet> rows;
  ASSERT_EQ(flow_data_store(model, rows, kDefaultMaxFlowLevels), FlowDataResult::Complete);
  const BpmnDocument again = bpmn_document(read_flow_drawing(model, *rows), "流程");

  const ProcessSeen first = process_seen(document.xml), second = process_seen(again.xml);
  EXPECT_EQ(second.elements, first.elements);
  EXPECT_EQ(second.flows, first.flows);
  EXPECT_EQ(second.associations, first.associations);
  EXPECT_EQ(second.sizes, first.sizes);
  ASSERT_EQ(second.corners.size(), first.corners.size());
  ASSERT_FALSE(first.corners.empty());
  const auto shift_of = [](const std::array<double, 2>& from, const std::array<double, 2>& to) {
    return std::array<double, 2>{to[0] - from[0], to[1] - from[1]};
  };
  const std::array<double, 2> shift = shift_of(first.corners.begin()->second, second.corners.begin()->second);
  bool reaches_out = false;
  for (auto a = first.corners.begin(), b = second.corners.begin(); a != first.corners.end(); ++a, ++b) {
    EXPECT_EQ(b->first, a->first);
    EXPECT_EQ(shift_of(a->second, b->second), shift) << a->first;
    reaches_out = reaches_out || a->second[0] < 0 || a->second[1] < 0;
  }
  if (!reaches_out) EXPECT_EQ(shift, (std::array<double, 2>{0, 0}));
}

const DrawingCase kDrawings[] = {
    {"Chain",
     [](BpmnExportTest& t) {
       auto a = t.block("oval", 800, 600, "申请");
       auto b = t.block("rr", 1800, 600, "审批");
       auto c = t.block("r", 2800, 1400, "归档");
       t.join(a, b);
       t.join(b, c, 1);
     }},
    {"Branch",
     [](BpmnExportTest& t) {
       auto a = t.block("oval", 800, 1000, "申请");
       auto b = t.block("r", 2000, 400, "批准");
       auto c = t.block("r", 2000, 1600, "驳回");
       t.join(a, b, 2);
       t.join(a, c, 2);
     }},
    {"Merge",
     [](BpmnExportTest& t) {
       auto a = t.block("oval", 800, 400, "线上申请");
       auto b = t.block("oval", 800, 1600, "线下申请");
       auto c = t.block("rr", 2200, 1000, "受理");
       t.join(a, c, 1);
       t.join(b, c);
     }},
    {"LoopEnteredFromAStart",
     [](BpmnExportTest& t) {
       auto s = t.block("oval", 800, 1000, "提交");
       auto a = t.block("r", 1800, 1000, "审核");
       auto b = t.block("r", 2800, 1000, "修改");
       auto e = t.block("rr", 2800, 2000, "完成");
       t.join(s, a);
       t.join(a, b);
       t.join(b, a, 2);
       t.join(b, e);
     }},
    {"ClosedLoop",
     [](BpmnExportTest& t) {
       auto a = t.block("r", 800, 800, "甲");
       auto b = t.block("r", 1800, 800, "乙");
       auto c = t.block("r", 1300, 1800, "丙");
       t.join(a, b);
       t.join(b, c);
       t.join(c, a);
     }},
    {"IsolatedBlock",
     [](BpmnExportTest& t) {
       t.joined_pair("开始办理", "办结");
       t.block("p", 800, 2000, "附件");
     }},
    {"TextAnnotation",
     [](BpmnExportTest& t) {
       t.joined_pair("申请", "审批");
       t.block("text", 1300, 1600, "备注：\r\n三个工作日内办结", "说明");
     }},
    {"ConnectorToATextBlock",
     [](BpmnExportTest& t) {
       const std::string b = t.joined_pair("申请", "审批");
       t.join(b, t.block("text", 1800, 1800, "需主管签字"));
     }},
    {"QuotesAndMarkupInNames",
     [](BpmnExportTest& t) {
       auto a = t.block("oval", 800, 800, "\"甲\" & '乙' <丙>\r\n第二行\t\x01\xEF\xBF\xBE\xEF\xBF\xBF");
       auto b = t.block("r", 1800, 800, "a]]>b &amp; &#10;", "说明 <b>&\"'");
       t.join(a, b);
     }},
    {"EventsBesideCrowdedBlocks",  // the first place beside the start and the end is taken
     [](BpmnExportTest& t) {
       auto a = t.block("oval", 1800, 800, "申请");
       auto b = t.block("r", 2800, 800, "审批");
       t.join(a, b);
       const auto start = t.box_of(a), end = t.box_of(b);
       // Close beside the start block on its left and the end block on its right, clear of both.
       EXPECT_EQ(t.set_box(t.block("r", 800, 2000, "左邻"), start[0] - 300, start[1], 250, start[3]), "");
       EXPECT_EQ(t.set_box(t.block("r", 800, 2600, "右邻"), end[0] + end[2] + 50, end[1], 250, end[3]), "");
     }},
    {"LeftOfAndAboveTheOrigin",  // bounds and waypoints with their minus signs
     [](BpmnExportTest& t) {
       auto a = t.block("oval", -2400, -1600, "申请");
       auto b = t.block("r", -800, -1700, "审批");
       t.join(a, b, 1);
       t.join(b, t.block("text", -900, -400, "备注"));
     }},
    {"MissingEndObject",
     [](BpmnExportTest& t) {
       const std::string b = t.joined_pair("申请", "审批");
       const std::string c = t.block("r", 2800, 800, "归档");
       t.join(b, c);
       t.destroy_block(c);
     }},
};

INSTANTIATE_TEST_SUITE_P(Bpmn, ExportedDrawings, ::testing::ValuesIn(kDrawings),
                         [](const auto& info) { return std::string(info.param.label); });

struct EventWordCase {
  const char* label;
  std::string first, last;  // the names of the ellipses at the start and the end of a chain
  const char *first_type, *last_type;
};
void PrintTo(const EventWordCase& c, std::ostream* os) { *os << c.label; }

class EventWords : public BpmnExportTest, public ::testing::WithParamInterface<EventWordCase> {};

TEST_P(EventWords, MakeOnlyAStartOrEndNodeTheEventItself) {
  const EventWordCase& c = GetParam();
  const std::string a = block("oval", 800, 800, c.first);
  const std::string b = block("r", 1800, 800, "审批");
  const std::string e = block("oval", 2800, 800, c.last);
  join(a, b);
  join(b, e);
  export_and_read();
  if (HasFatalFailure()) return;
  std::size_t starts = 0, ends = 0;
  for (const auto& [id, type] : read.type) {
    starts += type == "bpmn:StartEvent";
    ends += type == "bpmn:EndEvent";
  }
  EXPECT_EQ(read.type["Event_" + a].empty() ? read.type["Activity_" + a] : read.type["Event_" + a], c.first_type);
  EXPECT_EQ(read.type["Event_" + e].empty() ? read.type["Activity_" + e] : read.type["Event_" + e], c.last_type);
  // One start and one end event whichever way.
  EXPECT_EQ(starts, 1u);
  EXPECT_EQ(ends, 1u);
}

const EventWordCase kEventWords[] = {
    {"LatinWordsInAnyCase", " START\r\n", "End", "bpmn:StartEvent", "bpmn:EndEvent"},
    {"WordsWithMore", "开始办理", "结束审批", "bpmn:Task", "bpmn:Task"},
    {"WordsAtTheWrongEnds", "结束", "开始", "bpmn:Task", "bpmn:Task"},
};

INSTANTIATE_TEST_SUITE_P(Bpmn, EventWords, ::testing::ValuesIn(kEventWords),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(BpmnExportTest, AConnectorWithoutItsEndIsLeftOutAndReported) {
  const std::string b = joined_pair("申请", "审批");
  destroy_block(b);
  export_and_read();
  if (HasFatalFailure()) return;
  ASSERT_EQ(document.left_out.size(), 1u);
  EXPECT_EQ(document.left_out[0].connector, "line_1");
  EXPECT_EQ(document.left_out[0].missing, b);
  EXPECT_FALSE(document.left_out[0].missing_start);
  EXPECT_EQ(read.flows.count("Flow_line_1"), 0u);
}

TEST_F(BpmnExportTest, TheSameDrawingGivesTheSameFileEveryTime) {
  const std::string b = joined_pair("申请", "审批");
  join(b, block("text", 1800, 1800, "备注"));
  extract();
  ASSERT_TRUE(store);
  const std::string first = bpmn_document(read_flow_drawing(designer.model(), *store), "流程").xml;
  extract();
  ASSERT_TRUE(store);
  EXPECT_EQ(bpmn_document(read_flow_drawing(designer.model(), *store), "流程").xml, first);
}

TEST_F(BpmnExportTest, ALargeDrawingIsWrittenInPiecesThatMakeTheDocumentWhole) {
  // A chain of blocks long enough for a document of many pieces, and one connector whose end
  // is no block.
  const int blocks = 400;
  std::string commands;
  for (int i = 0; i < blocks; ++i) {
    const std::string name = "r_" + std::to_string(i), x = std::to_string(i * 700);
    commands += "create rectangle(band=detail name=" + name + " x=" + x +
                " y=800 width=517 height=244) create text(band=detail name=" + name +
                "_text x=" + x + " y=840 width=400 height=160 text='任务" + std::to_string(i) +
                "') ";
    const std::string next = i + 1 < blocks ? "r_" + std::to_string(i + 1) : "nothing";
    commands += "create line(band=detail name=line_" + std::to_string(i) + " x1=" +
                std::to_string(i * 700 + 517) + " y1=920 x2=" + std::to_string(i * 700 + 700) +
                " y2=920 tag='" + name + "|" + next + "@0') ";
  }
  ASSERT_EQ(canvas.Modify(commands), "");
  extract();
  ASSERT_TRUE(store);
  const FlowDrawing drawing = read_flow_drawing(designer.model(), *store);
  const BpmnDocument whole = bpmn_document(drawing, "流程");
  ASSERT_EQ(whole.left_out.size(), 1u);

  std::vector<std::string> pieces;
  std::vector<LeftOutConnector> left_out;
  ASSERT_TRUE(write_bpmn(drawing, "流程", [&](std::string_view piece) {
    // The connectors left out are known before the document is.
    EXPECT_EQ(left_out.size(), 1u);
    pieces.emplace_back(piece);
    return true;
  }, left_out));
  EXPECT_GT(pieces.size(), 2u);
  std::string joined;
  for (const std::string& piece : pieces) {
    EXPECT_LE(piece.size(), std::size_t{128} << 10);
    joined += piece;
  }
  EXPECT_EQ(joined, whole.xml);
  ASSERT_EQ(left_out.size(), 1u);
  EXPECT_EQ(left_out[0].connector, whole.left_out[0].connector);
  EXPECT_EQ(left_out[0].missing, "nothing");

  // A piece refused ends the writing: nothing more is handed on.
  int handed = 0;
  EXPECT_FALSE(write_bpmn(drawing, "流程", [&](std::string_view) { return ++handed, false; }, left_out));
  EXPECT_EQ(handed, 1);

  // The file holds the same bytes, and a target that cannot be written keeps nothing.
  const fs::path target = dir_ / "streamed.bpmn";
  ASSERT_TRUE(write_bpmn_file(target.string(), drawing, "流程", left_out).ok());
  EXPECT_EQ(read_whole(target), whole.xml);
  const fs::path unwritable = dir_ / "no such folder" / "streamed.bpmn";
  EXPECT_EQ(write_bpmn_file(unwritable.string(), drawing, "流程", left_out).problem,
            engine::SaveProblem::NoFolder);
  EXPECT_FALSE(fs::exists(unwritable));
}

TEST_F(BpmnExportTest, TheReaderRefusesWhatAModelerCouldNotShow) {
  // The checks can fail: an unknown element, and a flow the diagram does not show.
  const fs::path bad = dir_ / "bad.bpmn";
  std::ofstream(bad) << R"(<?xml version="1.0" encoding="UTF-8"?>
<bpmn:definitions)" << kBpmnNamespaceDeclarations << R"( id="d" targetNamespace="urn:x">
  <bpmn:process id="p"><bpmn:task id="a" /><bpmn:task id="b" /><bpmn:blob id="c" />
    <bpmn:sequenceFlow id="f" sourceRef="a" targetRef="nothing" /></bpmn:process>
  <bpmndi:BPMNDiagram id="g"><bpmndi:BPMNPlane id="h" bpmnElement="p" /></bpmndi:BPMNDiagram>
</bpmn:definitions>
)";
  ASSERT_TRUE(read_bpmn_file(bad, read));
  EXPECT_GE(read.problems.size(), 3u);
}

TEST_F(BpmnExportTest, AFileThatCannotBeWrittenIsReportedAndNotLeftHalfDone) {
  const std::string target = (dir_ / "no such folder" / "flow.bpmn").string();
  const engine::SaveResult failed = write_bpmn_file(target, BpmnDocument{"<x/>", {}});
  EXPECT_EQ(failed.problem, engine::SaveProblem::NoFolder);
  EXPECT_NE(failed.message, "");
  EXPECT_FALSE(fs::exists(target));
  // An existing file is replaced whole.
  const fs::path existing = dir_ / "old.bpmn";
  std::ofstream(existing) << "old";
  ASSERT_TRUE(write_bpmn_file(existing.string(), BpmnDocument{"<new/>", {}}).ok());
  EXPECT_EQ(read_whole(existing), "<new/>");
}

TEST_F(BpmnExportTest, IdsAreUniqueWhateverTheObjectsAreNamed) {
  // Names that, with the prefixes and the diagram's "_di", spell each other's ids.
  joined_pair("申请", "审批");  // oval_1 joined to r_1 by line_1
  for (const char* name : {"oval_1_di", "r_1_di"}) {
    ASSERT_EQ(canvas.Modify(std::string("create ellipse(band=detail name=") + name +
                            " x=800 y=2000 width=530 height=270)"),
              "");
    ASSERT_EQ(canvas.Modify(std::string("create text(band=detail name=") + name +
                            "_text x=888 y=2045 width=353 height=180 text='" + name + "')"),
              "");
  }
  ASSERT_EQ(canvas.Modify("create line(band=detail name=line_1_di x1=1330 y1=2135 x2=1800 y2=2135"
                          " tag='oval_1_di|r_1_di@0')"),
            "");
  export_and_read();
  if (HasFatalFailure()) return;
  std::multiset<std::string> ids;
  const std::regex id(R"re( id="([^"]*)")re");
  for (std::sregex_iterator it(document.xml.begin(), document.xml.end(), id), end; it != end; ++it)
    ids.insert((*it)[1]);
  for (const std::string& each : ids) EXPECT_EQ(ids.count(each), 1u) << each;
  // Each element keeps the id its own name gives.
  for (const char* element : {"Activity_oval_1", "Activity_oval_1_di", "Flow_line_1", "Flow_line_1_di"})
    EXPECT_EQ(ids.count(element), 1u) << element;
  EXPECT_EQ(read.flows.size(), 6u) << "two connectors, and a start and an end flow for each";
}

TEST(BpmnIds, AreValidXmlNamesAndNeverShared) {
  std::set<std::string> ids;
  for (const char* name : {"oval_1", "oval-1", "oval_2D1", "名", "a b", "1st"}) {
    const std::string id = bpmn_id("Activity_", name);
    EXPECT_TRUE(ids.insert(id).second) << id;
    for (char c : id)
      EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-') << id;
  }
  EXPECT_EQ(bpmn_id("Activity_", "oval_1"), "Activity_oval_1");
}

}  // namespace
}  // namespace flow::testing
