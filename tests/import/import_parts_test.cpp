// The parts of drawing a BPMN process: the connector style chosen for a diagram's line, the
// gateways the connectors run through, the columns for a process without a diagram, the
// diagram's place on the canvas, and the drawing made as one step. Small models are written
// as XML here and read with the BPMN reader, as a file would be.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "bpmn/bpmn_reader.h"
#include "core/object_kinds.h"
#include "core/unit_limit.h"
#include "engine/canvas.h"
#include "import/bpmn_drawing.h"
#include "import/column_layout.h"
#include "import/connector_fit.h"
#include "import/diagram_units.h"
#include "import/windowless_edits.h"
#include "tests/import/drawing_description.h"

namespace flow::testing {
namespace {

// ---- the style that fits a line ----------------------------------------------------------

// A line as a list of corners: repeated points and points on a straight run dropped.
std::vector<UnitPoint> corners(std::vector<UnitPoint> line) {
  std::vector<UnitPoint> out;
  for (const UnitPoint& p : line) {
    if (!out.empty() && out.back() == p) continue;
    if (out.size() >= 2) {
      const UnitPoint& a = out[out.size() - 2];
      const UnitPoint& b = out.back();
      if ((b.x - a.x) * (p.y - b.y) == (b.y - a.y) * (p.x - b.x)) out.pop_back();
    }
    out.push_back(p);
  }
  return out;
}

TEST(ConnectorFit, TheRouteOfEachStyleIsFittedByAStyleThatDrawsTheSameLine) {
  const engine::Box from = engine::Box::OfSize(1000, 1000, 400, 300);
  const struct {
    const char* where;
    engine::Box to;
  } ends[] = {
      {"right", engine::Box::OfSize(2000, 1000, 400, 300)},
      {"right, lower", engine::Box::OfSize(2000, 1800, 400, 300)},
      {"left, higher", engine::Box::OfSize(100, 200, 400, 300)},
      {"below, overlapping across", engine::Box::OfSize(1200, 2000, 400, 300)},
      {"above, same left", engine::Box::OfSize(1000, 100, 300, 200)},
      {"small, far right and up", engine::Box::OfSize(5000, 300, 144, 144)},
  };
  for (const auto& end : ends) {
    for (int style : {0, 1, 2}) {
      const std::vector<UnitPoint> line = connector_route_points(style, from, end.to);
      const int fitted = style_fitting(from, end.to, line);
      EXPECT_EQ(corners(connector_route_points(fitted, from, end.to)), corners(line))
          << end.where << ", style " << style << " fitted as " << fitted;
    }
  }
}

TEST(ConnectorFit, AModelersLinesGetTheStyleTheyLookLike) {
  const engine::Box from = engine::Box::OfSize(0, 0, 400, 320);
  const engine::Box below_right = engine::Box::OfSize(1000, 1000, 400, 320);
  // Out of the right side, then down into the top: bent once.
  EXPECT_EQ(style_fitting(from, below_right, {{400, 160}, {1200, 160}, {1200, 1000}}), 1);
  // Out of the right side, down half way, on into the left side: bent twice.
  EXPECT_EQ(style_fitting(from, below_right, {{400, 160}, {700, 160}, {700, 1160}, {1000, 1160}}), 2);
  // Straight across, a few pixels off the middles.
  EXPECT_EQ(style_fitting(from, engine::Box::OfSize(1000, 0, 400, 320), {{400, 150}, {1000, 170}}), 0);
  // A line of one point or none says nothing.
  EXPECT_EQ(style_fitting(from, below_right, {{400, 160}}), 0);
  EXPECT_EQ(style_fitting(from, below_right, {}), 0);
}

// ---- small models drawn ----------------------------------------------------------------

constexpr const char* kModel = "http://www.omg.org/spec/BPMN/20100524/MODEL";

bpmn::BpmnProcess process_of(const std::string& elements) {
  const bpmn::BpmnReading reading = bpmn::read_bpmn_text(
      std::string("<definitions xmlns=\"") + kModel + "\"><process id=\"P\">" + elements +
      "</process></definitions>");
  if (!reading.process) throw std::runtime_error(reading.error);
  return *reading.process;
}

std::string task(const std::string& id) { return "<task id=\"" + id + "\" name=\"" + id + "\"/>"; }
std::string flow(const std::string& from, const std::string& to) {
  return "<sequenceFlow id=\"" + from + "_" + to + "\" sourceRef=\"" + from + "\" targetRef=\"" + to + "\"/>";
}

struct Drawn {
  engine::Canvas canvas;
  std::vector<std::string> notes;
  explicit Drawn(const bpmn::BpmnProcess& process) {
    canvas.SetDataObject("d_flow_design_draw");
    canvas.InsertRow(0);
    WindowlessEdits edits(canvas);
    notes = draw_bpmn_process(edits.edits(), process);
  }
  std::size_t connectors() const {
    std::size_t n = 0;
    for (const engine::Object* object : canvas.CreationOrder())
      n += object->type == engine::ObjectType::Line && kinds::connector_of_segment(object->name) == object->name;
    return n;
  }
};

TEST(GatewaysDrawn, OnlyForksAndJoinsWithoutNamesAreRunThrough) {
  const struct {
    const char* label;
    std::string elements;
    DrawingDescription drawing;
  } cases[] = {
      {"an unnamed fork and its join",
       task("A") + "<parallelGateway id=\"F\"/>" + task("B") + task("C") + "<parallelGateway id=\"J\"/>" +
           task("D") + flow("A", "F") + flow("F", "B") + flow("F", "C") + flow("B", "J") + flow("C", "J") +
           flow("J", "D"),
       {{"新建任务 A", "新建任务 B", "新建任务 C", "新建任务 D"}, {"A → B", "A → C", "B → D", "C → D"}}},
      {"a named fork: a decision",
       task("A") + "<parallelGateway id=\"F\" name=\"分头办\"/>" + task("B") + task("C") + flow("A", "F") +
           flow("F", "B") + flow("F", "C"),
       {{"新建任务 A", "新建判断 分头办", "新建任务 B", "新建任务 C"}, {"A → 分头办", "分头办 → B", "分头办 → C"}}},
      {"an unnamed choice: a decision without a name",
       task("A") + "<exclusiveGateway id=\"X\"/>" + task("B") + task("C") + flow("A", "X") + flow("X", "B") +
           flow("X", "C"),
       {{"新建任务 A", "新建判断 ", "新建任务 B", "新建任务 C"}, {"A → ", " → B", " → C"}}},
      {"a named join: a decision",
       task("A") + task("B") + "<inclusiveGateway id=\"J\" name=\"汇总\"/>" + task("C") + flow("A", "J") +
           flow("B", "J") + flow("J", "C"),
       {{"新建任务 A", "新建任务 B", "新建判断 汇总", "新建任务 C"}, {"A → 汇总", "B → 汇总", "汇总 → C"}}},
      {"unnamed joins one after the other",
       task("A") + task("B") + "<exclusiveGateway id=\"J1\"/><inclusiveGateway id=\"J2\"/>" + task("C") +
           flow("A", "J1") + flow("B", "J1") + flow("J1", "J2") + flow("J2", "C"),
       {{"新建任务 A", "新建任务 B", "新建任务 C"}, {"A → C", "B → C"}}},
      {"a bridge beside a flow that joins the same blocks",
       task("A") + "<parallelGateway id=\"F\"/>" + task("B") + flow("A", "B") + flow("A", "F") + flow("F", "B"),
       {{"新建任务 A", "新建任务 B"}, {"A → B"}}},
      {"gateways in a circle end",
       task("A") + "<parallelGateway id=\"G1\"/><parallelGateway id=\"G2\"/>" + task("B") + flow("A", "G1") +
           flow("G1", "G2") + flow("G2", "G1") + flow("G2", "B"),
       {{"新建任务 A", "新建任务 B"}, {"A → B"}}},
  };
  for (const auto& c : cases) {
    Drawn drawn(process_of(c.elements));
    EXPECT_EQ(describe_drawing(drawn.canvas), c.drawing) << c.label;
  }
  // The bridge beside the flow is not drawn twice.
  const Drawn beside(process_of(cases[5].elements));
  EXPECT_EQ(beside.connectors(), 1u);
}

TEST(GatewaysDrawn, GatewaysThatWouldStandForFarMoreConnectorsThanFlowsAreDrawnAsBlocks) {
  // Every one of n tasks into one unnamed fork out to every one of n others: n × n bridges.
  constexpr int n = 1500;
  std::string elements = "<parallelGateway id=\"G\"/>";
  for (int i = 0; i < n; ++i) {
    elements += task("In" + std::to_string(i)) + task("Out" + std::to_string(i));
    elements += flow("In" + std::to_string(i), "G") + flow("G", "Out" + std::to_string(i));
  }
  const Drawn drawn(process_of(elements));
  EXPECT_EQ(drawn.connectors(), std::size_t{2 * n});
  EXPECT_TRUE(std::any_of(drawn.notes.begin(), drawn.notes.end(),
                          [](const std::string& note) { return note.find("连线太多") != std::string::npos; }));
}

TEST(BpmnDrawing, IsOneStepThatUndoTakesBackWhole) {
  engine::Canvas canvas;
  canvas.SetDataObject("d_flow_design_draw");
  canvas.InsertRow(0);
  const std::size_t empty = canvas.ObjectCount();
  WindowlessEdits edits(canvas);
  draw_bpmn_process(edits.edits(), process_of(task("A") + task("B") + flow("A", "B") +
                                              "<textAnnotation id=\"N\"><text>备注</text></textAnnotation>"
                                              "<association id=\"L\" sourceRef=\"N\" targetRef=\"A\"/>"));
  EXPECT_EQ(canvas.HistorySteps(), 1u);
  EXPECT_EQ(canvas.UndoLabel(), "打开 BPMN 流程");
  ASSERT_TRUE(canvas.Undo());
  EXPECT_EQ(canvas.ObjectCount(), empty);
}

TEST(BpmnDrawing, TextsKeepTheirLineBreaksAsTheDesignerTypesThem) {
  const Drawn drawn(process_of(
      "<task id=\"A\" name=\"第一行&#10;第二行\"><documentation>说明&#13;&#10;下一行</documentation></task>"));
  EXPECT_EQ(drawn.canvas.Describe("oval_1_text.text"), "第一行\r\n第二行");
  EXPECT_EQ(drawn.canvas.Describe("oval_1_text.tag"), "说明\r\n下一行");
}

// ---- where the diagram lies --------------------------------------------------------------

TEST(DiagramUnits, APixelIsFourUnitsAndADiagramLeftOfOrAboveItsOriginIsShiftedIntoSight) {
  bpmn::BpmnProcess process;
  process.nodes.push_back({.id = "A", .bounds = bpmn::Bounds{-100, 50, 100, 80}});
  process.nodes.push_back({.id = "B", .bounds = bpmn::Bounds{200, -30.25, 36, 36}});
  const DiagramUnits units(process);
  // Shifted so that the leftmost and topmost reach stand 20 pixels in.
  EXPECT_EQ(units.box(*process.nodes[0].bounds), engine::Box::OfSize(80, 401, 400, 320));
  EXPECT_EQ(units.box(*process.nodes[1].bounds), engine::Box::OfSize(1280, 80, 144, 144));
  EXPECT_EQ(units.point({0, 0}), (UnitPoint{480, 201}));

  bpmn::BpmnProcess inside;
  inside.nodes.push_back({.id = "A", .bounds = bpmn::Bounds{10, 20, 100.25, 80}});
  EXPECT_EQ(DiagramUnits(inside).box(*inside.nodes[0].bounds), engine::Box::OfSize(40, 80, 401, 320));
}

TEST(DiagramUnits, NumbersNoDiagramUsesAreBroughtWithinTheDesignersReach) {
  bpmn::BpmnProcess process;
  process.nodes.push_back({.id = "A", .bounds = bpmn::Bounds{1e300, 1e300, 1e300, -5}});
  process.nodes.push_back({.id = "B", .bounds = bpmn::Bounds{0, 0, 0, 0}});
  const DiagramUnits units(process);
  for (const bpmn::FlowNode& node : process.nodes) {
    const engine::Box box = units.box(*node.bounds);
    EXPECT_LE(std::max({std::llabs(box.left), std::llabs(box.top), std::llabs(box.right), std::llabs(box.bottom)}),
              kUnitLimit)
        << node.id;
    // Nothing is too small to be seen and taken hold of.
    EXPECT_GE(box.Width(), 4) << node.id;
    EXPECT_GE(box.Height(), 4) << node.id;
  }
}

// ---- columns without a diagram -----------------------------------------------------------

TEST(ColumnLayout, BlocksFollowTheFlowLeftToRightAndLoopsGoBack) {
  // 0 → 1 → 2 → 3, 2 → 1 (back round the loop), 1 → 4 (a branch), 5 alone.
  const std::vector<BlockSize> sizes(6, BlockSize{400, 300});
  const std::vector<std::pair<std::size_t, std::size_t>> links = {{0, 1}, {1, 2}, {2, 3}, {2, 1}, {1, 4}};
  const std::vector<engine::Box> boxes = boxes_in_columns(sizes, links, 80, 80);
  for (const auto& [from, to] : links) {
    if (from == 2 && to == 1) {
      EXPECT_GT(boxes[from].left, boxes[to].right);
    } else {
      EXPECT_LT(boxes[from].right, boxes[to].left) << from << " → " << to;
    }
  }
  for (std::size_t i = 0; i < boxes.size(); ++i)
    for (std::size_t j = i + 1; j < boxes.size(); ++j) EXPECT_FALSE(boxes[i].Meets(boxes[j])) << i << " " << j;
  EXPECT_EQ(boxes, boxes_in_columns(sizes, links, 80, 80));
  EXPECT_EQ(std::min_element(boxes.begin(), boxes.end(), [](auto& a, auto& b) { return a.left < b.left; })->left, 80);
}

TEST(ColumnLayout, AChainOfAnyLengthIsWalkedWithoutDeepCalls) {
  constexpr std::size_t n = 200000;
  std::vector<std::pair<std::size_t, std::size_t>> links;
  for (std::size_t i = 0; i + 1 < n; ++i) links.push_back({i, i + 1});
  links.push_back({n - 1, 0});  // and back to the first
  const std::vector<engine::Box> boxes = boxes_in_columns(std::vector<BlockSize>(n, BlockSize{100, 100}), links, 0, 0);
  ASSERT_EQ(boxes.size(), n);
  EXPECT_LT(boxes[n - 2].left, boxes[n - 1].left);
  EXPECT_EQ(boxes[0].left, 0);
}

}  // namespace
}  // namespace flow::testing
