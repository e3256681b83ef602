// flowtool layout on drawing files the designer drew: every drawing of the table, laid out in
// both directions, is checked on the file written. No two objects overlap; connectors run in
// the chosen direction (loops against it); each block's caption sits on it and each connector
// is drawn exactly as the designer draws it between its blocks' new boxes; no connector leg
// meets a block where another style would avoid it; a second layout gives the same file.
// Then the command's arguments, failures and messages.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "app/designer.h"
#include "connectors/route.h"
#include "core/connector_tag.h"
#include "core/kinds.h"
#include "core/object_kinds.h"
#include "engine/canvas.h"
#include "layout/back_edges.h"
#include "layout/connector_styles.h"
#include "tests/cli/drawing_folder.h"
#include "tests/cli/flowtool_run.h"
#include "tests/support/fake_window_system.h"

namespace {

using engine::Box;
using flowtool_run::flowtool;
using flowtool_run::readFile;

// A drawing made as a user makes it: blocks placed with the designer's tools, connectors
// drawn between them, saved with nothing selected.
struct DesignerDrawing {
  engine::Canvas canvas;
  flow::testing::FakeWindowSystem windows;
  std::unique_ptr<flow::w_flow_design> w;
  std::vector<std::string> back_edges;  // connectors drawn to close a loop ("line_<n>")

