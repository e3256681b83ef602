// Deleting the selected object with its caption and connectors.

#include <gtest/gtest.h>

#include "tests/shapes/designer_fixture.h"
#include "tests/support/chinese_text.h"
#include "tests/support/stop_test.h"

namespace flow::testing {
namespace {

class Deletion : public DesignerTest {
 protected:
  void SetUp() override {
    DesignerTest::SetUp();
    d.wf_create_oval_block(600, 600, 500, 300, "2");    // oval_1
    d.wf_create_r_block(1600, 600, 500, 200, "2");      // r_1
    d.wf_create_text_block(600, 1500, 300, 100, "2");   // text_1
    d.wf_create_p_block(1600, 1500, 500, 200, "2");     // cancelled dialog: no picture
    ws.fileAnswers.push_back({1, "/x/p.bmp", "p.bmp"});
    d.wf_create_p_block(1600, 1500, 500, 200, "2");     // p_1
    connect("oval_1", "r_1", 0);   // 1
    connect("text_1", "oval_1", 1);  // 2
    connect("r_1", "text_1", 2);   // 3
    connect("p_1", "r_1", 0);      // 4
    ws.runPosted();
    d.selection().clear_object();
  }

  void connect(std::string from, std::string to, int style) {
    d.wf_draw_line(from, to, 0, style, 0);
  }

  bool connectorExists(int n) { return exists("line_" + std::to_string(n)); }

  // Clicks the object as a person does; a missing object or another selection stops the test.
  void selectByClick(const std::string& name) {
    const auto* object = canvas.Find(name);
    require(object != nullptr, "no object " + name);
    if (object->type == engine::ObjectType::Line) {
      // The middle of the segment.
      clickAt((object->x1 + object->x2) / 2, (object->y1 + object->y2) / 2);
    } else {
      clickAt(object->x + object->width / 2, object->y + object->height / 2);
    }
    require(d.selected_object() == name, "a click on " + name + " selected '" +
                                              d.selected_object() + "'");
  }

