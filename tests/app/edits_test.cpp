// The edits of the drawing through the designer's one door: each is one step of the history,
// and what follows moved blocks (captions, connectors, the handles) follows every block an
// edit or a drag moved, not only the selected one.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/support/designer_fixture.h"
#include "tests/support/saved_text.h"
#include "tests/support/test_folder.h"

namespace flow::testing {
namespace {

// Three blocks and three connectors: oval_1 (500 x 300 at 300,400) to r_1 (500 x 200 at
// 1500,400), r_1 to text_1 (300 x 100 at 800,1500), text_1 back to oval_1.
class Edited : public OpenedDesigner {
 public:
  // The edits of the case table reach the drawing as the tests do.
  using OpenedDesigner::canvas;
  using OpenedDesigner::designer;

  void SetUp() override {
    designer.wf_create_oval_block(550, 550, 500, 300, "2");
    designer.wf_create_r_block(1750, 500, 500, 200, "2");
    designer.wf_create_text_block(950, 1550, 300, 100, "2");
    join("oval_1", "r_1", 0);
    join("r_1", "text_1", 1);
    join("text_1", "oval_1", 2);
    ws.runPosted();
    canvas.ClearHistory();
    designer.wf_set_modified(false);
  }

  void join(std::string start, std::string end, int style) {
    designer.wf_draw_line(start, end, 0, style, 0);
  }
  NodeId node(const std::string& name) const { return designer.model().node_named(name); }
  std::string saved() { return saved_text(canvas, folder.file("drawing.PSR")); }

  // Whether the caption of `shape` takes the middle two thirds of the shape's box.
  ::testing::AssertionResult captionFitted(const std::string& shape) {
    const engine::Object& s = *canvas.Find(shape);
    const engine::Object& c = *canvas.Find(shape + "_text");
    if (c.x == s.x + s.width / 6 && c.y == s.y + s.height / 6 && c.width == s.width * 2 / 3 &&
        c.height == s.height * 2 / 3)
      return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << shape << "_text at " << c.x << "," << c.y << " " << c.width << "x" << c.height
           << " for the shape at " << s.x << "," << s.y << " " << s.width << "x" << s.height;
  }