  DesignerDrawing() {
    EXPECT_EQ("", canvas.SetDataObject("d_flow_design_draw"));
    canvas.InsertRow(0);
    w = std::make_unique<flow::w_flow_design>(canvas, windows);
  }
  // A rectangle (or, every third, an ellipse) centred near (x, y); answers its name.
  int count(flow::NodeKind kind) const { return w->counters().of(kind); }
  std::string block(int x, int y) {
    if ((count(flow::NodeKind::Rectangle) + count(flow::NodeKind::Ellipse)) % 3 == 2) {
      w->wf_create_oval_block(x, y, 530, 270, "");
      return "oval_" + std::to_string(count(flow::NodeKind::Ellipse));
    }
    w->wf_create_r_block(x, y, 517, 244, "");
    return "r_" + std::to_string(count(flow::NodeKind::Rectangle));
  }
  std::string note(int x, int y) {
    w->wf_create_text_block(x, y, 300, 100, "2");
    return "text_" + std::to_string(count(flow::NodeKind::Text));
  }
  std::string join(std::string from, std::string to, int style = 0) {
    w->wf_draw_line(from, to, 0, style, 0);
    return "line_" + std::to_string(w->counters().connectors());
  }
  std::vector<std::string> chain(int length, int x, int y) {
    std::vector<std::string> blocks;
    for (int i = 0; i < length; ++i) {
      // Drawn across the canvas, as if placed in a hurry.
      blocks.push_back(block(x + (i * 1300) % 3900, y + (i % 2) * 900));
      if (i > 0) join(blocks[i - 1], blocks[i], i % 3);
    }
    return blocks;
  }
  std::string save(const std::string& path) {
    w->ue_cancelselect();
    windows.runPosted();
    return canvas.SaveAs(path);
  }
};

void chain(DesignerDrawing& d) { d.chain(5, 1000, 1000); }

void fork_and_join(DesignerDrawing& d) {
  const std::string start = d.block(2000, 600), end = d.block(500, 600);
  for (int i = 0; i < 3; ++i) {
    const std::string branch = d.block(800 + 1500 * i, 2500);
    d.join(start, branch, 2);
    d.join(branch, end, 1);
  }
}

void three_branches(DesignerDrawing& d) {
  const std::string before = d.block(600, 600), choice = d.block(2600, 600);
  d.join(before, choice);
  for (int i = 0; i < 3; ++i) {
    const std::string branch = d.block(700 + 1400 * i, 2000);
    d.join(choice, branch);
    d.join(branch, d.block(700 + 1400 * i, 3500));
  }
}

void loop_with_exit(DesignerDrawing& d) {
  const auto blocks = d.chain(4, 800, 800);
  d.back_edges.push_back(d.join(blocks[3], blocks[1]));
  d.join(blocks[3], d.block(4000, 3000));
}

void two_processes(DesignerDrawing& d) {
  d.chain(3, 600, 600);
  d.chain(4, 600, 3000);
}

void random_two_hundred(DesignerDrawing& d) {
  std::mt19937 random(2028);
  std::vector<std::string> blocks;
  for (int i = 0; i < 200; ++i) {
    blocks.push_back(d.block(400 + static_cast<int>(random() % 12000), 400 + static_cast<int>(random() % 9000)));
    if (i > 0 && random() % 8 != 0) d.join(blocks[random() % i], blocks[i], static_cast<int>(random() % 3));
  }
  for (int k = 0; k < 50; ++k) {
    const std::size_t from = random() % 200, to = random() % 200;
    if (from != to) d.join(blocks[from], blocks[to], static_cast<int>(random() % 3));
  }
}

// A note joined to the middle block, a note joined to nothing and a picture joined to
// nothing.
void with_notes(DesignerDrawing& d) {
  const auto blocks = d.chain(3, 1500, 800);
  d.join(d.note(300, 3000), blocks[1]);
  d.note(4000, 300);
  EXPECT_EQ("", d.canvas.Modify("create bitmap(band=detail filename='logo.png' x='5000' y='3000' "
                                "width='500' height='200' name=p_1 visible='1' moveable=1 resizeable=1)"
                                " create text(band=detail name=p_1_text x='5083' y='3033' width='333' "
                                "height='133' text='标志' moveable=1)"));
}

// A decision drawn with the designer's 新建判断 and three branches that carry conditions,
// drawn in the reverse order of where their blocks stand.
const char* const kConditions[] = {"同意", "退回修改", "驳回"};
void decision_with_conditions(DesignerDrawing& d) {
  const std::string before = d.block(3000, 600);
  d.w->wf_create_decision_block(600, 2000, 500, 300, "");
  const std::string choice = "dec_" + std::to_string(d.count(flow::NodeKind::Decision));
  d.join(before, choice, 1);
  for (int i = 0; i < 3; ++i) {
    const std::string branch = d.block(4200 - 1600 * i, 3600);
    const std::string connector = d.join(choice, branch, 2);
    EXPECT_EQ("", d.canvas.Modify(connector + ".label='" + kConditions[i] + "'"));
    d.join(branch, d.block(600 + 1600 * i, 5200));
  }
}

struct DrawingCase {
  const char* name;
  void (*draw)(DesignerDrawing&);
};

const DrawingCase kDrawings[] = {
    {"chain", chain},
    {"fork_and_join", fork_and_join},
    {"three_branches", three_branches},
    {"loop_with_exit", loop_with_exit},
    {"two_processes", two_processes},
    {"random_200", random_two_hundred},
    {"notes", with_notes},
    {"decision", decision_with_conditions},
};

Box box_of(const engine::Object& o) { return Box::OfSize(o.x, o.y, o.width, o.height); }

// What the laid-out file holds: the blocks and text blocks, and the connectors.
struct Opened {
  engine::Canvas canvas;
  std::map<std::string, Box> blocks;       // shapes and text blocks by name
  std::vector<std::string> created;        // their names in creation order
  std::vector<std::string> connectors;     // "line_<n>" in the order of their numbers
  explicit Opened(const std::string& path) {
    EXPECT_EQ("", canvas.SetDataObject(path));
    canvas.ForEachCreated([&](const engine::Object& o) {
      if (flow::kinds::is_shape(o.name) || flow::kinds::is_text_block(o.name)) {
        blocks[o.name] = box_of(o);
        created.push_back(o.name);
      }
      if (flow::kinds::is_connector_segment(o.name) && flow::kinds::connector_of_segment(o.name) == o.name)
        connectors.push_back(o.name);
      return true;
    });
    std::sort(connectors.begin(), connectors.end(), [](const std::string& a, const std::string& b) {
      return std::stoi(a.substr(5)) < std::stoi(b.substr(5));
    });
  }
  flow::line_tag tag(const std::string& connector) const {
    return flow::parse_line_tag_text(canvas.Find(connector)->tag);
  }
  std::vector<Box> all_boxes() const {
    std::vector<Box> boxes;
    for (const auto& [name, box] : blocks) boxes.push_back(box);
    return boxes;
  }
};

int meetings(int style, const Box& from, const Box& to, const std::vector<Box>& boxes) {
  const flow::ConnectorRoute route = flow::connector_route(style, from, to);
  int met = 0;
  for (const Box& box : boxes)
    for (std::size_t i = 0; i + 1 < route.points.size(); ++i)
      if (flow::layout::leg_meets_box(route.points[i], route.points[i + 1], box)) {
        ++met;
        break;
      }
  return met;
}

class LaidOutFile : public flowtool_run::DrawingFolderTest,
                    public ::testing::WithParamInterface<std::tuple<DrawingCase, const char*>> {
 protected:
  LaidOutFile() : DrawingFolderTest("flowtool_layout_") {}
  void SetUp() override {
    std::get<0>(GetParam()).draw(drawing);
    ASSERT_EQ("", drawing.save(path("in.PSR")));
    const auto run = flowtool({"layout", path("in.PSR"), path("out.PSR"), "--direction", direction()});
    ASSERT_EQ(0, run.status) << run.err;
    EXPECT_EQ("", run.err);
    opened = std::make_unique<Opened>(path("out.PSR"));
  }
  std::string direction() const { return std::get<1>(GetParam()); }
  bool top_to_bottom() const { return direction() == "TB"; }

  DesignerDrawing drawing;
  std::unique_ptr<Opened> opened;
};

TEST_P(LaidOutFile, NoTwoObjectsOverlap) {
  const auto& blocks = opened->blocks;
  for (auto a = blocks.begin(); a != blocks.end(); ++a)
    for (auto b = std::next(a); b != blocks.end(); ++b) {
      const Box &p = a->second, &q = b->second;
      EXPECT_FALSE(p.left < q.right && q.left < p.right && p.top < q.bottom && q.top < p.bottom)
          << a->first << " and " << b->first;
    }
}

TEST_P(LaidOutFile, CaptionsAndConnectorsFollowTheirBlocks) {
  for (const auto& [name, box] : opened->blocks) {
    if (!flow::kinds::is_shape(name)) continue;
    const engine::Object* caption = opened->canvas.Find(flow::kinds::caption_of(name));
    ASSERT_NE(nullptr, caption) << name;
    // Over the shape's middle, as far in as its kind keeps its caption.
    const double across = flow::kind_of_name(name)->caption_margin_x;
    const double down = flow::kind_of_name(name)->caption_margin_y;
    EXPECT_EQ(box.left + static_cast<int>(std::trunc(box.Width() / across)), caption->x) << name;
    EXPECT_EQ(box.top + static_cast<int>(std::trunc(box.Height() / down)), caption->y) << name;
  }
  for (const std::string& connector : opened->connectors) {
    const flow::line_tag tag = opened->tag(connector);
    const flow::ConnectorRoute route = flow::connector_route(
        tag.line_style, opened->blocks.at(tag.is_start_object), opened->blocks.at(tag.is_end_object));
    // The legs, the stub and the barbs, segment by segment.
    const std::vector<int> codes = flow::segment_codes(tag.line_style);
    const std::size_t legs = route.points.size() - 2;
    for (std::size_t k = 0; k < codes.size(); ++k) {
      const std::string suffix = codes[k] == 0 ? "" : std::string(1, "?ab????hij"[codes[k]]);
      const engine::Object* segment = opened->canvas.Find(connector + suffix);
      ASSERT_NE(nullptr, segment) << connector + suffix;
      const flow::RoutePoint from = k <= legs ? route.points[k] : (k == legs + 1 ? route.barb1 : route.barb2);
      const flow::RoutePoint to = k < legs ? route.points[k + 1] : route.points.back();
      EXPECT_EQ(from, (flow::RoutePoint{segment->x1, segment->y1})) << connector + suffix;
      EXPECT_EQ(to, (flow::RoutePoint{segment->x2, segment->y2})) << connector + suffix;
    }
  }
}

TEST_P(LaidOutFile, ConnectorsRunWithTheFlowAndLoopsAgainstIt) {
  // The loops, as the flow from the start blocks meets them (blocks in the order they were
  // placed, connectors in the order they were drawn).
  std::map<std::string, std::size_t> index;
  for (const std::string& name : opened->created) index.emplace(name, index.size());
  std::vector<flow::layout::Link> links;
  for (const std::string& connector : opened->connectors) {
    const flow::line_tag tag = opened->tag(connector);
    links.push_back({index.at(tag.is_start_object), index.at(tag.is_end_object)});
  }
  const std::vector<bool> back = flow::layout::find_back_edges(index.size(), links);
  int back_edges = 0;
  for (std::size_t i = 0; i < opened->connectors.size(); ++i) {
    const flow::line_tag tag = opened->tag(opened->connectors[i]);
    if (flow::kinds::is_text_block(tag.is_start_object) || flow::kinds::is_text_block(tag.is_end_object))
      continue;  // a note's connector runs across the flow
    const Box &from = opened->blocks.at(tag.is_start_object), &to = opened->blocks.at(tag.is_end_object);
    const std::int64_t from_start = top_to_bottom() ? from.top : from.left;
    const std::int64_t from_end = top_to_bottom() ? from.bottom : from.right;
    const std::int64_t to_start = top_to_bottom() ? to.top : to.left;
    const std::int64_t to_end = top_to_bottom() ? to.bottom : to.right;
    if (back[i]) {
      ++back_edges;
      EXPECT_LE(to_end, from_start) << opened->connectors[i] << " closes a loop";
    } else {
      EXPECT_LE(from_end, to_start) << opened->connectors[i];
    }
  }
  if (std::string(std::get<0>(GetParam()).name) == "loop_with_exit") {
    EXPECT_EQ(1, back_edges);
  }
}

TEST_P(LaidOutFile, NoLegMeetsABlockWhereAnotherStyleWouldNot) {
  const std::vector<Box> boxes = opened->all_boxes();
  for (const std::string& connector : opened->connectors) {
    const flow::line_tag tag = opened->tag(connector);
    const Box &from = opened->blocks.at(tag.is_start_object), &to = opened->blocks.at(tag.is_end_object);
    const int drawn = meetings(tag.line_style, from, to, boxes);
    for (int style = 0; style < 3; ++style)
      EXPECT_LE(drawn, meetings(style, from, to, boxes)) << connector << " in style " << tag.line_style;
  }
}

TEST_P(LaidOutFile, ASecondLayoutWritesTheSameFile) {
  const auto run = flowtool({"layout", path("out.PSR"), path("again.PSR"), "--direction=" + direction()});
  ASSERT_EQ(0, run.status) << run.err;
  EXPECT_EQ(readFile(path("out.PSR")), readFile(path("again.PSR")));
}

std::string case_name(const ::testing::TestParamInfo<LaidOutFile::ParamType>& info) {
  return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param);
}