  int lineObjects() {
    int n = 0;
    for (const auto* o : canvas.CreationOrder()) n += o->type == engine::ObjectType::Line;
    return n;
  }
};

TEST_F(Deletion, AShapeSelectedByItsCaptionGoesWithItsShapeAndConnectors) {
  selectByClick("oval_1_text");
  ASSERT_TRUE(handleFrame());
  const auto sent = recordDuring([&] { d.ue_delete_object(); });
  EXPECT_EQ(sent[0], "Destroy resize_lt");
  EXPECT_EQ(sent[4], "destroy oval_1_text destroy oval_1");
  EXPECT_FALSE(exists("oval_1"));
  EXPECT_FALSE(exists("oval_1_text"));
  EXPECT_FALSE(handleFrame());
  EXPECT_FALSE(connectorExists(1));
  EXPECT_FALSE(connectorExists(2));
  EXPECT_FALSE(exists("line_2a"));
  EXPECT_TRUE(connectorExists(3));
  EXPECT_TRUE(connectorExists(4));
  EXPECT_EQ(lineObjects(), 6 + 4);
  EXPECT_EQ(d.selected_object(), "");
  EXPECT_FALSE(anythingRed());
  EXPECT_FALSE(handleFrame());
  EXPECT_TRUE(canvas.RedrawEnabled());
  EXPECT_TRUE(ws.messages.empty());
}

TEST_F(Deletion, EachShapeKindSelectedAsShapeTakesItsCaption) {
  for (const std::string shape : {"r_1", "p_1"}) {
    SCOPED_TRACE(shape);
    d.selection().set_object(shape);
    const auto sent = recordDuring([&] { d.ue_delete_object(); });
    EXPECT_EQ(sent[4], "destroy " + shape + " destroy " + shape + "_text");
    EXPECT_FALSE(exists(shape));
    EXPECT_FALSE(exists(shape + "_text"));
  }
  // r_1 had connectors 1, 3 and 4; p_1 had 4.
  EXPECT_FALSE(connectorExists(1));
  EXPECT_TRUE(connectorExists(2));
  EXPECT_FALSE(connectorExists(3));
  EXPECT_FALSE(connectorExists(4));
}

TEST_F(Deletion, ATextBlockGoesAloneWithItsConnectors) {
  selectByClick("text_1");
  const auto sent = recordDuring([&] { d.ue_delete_object(); });
  EXPECT_EQ(sent[4], "destroy text_1");
  EXPECT_FALSE(exists("text_1"));
  EXPECT_TRUE(exists("oval_1"));
  EXPECT_TRUE(exists("r_1_text"));
  EXPECT_TRUE(connectorExists(1));
  EXPECT_FALSE(connectorExists(2));
  EXPECT_FALSE(connectorExists(3));
  EXPECT_TRUE(connectorExists(4));
}

class DeletionOfAConnector : public Deletion,
                            public ::testing::WithParamInterface<const char*> {};

TEST_P(DeletionOfAConnector, GoesWholeThroughAnyOfItsSegments) {
  const std::string segment = std::string("line_3") + GetParam();  // style 2: six segments
  d.selection().set_object(segment);
  const auto objects = canvas.ObjectCount();
  d.ue_delete_object();
  EXPECT_EQ(canvas.ObjectCount(), objects - 6);
  for (const char* s : {"", "a", "b", "h", "i", "j"}) {
    EXPECT_FALSE(exists("line_3" + std::string(s))) << s;
  }
  EXPECT_TRUE(exists("r_1"));
  EXPECT_TRUE(exists("text_1"));
  EXPECT_TRUE(connectorExists(1));
  EXPECT_TRUE(connectorExists(2));
  EXPECT_EQ(d.selected_object(), "");
}

INSTANTIATE_TEST_SUITE_P(EverySegment, DeletionOfAConnector,
                         ::testing::Values("", "a", "b", "h", "i", "j"));

TEST_F(Deletion, TheScanSkipsConnectorNumbersThatAreGone) {
  d.selection().set_object("line_1");
  d.ue_delete_object();  // connector 1 gone; 2 to 4 remain
  selectByClick("r_1_text");
  d.ue_delete_object();
  EXPECT_TRUE(connectorExists(2));
  EXPECT_FALSE(connectorExists(3));
  EXPECT_FALSE(connectorExists(4));
  EXPECT_TRUE(ws.messages.empty());
}

TEST_F(Deletion, NothingOrTheBackgroundSelectedDoesNothing) {
  for (const std::string selected : {"", "sizing_grid"}) {
    d.selection().set_object(selected);
    const auto sent = recordDuring([&] { d.ue_delete_object(); });
    EXPECT_TRUE(sent.empty());
    EXPECT_TRUE(exists("sizing_grid"));
    EXPECT_EQ(d.selected_object(), selected);
  }
}

TEST_F(Deletion, ARefusedDestroyIsShownAndTheRestStillRuns) {
  d.selection().set_object("oval_9");
  d.ue_delete_object();
  ASSERT_EQ(ws.messages.size(), 1u);
  EXPECT_TRUE(reads_as_chinese(ws.messages[0].title)) << ws.messages[0].title;
  EXPECT_TRUE(reads_as_chinese(ws.messages[0].text)) << ws.messages[0].text;
  // The command and the canvas's answer stay as the detail.
  EXPECT_NE(ws.messages[0].text.find("destroy oval_9 destroy oval_9_text"), std::string::npos);
  EXPECT_EQ(ws.messages[0].icon, Icon::Exclamation);
  EXPECT_EQ(ws.messages[0].buttons, Buttons::Ok);
  EXPECT_EQ(d.selected_object(), "");
  EXPECT_FALSE(anythingRed());
  EXPECT_TRUE(canvas.RedrawEnabled());
  EXPECT_TRUE(connectorExists(1));
}

TEST_F(Deletion, TheNextBlockAfterDeletingTheLastOneTakesTheDefaultSize) {
  d.selection().set_object("oval_1");
  d.ue_delete_object();
  EXPECT_EQ(d.placing().last_block(NodeKind::Ellipse), "oval_1");
  d.ue_create_oval();
  clickAt(1500, 2000);
  EXPECT_EQ(number("oval_2.width"), 500);   // 530 snapped
  EXPECT_EQ(number("oval_2.height"), 300);  // 270 snapped
}

}  // namespace
}  // namespace flow::testing