  // Every connector's segments as they lie in `drawing`.
  static std::vector<std::vector<int>> routes(const engine::Canvas& drawing) {
    std::vector<std::vector<int>> all;
    for (const engine::Object* object : drawing.CreationOrder())
      if (object->type == engine::ObjectType::Line)
        all.push_back({object->x1, object->y1, object->x2, object->y2});
    return all;
  }
  // Whether every connector lies on the route a fresh drawing gives it between its blocks as
  // they are now: in a copy of the drawing, redrawing each from scratch moves nothing.
  ::testing::AssertionResult connectorsFollowed() {
    const std::string copy = folder.file("copy.PSR");
    if (!canvas.SaveAs(copy).empty()) return ::testing::AssertionFailure() << "no copy";
    engine::Canvas other;
    FakeWindowSystem windows;
    w_flow_design redrawn(other, windows);
    other.SetDataObject(copy);
    redrawn.wf_recountobject();
    for (int n = 1; n <= redrawn.counters().connectors(); ++n) {
      line_tag tag = redrawn.wf_parse_line_tag(redrawn.wf_line_name(n, 0));
      if (tag.is_start_object == "!") continue;
      redrawn.wf_draw_line(tag.is_start_object, tag.is_end_object, n, tag.line_style, 0);
    }
    if (routes(other) == routes(canvas)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "a connector was left where it was";
  }

  TestFolder folder{"flow_edits"};
};

TEST_F(Edited, TwoBlocksMovedInOneDragBothHaveTheirCaptionsAndConnectorsFollow) {
  // A press on oval_1 (left of its caption) selects it; the drag that follows moves it and,
  // in the same change, r_1, which is not selected.
  canvas.SetPointerPosition(340, 550);
  designer.dw_drawing_clicked();
  ws.runPosted();
  ASSERT_EQ(designer.selected_object(), "oval_1");
  ASSERT_EQ(canvas.Modify("oval_1.y=1100 r_1.y=2500 r_1.x=1700"), "");
  designer.dw_drawing_lbuttonup();
  ws.runPosted();

  EXPECT_TRUE(captionFitted("oval_1"));
  EXPECT_TRUE(captionFitted("r_1"));
  const engine::Object& tip = *canvas.Find("line_1h");
  EXPECT_TRUE(engine::FootprintOf(*canvas.Find("r_1")).Contains(tip.x2, tip.y2))
      << "line_1 ends on r_1 where it is now: " << tip.x2 << "," << tip.y2;
  EXPECT_TRUE(connectorsFollowed());
  EXPECT_EQ(canvas.HistorySteps(), 1u) << "the drag and its follow-up are one step";
}

TEST_F(Edited, MovingASetOfBlocksIsOneStepThatUndoTakesBackExactly) {
  const std::string before = saved();
  designer.edits().move({node("oval_1"), node("r_1")}, 300, 700);

  EXPECT_EQ(canvas.Find("oval_1")->x, 600);
  EXPECT_EQ(canvas.Find("r_1")->y, 1100);
  EXPECT_TRUE(captionFitted("oval_1"));
  EXPECT_TRUE(captionFitted("r_1"));
  EXPECT_TRUE(connectorsFollowed());
  EXPECT_EQ(canvas.HistorySteps(), 1u);
  EXPECT_TRUE(designer.modified());
  const std::string after = saved();

  designer.ue_undo();
  EXPECT_EQ(saved(), before);
  designer.ue_redo();
  EXPECT_EQ(saved(), after);
}

TEST_F(Edited, TheHandlesOfAMovedSelectedBlockFrameItWhereItIsNow) {
  designer.wf_select_by_name("r_1");
  ws.runPosted();
  ASSERT_TRUE(handleFrame());
  designer.edits().move({node("r_1")}, 0, 500);
  ASSERT_TRUE(handleFrame());
  EXPECT_EQ(*handleFrame(), (engine::Box{1500, 900, 2000, 1100}));
}

// Many connectors drawn at once come out as the same drawing, stacking and all, as the same
// connectors drawn one after the other.
TEST_F(Edited, ConnectorsDrawnAtOnceAreTheDrawingOfConnectorsDrawnOneByOne) {
  // Every object as saved, but for its stacking key: a number that counts every bring-to-front
  // ever made, which drawing at once makes fewer of; the stacking order itself instead.
  const auto drawing = [this] {
    std::string text = saved();
    for (std::size_t at = text.find(" stack="); at != std::string::npos; at = text.find(" stack=", at))
      text.erase(at, text.find(')', at) - at);
    for (const engine::Object* object : canvas.StackingOrder()) text += object->name + " ";
    return text;
  };
  const std::string before_file = folder.file("before.PSR");
  ASSERT_EQ(canvas.SaveAs(before_file), "");
  const auto draw_links = [this](const auto& connect) {
    return connect({{node("r_1"), node("oval_1"), 2}, {node("oval_1"), node("text_1"), 0},
                    {node("text_1"), node("r_1"), 1}, {node("oval_1"), node("oval_1"), 0}});
  };
  draw_links([this](const std::vector<Edits::Link>& links) {
    for (const Edits::Link& link : links) designer.edits().connect(link.from, link.to, link.style);
    return 0;
  });
  const std::string one_by_one = drawing();
  designer.wf_set_modified(false);
  designer.ue_open_file(before_file);  // the same drawing again, its connectors counted from 3
  ASSERT_EQ(canvas.Find("line_4"), nullptr);

  const std::vector<EdgeId> drawn = draw_links(
      [this](const std::vector<Edits::Link>& links) { return designer.edits().connect_all(links); });
  EXPECT_EQ(drawn, (std::vector<EdgeId>{EdgeId{4}, EdgeId{5}, EdgeId{6}, EdgeId{7}}));
  EXPECT_EQ(drawing(), one_by_one);
  EXPECT_TRUE(canvas.RedrawEnabled());
}

struct EditCase {
  const char* what;
  std::function<void(Edited&)> edit;
  std::function<::testing::AssertionResult(Edited&)> done;
};

void PrintTo(const EditCase& c, std::ostream* os) { *os << c.what; }

class EachEdit : public Edited, public ::testing::WithParamInterface<EditCase> {};

TEST_P(EachEdit, IsOneStepOfTheHistoryAndMarksTheDrawingModified) {
  const EditCase& c = GetParam();
  const std::string before = saved();
  c.edit(*this);
  EXPECT_TRUE(c.done(*this));
  EXPECT_EQ(canvas.HistorySteps(), 1u);
  EXPECT_TRUE(designer.modified());
  const std::string after = saved();
  ASSERT_NE(after, before);
  designer.ue_undo();
  EXPECT_EQ(saved(), before);
  EXPECT_FALSE(designer.modified());
  designer.ue_redo();
  EXPECT_EQ(saved(), after);
}

::testing::AssertionResult holds(bool condition, const char* what) {
  return condition ? ::testing::AssertionSuccess() : ::testing::AssertionFailure() << what;
}

INSTANTIATE_TEST_SUITE_P(
    Edits, EachEdit,
    ::testing::Values(
        EditCase{"AddBlock",
                 [](Edited& t) {
                   t.designer.edits().add_block(kind_row(NodeKind::RoundRectangle),
                                                {2000, 2000, 2500, 2300});
                 },
                 [](Edited& t) {
                   return holds(t.canvas.Find("rr_1") && t.captionFitted("rr_1"),
                                "rr_1 with its caption over it");
                 }},
        EditCase{"Connect",
                 [](Edited& t) { t.designer.edits().connect(t.node("oval_1"), t.node("text_1"), 1); },
                 [](Edited& t) {
                   const std::optional<Edge> edge = t.designer.model().edge(EdgeId{4});
                   return holds(edge && edge->from == t.node("oval_1") && edge->to == t.node("text_1") &&
                                    edge->style == 1,
                                "connector 4 from oval_1 to text_1, bent once");
                 }},
        EditCase{"ConnectAll",
                 [](Edited& t) {
                   t.designer.edits().connect_all({{t.node("oval_1"), t.node("text_1"), 1},
                                                   {t.node("text_1"), t.node("r_1"), 2}});
                 },
                 [](Edited& t) {
                   const std::optional<Edge> fourth = t.designer.model().edge(EdgeId{4});
                   const std::optional<Edge> fifth = t.designer.model().edge(EdgeId{5});
                   return holds(fourth && fourth->to == t.node("text_1") && fifth && fifth->style == 2,
                                "connectors 4 and 5 in the order given");
                 }},
        EditCase{"PlaceEachBlockWhereItGoes",
                 [](Edited& t) {
                   t.designer.edits().place({{t.node("oval_1"), 300, 2000}, {t.node("r_1"), 1500, 400},
                                             {t.node("text_1"), 2600, 900}});
                 },
                 [](Edited& t) {
                   const engine::Object* text = t.canvas.Find("text_1");
                   return holds(t.canvas.Find("oval_1")->y == 2000 && t.canvas.Find("r_1")->x == 1500 &&
                                    text->x == 2600 && text->y == 900 && t.captionFitted("oval_1") &&
                                    t.connectorsFollowed(),
                                "oval_1 and text_1 moved, r_1 where it was, all followed");
                 }},
        EditCase{"SetLineStyles",
                 [](Edited& t) { t.designer.edits().set_line_styles({{EdgeId{2}, 2}, {EdgeId{3}, 2}}); },
                 [](Edited& t) {
                   const std::optional<Edge> edge = t.designer.model().edge(EdgeId{2});
                   return holds(edge && edge->style == 2 && edge->from == t.node("r_1") &&
                                    edge->to == t.node("text_1") &&
                                    t.designer.model().segments(EdgeId{2}).size() == 6 &&
                                    t.designer.counters().connectors() == 3 && t.connectorsFollowed(),
                                "connector 2 bent twice under its own number");
                 }},
        EditCase{"Resize",
                 [](Edited& t) { t.designer.edits().resize(t.node("r_1"), {1500, 400, 2200, 800}); },
                 [](Edited& t) {
                   return holds(t.canvas.Find("r_1")->width == 700 && t.captionFitted("r_1") &&
                                    t.connectorsFollowed(),
                                "r_1 700 wide, its caption and connectors following");
                 }},
        EditCase{"SetText",
                 [](Edited& t) { t.designer.edits().set_text(t.node("oval_1"), "审批\r'经理'", "说明~"); },
                 [](Edited& t) {
                   const engine::Object* caption = t.canvas.Find("oval_1_text");
                   return holds(caption->text == "审批\r'经理'" && caption->tag == "说明~",
                                "the caption shows the text as typed");
                 }},
        EditCase{"RestyleABlock",
                 [](Edited& t) {
                   t.designer.edits().restyle(t.node("oval_1"), BlockPart::Shape, "brush.color", "255");
                 },
                 [](Edited& t) { return holds(t.canvas.Find("oval_1")->look().brush_color == 255, "a red ellipse"); }},
        EditCase{"RestyleAConnector",
                 [](Edited& t) { t.designer.edits().restyle(EdgeId{2}, "pen.color", "16711680"); },
                 [](Edited& t) {
                   for (const engine::Object* segment : t.designer.model().segments(EdgeId{2}))
                     if (segment->look().pen_color != 16711680) return holds(false, segment->name.str().c_str());
                   return holds(t.designer.model().segments(EdgeId{2}).size() == 5, "five segments");
                 }},
        EditCase{"RemoveBlocksAndConnectors",
                 [](Edited& t) { t.designer.edits().remove({t.node("r_1")}, {EdgeId{3}}); },
                 [](Edited& t) {
                   return holds(!t.canvas.Find("r_1") && !t.canvas.Find("r_1_text") &&
                                    t.designer.model().edges().empty(),
                                "r_1 gone with its connectors, and connector 3");
                 }}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace flow::testing