INSTANTIATE_TEST_SUITE_P(Drawings, LaidOutFile,
                         ::testing::Combine(::testing::ValuesIn(kDrawings), ::testing::Values("TB", "LR")),
                         case_name);

class LayoutCommand : public flowtool_run::DrawingFolderTest {
 protected:
  LayoutCommand() : DrawingFolderTest("flowtool_layout_command_") {}
};

TEST_F(LayoutCommand, ADecisionsBranchesKeepTheirOrderAndTheirConditions) {
  DesignerDrawing drawn;
  decision_with_conditions(drawn);
  ASSERT_EQ("", drawn.save(path("in.PSR")));
  for (const char* direction : {"TB", "LR"}) {
    SCOPED_TRACE(direction);
    const auto run = flowtool({"layout", path("in.PSR"), path("out.PSR"), "--direction", direction});
    ASSERT_EQ(0, run.status) << run.err;
    const Opened opened(path("out.PSR"));
    std::vector<std::int64_t> across;
    for (int i = 0; i < 3; ++i) {
      // The connectors from the decision, in the order they were drawn: line_2, line_4, line_6.
      const std::string connector = "line_" + std::to_string(2 * i + 2);
      ASSERT_EQ("dec_1", opened.tag(connector).is_start_object) << connector;
      EXPECT_EQ(kConditions[i], opened.canvas.Describe(connector + ".label")) << connector;
      const Box& branch = opened.blocks.at(opened.tag(connector).is_end_object);
      across.push_back(std::string(direction) == "TB" ? branch.left : branch.top);
    }
    EXPECT_LT(across[0], across[1]);
    EXPECT_LT(across[1], across[2]);
  }
}

