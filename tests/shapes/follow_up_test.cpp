// After the button goes up: caption fitting, handles and connectors, in that order.

#include <gtest/gtest.h>

#include <functional>

#include "tests/shapes/designer_fixture.h"

namespace flow::testing {
namespace {

class FollowUp : public DesignerTest {
 protected:
  void SetUp() override {
    DesignerTest::SetUp();
    d.wf_create_oval_block(300, 300, 500, 300, "2");    // oval_1
    d.wf_create_oval_block(550, 550, 500, 300, "2");    // oval_2 at 300,400 500x300
    d.wf_create_rr_block(1750, 500, 500, 200, "2");     // rr_1 at 1500,400 500x200
    std::string from = "oval_2", to = "rr_1";
    d.wf_draw_line(from, to, 0, 0, 0);                  // line_1
    ASSERT_EQ(number("oval_2.x"), 300);
    ASSERT_EQ(number("oval_2.y"), 400);
    ASSERT_EQ(number("rr_1.x"), 1500);
    ASSERT_EQ(number("rr_1.y"), 400);
  }

  void release() {
    d.dw_drawing_lbuttonup();
    ws.runPosted();
  }
};

TEST_F(FollowUp, DraggingAShapeRefitsItsCaptionInFront) {
  setBox("oval_2", 600, 400, 500, 300);
  d.selection().set_object("oval_2");
  release();
  EXPECT_EQ(number("oval_2_text.x"), 683);
  EXPECT_EQ(number("oval_2_text.y"), 450);
  EXPECT_EQ(number("oval_2_text.width"), 333);
  EXPECT_EQ(number("oval_2_text.height"), 200);
  ASSERT_TRUE(canvas.Find("oval_2_text") && canvas.Find("oval_2"));
  EXPECT_GT(canvas.Find("oval_2_text")->stack_key, canvas.Find("oval_2")->stack_key);
  // The other ellipse's caption is left alone.
  EXPECT_EQ(number("oval_1_text.x"), 183);
}

TEST_F(FollowUp, ResizingAShapeFitsTheCaptionToTwoThirds) {
  setBox("oval_2", 300, 400, 530, 270);
  d.selection().set_object("oval_2");
  release();
  EXPECT_EQ(number("oval_2_text.width"), 353);
  EXPECT_EQ(number("oval_2_text.height"), 180);
  EXPECT_EQ(number("oval_2_text.x"), 388);
  EXPECT_EQ(number("oval_2_text.y"), 445);
}

TEST_F(FollowUp, DraggingACaptionBringsItsShapeUnderIt) {
  ASSERT_EQ(canvas.Modify("oval_2_text.x=700 oval_2_text.y=500"), "");
  d.selection().set_object("oval_2_text");
  release();
  EXPECT_EQ(number("oval_2.x"), 617);
  EXPECT_EQ(number("oval_2.y"), 450);
  EXPECT_EQ(number("oval_2.width"), 500);
  EXPECT_EQ(number("oval_2_text.x"), 700);
  EXPECT_EQ(number("oval_2_text.y"), 500);
  EXPECT_EQ(number("oval_2_text.width"), 333);
}

TEST_F(FollowUp, ConnectorsFollowTheMovedShape) {
  // Same top edge, end further right: start right-middle, end left-middle.
  EXPECT_EQ(number("line_1.x1"), 800);
  setBox("oval_2", 600, 400, 500, 300);
  d.selection().set_object("oval_2");
  release();
  EXPECT_EQ(number("line_1.x1"), 1100);
  EXPECT_EQ(number("line_1.y1"), 550);
  EXPECT_EQ(number("line_1.x2"), 1480);
  EXPECT_EQ(number("line_1h.x2"), 1500);
  EXPECT_FALSE(d.connectors().drag_mode());
  EXPECT_TRUE(canvas.RedrawEnabled());
}

TEST_F(FollowUp, PostsCaptionFittingThenHandlesThenConnectorsAndReturnsAtOnce) {
  setBox("oval_2", 600, 400, 500, 300);
  d.selection().set_object("oval_2");
  const auto during = recordDuring([&] { d.dw_drawing_lbuttonup(); });
  EXPECT_TRUE(during.empty());
  // One caption follow-up for each of the five kinds of shape, the handles, the connectors.
  EXPECT_EQ(ws.posted.size(), 7u);

  const auto sent = recordDuring([&] { ws.runPosted(); });
  auto index_of = [&](const std::string& prefix) {
    for (std::size_t i = 0; i < sent.size(); ++i) {
      if (sent[i].rfind(prefix, 0) == 0) return static_cast<int>(i);
    }
    return -1;
  };
  const int caption = index_of("oval_2_text.width=");
  const int handles = index_of("Create text(band=Detail name=resize_lt");
  const int connector = index_of("line_1.x1=");
  ASSERT_NE(caption, -1);
  ASSERT_NE(handles, -1);
  ASSERT_NE(connector, -1);
  EXPECT_LT(caption, handles);
  EXPECT_LT(handles, connector);
  // The handles frame the shape as the caption fitting left it.
  EXPECT_EQ(handle(0).left, 580);
}

TEST_F(FollowUp, HandlesFrameTheObjectSelectedWhenTheButtonWentUp) {
  d.selection().set_object("rr_1");
  d.dw_drawing_lbuttonup();
  d.selection().set_object("");  // changes before the posted calls run
  ws.runPosted();
  EXPECT_EQ(handle(0).left, 1480);
  EXPECT_EQ(handle(3).top, 610);
}

TEST_F(FollowUp, ATextBlockOrNothingSelectedChangesNoShape) {
  d.wf_create_text_block(600, 1500, 300, 100, "2");
  const std::string caption_before = describe("oval_2_text.x") + describe("oval_2_text.y");
  for (const std::string selected : {"text_1", "", "line_1h"}) {
    SCOPED_TRACE(selected);
    d.selection().set_object(selected);
    release();
    EXPECT_EQ(describe("oval_2_text.x") + describe("oval_2_text.y"), caption_before);
    EXPECT_EQ(number("oval_2.x"), 300);
    EXPECT_EQ(handleFrame().has_value(), selected == "text_1");
  }
}

// A click that moved nothing is released with the handles only: the captions and the
// connectors are as they were, so they are left alone, however large the drawing.
TEST_F(FollowUp, AReleaseThatMovedNothingSinceTheClickRedrawsOnlyTheHandles) {
  struct Case {
    const char* what;
    std::function<void()> between;  // what happens between the click and the release
    bool followedUp;
  };
  const Case cases[] = {
      {"a click and nothing else", [] {}, false},
      {"the block dragged", [&] { setBox("oval_2", 700, 400, 500, 300); }, true},
      {"the block resized", [&] { setBox("oval_2", 300, 400, 520, 300); }, true},
      {"only the handles redrawn", [&] { d.wf_create_resizeborder("oval_2"); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The body of oval_2, left of its caption, wherever the last case left it.
    clickAt(number("oval_2.x") + 20, number("oval_2.y") + number("oval_2.height") / 2);
    ASSERT_EQ(d.selected_object(), "oval_2");
    c.between();
    const auto sent = recordDuring([&] {
      d.dw_drawing_lbuttonup();
      EXPECT_EQ(ws.posted.size(), c.followedUp ? 7u : 1u);
      ws.runPosted();
    });
    EXPECT_TRUE(handleFrame()) << "the handles frame the block either way";
    bool connectorRedrawn = false;
    for (const std::string& command : sent) connectorRedrawn |= command.rfind("line_1.x1", 0) == 0;
    EXPECT_EQ(connectorRedrawn, c.followedUp);
  }
}

}  // namespace
}  // namespace flow::testing
