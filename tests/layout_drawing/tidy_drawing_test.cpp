// 整理布局 on the designer's own drawing: what the layout reads of it, and the write-back as
// one step that undo takes back whole.

#include "layout/drawing/tidy_drawing.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "app/designer.h"
#include "engine/canvas.h"
#include "layout/drawing/drawing_graph.h"
#include "tests/support/fake_window_system.h"

namespace flow::layout {
namespace {

struct Designer {
  engine::Canvas canvas;
  testing::FakeWindowSystem windows;
  std::unique_ptr<w_flow_design> w;
  Designer() {
    EXPECT_EQ("", canvas.SetDataObject("d_flow_design_draw"));
    canvas.InsertRow(0);
    w = std::make_unique<w_flow_design>(canvas, windows);
  }
  std::string rectangle(int x, int y) {
    w->wf_create_r_block(x, y, 517, 244, "");
    return "r_" + std::to_string(w->ii_r_cnt);
  }
  void join(std::string from, std::string to, int style) { w->wf_draw_line(from, to, 0, style, 0); }
  // The drawing as a save would write it.
  std::string saved() {
    w->ue_cancelselect();
    windows.runPosted();
    const std::string path = ::testing::TempDir() + "tidy_drawing_test.PSR";
    EXPECT_EQ("", canvas.SaveAs(path));
    std::FILE* f = std::fopen(path.c_str(), "rb");
    std::string text;
    for (int c; (c = std::fgetc(f)) != EOF;) text += static_cast<char>(c);
    std::fclose(f);
    std::remove(path.c_str());
    return text;
  }
};

TEST(DrawingGraph, ReadsBlocksTextsAndPicturesAndTheConnectorsBetweenThem) {
  Designer d;
  const std::string a = d.rectangle(600, 600), b = d.rectangle(2600, 600);
  d.w->wf_create_text_block(600, 2000, 300, 100, "2");
  d.join(a, b, 2);
  d.join("text_1", a, 0);
  // A connector to a block that is gone, and one drawn from a caption.
  ASSERT_EQ("", d.canvas.Modify("create line(band=detail name=line_9 x1='0' y1='0' x2='1' y2='1' "
                                "tag='r_1|r_7@1')"));
  ASSERT_EQ("", d.canvas.Modify("create line(band=detail name=line_10 x1='0' y1='0' x2='1' y2='1' "
                                "tag='r_2_text|r_1@1')"));
  const DrawingGraph drawing = read_drawing_graph(d.canvas, Direction::LeftToRight, 50);
  ASSERT_EQ((std::vector<std::string>{"r_1", "r_2", "text_1"}), drawing.node_names);
  EXPECT_EQ(NodeKind::FlowBlock, drawing.graph.nodes[0].kind);
  EXPECT_EQ(NodeKind::TextBlock, drawing.graph.nodes[2].kind);
  const engine::Object* first = d.canvas.Find("r_1");
  EXPECT_EQ((BlockBox{first->x, first->y, first->width, first->height}), drawing.graph.nodes[0].box);
  ASSERT_EQ(3u, drawing.graph.edges.size());
  EXPECT_EQ(0u, drawing.graph.edges[0].from);
  EXPECT_EQ(1u, drawing.graph.edges[0].to);
  EXPECT_EQ(2, drawing.graph.edges[0].style);
  EXPECT_EQ(2u, drawing.graph.edges[1].from);
  EXPECT_EQ(1u, drawing.graph.edges[2].from) << "the caption stands for its shape";
  EXPECT_EQ(10, drawing.connectors[2].number);
  EXPECT_EQ(Direction::LeftToRight, drawing.graph.direction);
  EXPECT_EQ(50, drawing.graph.grid);
}

TEST(TidyDrawing, IsOneStepThatUndoTakesBackWhole) {
  Designer d;
  const std::string a = d.rectangle(3000, 600), b = d.rectangle(600, 2600), c = d.rectangle(3000, 3000);
  d.join(a, b, 2);
  d.join(b, c, 1);
  const std::string before = d.saved();
  d.canvas.ClearHistory();
  ASSERT_EQ(TidyResult::Done, tidy_drawing(*d.w, Direction::TopToBottom));
  d.windows.runPosted();
  EXPECT_TRUE(d.w->ib_modified);
  EXPECT_EQ("整理布局", d.canvas.UndoLabel());
  const std::string after = d.saved();
  EXPECT_NE(before, after);
  d.w->ue_undo();
  EXPECT_EQ(before, d.saved());
  d.w->ue_redo();
  EXPECT_EQ(after, d.saved());
  // Laid out already: nothing to do, no step.
  d.canvas.ClearHistory();
  EXPECT_EQ(TidyResult::Unchanged, tidy_drawing(*d.w, Direction::TopToBottom));
  EXPECT_FALSE(d.canvas.CanUndo());
}

TEST(TidyDrawing, ARestyledConnectorKeepsItsNumberAndPenAndTheNextStyleStays) {
  Designer d;
  // Side by side, so that the two-bend connector between them runs along an outline once
  // they stand one above the other.
  const std::string a = d.rectangle(600, 600), b = d.rectangle(2600, 600);
  d.join(a, b, 2);
  d.w->wf_change_linecolor("line_1", 255);
  ASSERT_EQ("", d.canvas.Modify("line_1.pen.style='2' line_1a.pen.style='2' line_1b.pen.style='2'"));
  d.w->is_curr_line_type = 1;
  ASSERT_EQ(TidyResult::Done, tidy_drawing(*d.w, Direction::TopToBottom));
  const engine::Object* leg = d.canvas.Find("line_1");
  ASSERT_NE(nullptr, leg);
  EXPECT_EQ("r_1|r_2@0", leg->tag);
  EXPECT_EQ(nullptr, d.canvas.Find("line_1a"));
  EXPECT_EQ(255, leg->pen_color);
  EXPECT_EQ(2, leg->pen_style);
  EXPECT_EQ(255, d.canvas.Find("line_1j")->pen_color);
  EXPECT_EQ(1, d.w->ii_line_cnt);
  EXPECT_EQ(1, d.w->is_curr_line_type);
}

}  // namespace
}  // namespace flow::layout