TEST_F(LayoutCommand, WrongArgumentsExitTwoWithTheUsage) {
  const std::string in = drawing("in.PSR", [](auto&) {});
  const std::vector<std::vector<std::string>> cases = {
      {"layout"},
      {"layout", in},
      {"layout", in, path("a.PSR"), path("b.PSR")},
      {"layout", in, path("out.PSR"), "--direction"},
      {"layout", in, path("out.PSR"), "--direction", "BT"},
      {"layout", in, path("out.PSR"), "--direction=tb"},
      {"layout", "--sideways", in, path("out.PSR")},
  };
  for (const auto& args : cases) {
    const auto run = flowtool(args);
    EXPECT_EQ(2, run.status) << args.size();
    EXPECT_EQ(0u, run.err.find("flowtool layout: ")) << run.err;
    EXPECT_NE(std::string::npos, run.err.find("用法：flowtool layout IN.PSR OUT.PSR")) << run.err;
    EXPECT_FALSE(std::filesystem::exists(path("out.PSR")));
  }
}

TEST_F(LayoutCommand, AFileThatCannotBeOpenedOrWrittenExitsOne) {
  const std::string in = drawing("in.PSR", [](auto&) {});
  const auto missing = flowtool({"layout", path("none.PSR"), path("out.PSR")});
  EXPECT_EQ(1, missing.status);
  EXPECT_NE(std::string::npos, missing.err.find("flowtool layout: 无法打开 " + path("none.PSR"))) << missing.err;
  const auto no_folder = flowtool({"layout", in, path("no/such/folder/out.PSR")});
  EXPECT_EQ(1, no_folder.status);
  EXPECT_NE(std::string::npos, no_folder.err.find("flowtool layout: 无法写入 ")) << no_folder.err;
  EXPECT_FALSE(std::filesystem::exists(path("no")));
}

TEST_F(LayoutCommand, TheOutputMayReplaceTheInputAndOpensAsADrawing) {
  const std::string in = drawing("in.PSR", [](auto& draw) { draw.shape("rr_1", "归档"); });
  const auto run = flowtool({"layout", "--direction", "LR", in, in});
  ASSERT_EQ(0, run.status) << run.err;
  engine::Canvas canvas;
  ASSERT_EQ("", canvas.SetDataObject(in));
  const engine::Object* first = canvas.Find("oval_1");
  const engine::Object* second = canvas.Find("r_1");
  ASSERT_TRUE(first && second);
  EXPECT_LE(first->x + first->width, second->x) << "left to right";
  // The help names the command and both directions.
  const auto help = flowtool({"help", "layout"});
  EXPECT_EQ(0, help.status);
  EXPECT_NE(std::string::npos, help.out.find("--direction LR"));
}

}  // namespace
