// Flow-data extraction on small drawings built straight into the canvas: which rows appear,
// in which order, with which predecessor and successor lists, node kinds and levels.
#include <functional>

#include "tests/flowdata/flowdata_fixture.h"

namespace flow::testing {
namespace {

struct DrawingCase {
  const char* label;
  std::function<void(DrawingBuilder&)> build;
  std::vector<std::string> rows;  // the store's rows in insertion order
};

void PrintTo(const DrawingCase& c, std::ostream* os) { *os << c.label; }

class Drawings : public FlowDataTest, public ::testing::WithParamInterface<DrawingCase> {};

TEST_P(Drawings, GiveTheirFlowDataTable) {
  GetParam().build(draw);
  EXPECT_EQ(extract(), GetParam().rows);
  // Every walk leaves the work marks at 0.
  for (long row = 1; row <= store->RowCount(); ++row)
    EXPECT_EQ(store->GetItemNumber(row, "chk"), 0) << row;
}

const DrawingCase kDrawings[] = {
    {"NoConnectors",
     [](DrawingBuilder& d) {
       d.shape("p_1");
       d.text_block("text_1");
       d.shape("r_1");
       d.shape("rr_1");
       d.shape("oval_1");
       d.shape("oval_2");
     },
     // Ellipses, round rectangles, rectangles, text blocks, pictures; no captions and no
     // sizing_grid.
     {"oval_1 - - - 9", "oval_2 - - - 9", "rr_1 - - - 9", "r_1 - - - 9", "text_1 - - - 9",
      "p_1 - - - 9"}},
    {"TwoConnectorsBetweenTheSameBlocks",
     [](DrawingBuilder& d) {
       d.shape("oval_1");
       d.shape("r_1");
       d.connector(1, "oval_1", "r_1", 0);
       d.connector(2, "oval_1", "r_1", 2);
     },
     {"oval_1 - ,r_1, ,1, 1", "r_1 ,oval_1, - ,2, 3"}},
    {"NamesThatArePrefixesOfOthers",
     [](DrawingBuilder& d) {
       for (const char* name : {"r_1", "r_11", "r_2"}) d.shape(name);
       d.connector(1, "r_1", "r_11");
       d.connector(2, "r_11", "r_2");
       d.connector(3, "r_1", "r_2", 1);
     },
     {"r_1 - ,r_11,r_2, ,1, 1", "r_11 ,r_1, ,r_2, ,2, 2", "r_2 ,r_11,r_1, - ,3,3, 3"}},
    {"Chain",
     [](DrawingBuilder& d) {
       for (const char* name : {"oval_1", "rr_1", "r_1"}) d.shape(name);
       d.connector(1, "oval_1", "rr_1");
       d.connector(2, "rr_1", "r_1");
     },
     {"oval_1 - ,rr_1, ,1, 1", "rr_1 ,oval_1, ,r_1, ,2, 2", "r_1 ,rr_1, - ,3, 3"}},
    {"BranchGivesRunningLevels",
     [](DrawingBuilder& d) {
       for (const char* name : {"oval_1", "r_1", "r_2"}) d.shape(name);
       d.connector(1, "oval_1", "r_1");
       d.connector(2, "oval_1", "r_2");
     },
     {"oval_1 - ,r_1,r_2, ,1, 1", "r_1 ,oval_1, - ,2, 3", "r_2 ,oval_1, - ,3, 3"}},
    {"TwoStartNodesIntoOneBlock",
     [](DrawingBuilder& d) {
       for (const char* name : {"oval_1", "oval_2", "r_1"}) d.shape(name);
       d.connector(1, "oval_1", "r_1");
       d.connector(2, "oval_2", "r_1");
     },
     {"oval_1 - ,r_1, ,1, 1", "r_1 ,oval_1,oval_2, - ,2,2, 3", "oval_2 - ,r_1, ,1, 1"}},
    {"ClosedLoopHasNoStartAndNoLevels",
     [](DrawingBuilder& d) {
       for (const char* name : {"r_1", "r_2", "r_3"}) d.shape(name);
       d.connector(1, "r_1", "r_2");
       d.connector(2, "r_2", "r_3");
       d.connector(3, "r_3", "r_1");
     },
     {"r_1 ,r_3, ,r_2, - 2", "r_2 ,r_1, ,r_3, - 2", "r_3 ,r_2, ,r_1, - 2"}},
    {"LoopBackRightAfterTheBlockEndsTheWalk",
     [](DrawingBuilder& d) {
       for (const char* name : {"oval_1", "r_1", "r_2"}) d.shape(name);
       d.connector(1, "oval_1", "r_1");
       d.connector(2, "r_1", "r_2");
       d.connector(3, "r_2", "r_1");
     },
     {"oval_1 - ,r_1, ,1, 1", "r_1 ,oval_1,r_2, ,r_2, ,2, 2", "r_2 ,r_1, ,r_1, ,3, 2"}},
    {"LoopEnteredAfterABranchEnds",
     // A -> B, B -> E, B -> D, D -> B: after E's call has cleared the marks, D leads back to
     // B, which is still on the path and is not entered again.
     [](DrawingBuilder& d) {
       for (const char* name : {"oval_1", "r_1", "r_2", "r_3"}) d.shape(name);
       d.connector(1, "oval_1", "r_1");
       d.connector(2, "r_1", "r_2");
       d.connector(3, "r_1", "r_3");
       d.connector(4, "r_3", "r_1");
     },
     {"oval_1 - ,r_1, ,1, 1", "r_1 ,oval_1,r_3, ,r_2,r_3, ,2, 2", "r_2 ,r_1, - ,3, 3",
      "r_3 ,r_1, ,r_1, ,4, 2"}},
    {"SelfLoopIsOneRowWithTheBlockInBothLists",
     [](DrawingBuilder& d) {
       d.shape("oval_1");
       d.shape("r_1");
       d.connector(1, "oval_1", "r_1");
       d.connector(2, "r_1", "r_1", 1);
     },
     {"oval_1 - ,r_1, ,1, 1", "r_1 ,oval_1,r_1, ,r_1, ,2, 2"}},
    {"GridLinesAndUnconnectedBlocksAfterConnectedOnes",
     [](DrawingBuilder& d) {
       d.shape("oval_1");
       d.shape("r_1");
       d.shape("r_2");
       d.line("grid_line1", "");
       d.connector(1, "r_2", "oval_1");
       d.line("grid_line2", "");
     },
     {"r_2 - ,oval_1, ,1, 1", "oval_1 ,r_2, - ,2, 3", "r_1 - - - 9"}},
};

INSTANTIATE_TEST_SUITE_P(FlowData, Drawings, ::testing::ValuesIn(kDrawings),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(FlowDataTest, TextAndDescriptionComeFromTheCaptionOrTheTextBlockItself) {
  draw.shape("oval_1", "开始", "起点说明");
  draw.text_block("text_1", "备注", "文本说明");
  draw.shape("r_1", "", "");
  draw.connector(1, "oval_1", "text_1");
  extract();
  ASSERT_EQ(store->RowCount(), 3);
  EXPECT_EQ(store->GetItemString(1, "obj_text"), "开始");
  EXPECT_EQ(store->GetItemString(1, "obj_tag"), "起点说明");
  EXPECT_EQ(store->GetItemString(2, "obj_name"), "text_1");
  EXPECT_EQ(store->GetItemString(2, "obj_text"), "备注");
  EXPECT_EQ(store->GetItemString(2, "obj_tag"), "文本说明");
  EXPECT_EQ(store->GetItemString(3, "obj_text"), "");
  EXPECT_EQ(store->GetItemString(3, "obj_tag"), "");
}

TEST_F(FlowDataTest, ShapeWithoutCaptionStoresTheEngineAnswer) {
  draw.shape("oval_1");
  ASSERT_EQ(canvas.Modify("destroy oval_1_text"), "");
  extract();
  ASSERT_EQ(store->RowCount(), 1);
  EXPECT_EQ(store->GetItemString(1, "obj_text"), canvas.Describe("oval_1_text.text"));
  EXPECT_EQ(store->GetItemString(1, "obj_tag"), "!");
}

TEST_F(FlowDataTest, EndsThatAreNoObjectNameReadAsTheirDescribeRequestsAnswer) {
  // A tag names any text: its ends give the rows the engine's answers to "<end>_text.text" and
  // ".tag", whatever a blank or a dot in the end makes of the request.
  draw.shape("oval_1", "起点");
  const std::vector<std::string> tags = {"oval_1|a b@0", "oval_1|oval_1.x@0", "oval_1|oval 1@0"};
  for (std::size_t i = 0; i < tags.size(); ++i)
    ASSERT_EQ(canvas.Modify("create line(name=line_" + std::to_string(i + 1) +
                            " x1=0 y1=0 x2=9 y2=9 tag='" + tags[i] + "')"),
              "");
  extract();
  ASSERT_EQ(store->RowCount(), 4);
  for (long row = 2; row <= 4; ++row) {
    const std::string end = *store->GetItemString(row, "obj_name");
    EXPECT_EQ(store->GetItemString(row, "obj_text"), canvas.Describe(end + "_text.text")) << end;
    EXPECT_EQ(store->GetItemString(row, "obj_tag"), canvas.Describe(end + "_text.tag")) << end;
  }
  EXPECT_EQ(store->GetItemString(3, "obj_text"), "!") << "a name and a property that is none";
}

TEST_F(FlowDataTest, SelectionIsCancelledBeforeTheCanvasIsRead) {
  draw.shape("oval_1", "任务");
  draw.shape("r_1");
  draw.connector(1, "oval_1", "r_1");
  // Select the ellipse as a click does: highlight, handles.
  designer.wf_select_object("oval_1", true);
  designer.selection().set_object("oval_1");
  designer.wf_create_resizeborder("oval_1");
  ASSERT_NE(canvas.Find("resize_lt"), nullptr);

  EXPECT_EQ(extract(), (std::vector<std::string>{"oval_1 - ,r_1, ,1, 1", "r_1 ,oval_1, - ,2, 3"}));
  EXPECT_EQ(canvas.Find("resize_lt"), nullptr);
  EXPECT_FALSE(handleFrame());
  EXPECT_FALSE(anythingRed());
  EXPECT_EQ(canvas.Describe("oval_1_text.color"), "0");
  EXPECT_EQ(designer.selected_object(), "");
}

TEST_F(FlowDataTest, GridIsEmptiedRefilledAndSortedByLevel) {
  for (const char* name : {"oval_1", "r_1", "r_2", "r_3"}) draw.shape(name);
  draw.connector(1, "oval_1", "r_1");
  draw.connector(2, "r_1", "r_2");
  ASSERT_EQ(draw.error(), "");
  int notified = 0;
  designer.dw_1().rows().Subscribe([&] { ++notified; });

  const std::vector<std::string> expected = {"r_3 - - - 9", "oval_1 - ,r_1, ,1, 1",
                                             "r_1 ,oval_1, ,r_2, ,2, 2", "r_2 ,r_1, - ,3, 3"};
  designer.cb_12_clicked();  // 解析数据
  EXPECT_TRUE(designer.dw_1().visible());
  EXPECT_EQ(table(designer.dw_1().rows()), expected);
  EXPECT_GT(notified, 0);
  // A second run starts from an empty grid and gives the same table.
  designer.wf_getflowdata(designer.dw_1());
  EXPECT_EQ(table(designer.dw_1().rows()), expected);
}

TEST_F(FlowDataTest, StoreBelongsToTheCallerAndIsNewEachTime) {
  draw.shape("oval_1");
  extract();
  engine::RowSet* first = store.get();
  ASSERT_NE(first, nullptr);
  std::unique_ptr<engine::RowSet> kept = std::move(store);
  designer.wf_getflowdata(store);
  ASSERT_NE(store, nullptr);
  EXPECT_NE(store.get(), kept.get());
  EXPECT_EQ(table(*store), table(*kept));
  EXPECT_EQ(store->DataObject(), "d_flow_design_flowdata");
}

}  // namespace
}  // namespace flow::testing
