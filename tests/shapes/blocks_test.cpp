// Creating shape and text blocks: the exact command texts, centring and snapping, naming,
// the selection they leave, and the picture's file dialog.

#include <gtest/gtest.h>

#include "tests/shapes/designer_fixture.h"

namespace flow::testing {
namespace {

using BlockCreation = DesignerTest;

// The caption command for a shape whose box is x, y, w, h, as the designer must write it.
std::string captionCommand(const std::string& name, const std::string& x, const std::string& y,
                           const std::string& h, const std::string& w) {
  return "create text(band=detail color='0' alignment='2' border='0' height.autosize=No  "
         "moveable=1  resizeable=0  x='" + x + "' y='" + y + "' height='" + h + "' width='" + w +
         "' text='none' name=" + name + "  tag=''  font.face='Arial'  font.height='-10'  "
         "font.weight='400'  font.family='2'  font.pitch='2'  font.charset='0'  "
         "font.italic='0'  font.strikethrough='0'  font.underline='0'  background.mode='2'  "
         "background.color='553648127')";
}

struct ShapeCase {
  const char* kind;
  void (w_flow_design::*create)(int, int, int, int, const std::string&);
  const char* shapeCommand;
  const char* type;
};

const ShapeCase kShapes[] = {
    {"ellipse", &w_flow_design::wf_create_oval_block,
     "create ellipse(band=detail x='700' y='700' height='300' width='500'  name=oval_1 "
     "visible='1' resizeable=1  moveable=1 brush.hatch='6' brush.color='32768' pen.style='0' "
     "pen.width='5' pen.color='0'  background.mode='2' background.color='65280' )",
     "ellipse"},
    {"round rectangle", &w_flow_design::wf_create_rr_block,
     "create roundrectangle(band=detail ellipseheight='36' ellipsewidth='41' x='700' y='700' "
     "height='300' width='500'  name=rr_1 visible='1' resizeable=1  moveable=1 "
     "brush.hatch='6' brush.color='8421376' pen.style='0' pen.width='5' pen.color='0'  "
     "background.mode='2' background.color='33554432' )",
     "roundrectangle"},
    {"rectangle", &w_flow_design::wf_create_r_block,
     "create rectangle(band=detail x='700' y='700' height='300' width='500'  name=r_1 "
     "visible='1' resizeable=1  moveable=1 brush.hatch='6' brush.color='134217729' "
     "pen.style='0' pen.width='5' pen.color='0'  background.mode='2' "
     "background.color='33554432' )",
     "rectangle"},
};

TEST_F(BlockCreation, EachShapeKindSendsItsShapeAndCaptionCommands) {
  for (const ShapeCase& c : kShapes) {
    SCOPED_TRACE(c.kind);
    // 1000 - 530/2 = 735 and 800 - 270/2 = 665 snap to 700; 530 x 270 snaps to 500 x 300.
    const auto sent = recordDuring([&] { (d.*c.create)(1000, 800, 530, 270, "2"); });
    const std::string block = std::string(c.shapeCommand).substr(
        std::string(c.shapeCommand).find("name=") + 5);
    const std::string name = block.substr(0, block.find(' '));
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0], c.shapeCommand);
    EXPECT_EQ(sent[1], captionCommand(name + "_text", "783.333333333333", "750", "200",
                                      "333.333333333333"));

    EXPECT_EQ(describe(name + ".type"), c.type);
    EXPECT_EQ(describe(name + ".x"), "700");
    EXPECT_EQ(describe(name + ".width"), "500");
    EXPECT_EQ(describe(name + "_text.text"), "none");
    EXPECT_EQ(d.selected_object(), name);
    EXPECT_FALSE(anythingRed()) << "a new block is selected without the highlight";
    // The caption lies in front of its shape.
    EXPECT_GT(canvas.Find(name + "_text")->stack_key, canvas.Find(name)->stack_key);
  }
  EXPECT_EQ(d.counters().of(NodeKind::Ellipse), 1);
  EXPECT_EQ(d.counters().of(NodeKind::RoundRectangle), 1);
  EXPECT_EQ(d.counters().of(NodeKind::Rectangle), 1);
  EXPECT_EQ(d.placing().last_block(NodeKind::Ellipse), "oval_1");
  EXPECT_EQ(d.placing().last_block(NodeKind::RoundRectangle), "rr_1");
  EXPECT_EQ(d.placing().last_block(NodeKind::Rectangle), "r_1");
  EXPECT_TRUE(d.modified());
}

TEST_F(BlockCreation, CaptionValuesKeepTheirFractionWhenTheGridLeavesThem) {
  d.ue_change_grid_size(10);  // 530 x 270 stays as it is
  const auto sent = recordDuring([&] { d.wf_create_oval_block(265, 135, 530, 270, "2"); });
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[1], captionCommand("oval_1_text", "88.3333333333333", "45", "180",
                                    "353.333333333333"));
  EXPECT_EQ(number("oval_1_text.y"), 45);
  EXPECT_EQ(number("oval_1_text.height"), 180);
}

TEST_F(BlockCreation, NegativePositionsAreSnappedTowardZeroAndKeepTheirSign) {
  const struct {
    int click_x, click_y, w, h;
    const char* x;
    const char* y;
  } cases[] = {
      {101, 50, 530, 270, "-100", "0"},   // -164 -> -100 ; -85 -> 0
      {5, 5, 517, 244, "-200", "0"},      // -253.5 -> -253 -> -200 ; -117 -> 0
      {80, 150, 500, 100, "-100", "100"}, // -170 -> -100 ; 100 stays
      {120, 120, 300, 100, "0", "100"},   // -30 -> 0 ; 70 -> 100
      {300, 300, 517, 244, "0", "200"},   // 41.5 -> 41 -> 0 ; 178 -> 200
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.click_x) + "," + std::to_string(c.click_y));
    d.wf_create_rr_block(c.click_x, c.click_y, c.w, c.h, "2");
    const std::string name = d.selected_object();
    EXPECT_EQ(describe(name + ".x"), c.x);
    EXPECT_EQ(describe(name + ".y"), c.y);
  }
}

TEST_F(BlockCreation, CentringCutsTheHalfSizeTowardZero) {
  d.ue_change_grid_size(1);  // every value is on this grid, so the centred value shows as it is
  d.wf_create_r_block(300, 300, 517, 245, "2");  // 41.5 ; 177.5
  EXPECT_EQ(describe("r_1.x"), "41");
  EXPECT_EQ(describe("r_1.y"), "177");
  d.wf_create_r_block(5, 5, 517, 245, "2");  // -253.5 ; -117.5
  EXPECT_EQ(describe("r_2.x"), "-253");
  EXPECT_EQ(describe("r_2.y"), "-117");
}

TEST_F(BlockCreation, TextBlockSendsOneCommandWithTheBorderStyleAndItsOwnBox) {
  const auto sent = recordDuring([&] { d.wf_create_text_block(20, 300, 300, 100, "4"); });
  ASSERT_EQ(sent.size(), 1u);
  // 20 - 150 = -130 -> 0 ; 300 - 50 = 250 -> 300
  EXPECT_EQ(sent[0],
            "create text(band=detail color='0' alignment='2' border='4' height.autosize=No  "
            "moveable=1  resizeable=1  x='0' y='300' height='100' width='300' text='none' "
            "name=text_1  tag=''  font.face='Arial'  font.height='-10'  font.weight='400'  "
            "font.family='2'  font.pitch='2'  font.charset='0'  font.italic='0'  "
            "font.strikethrough='0'  font.underline='0'  background.mode='2'  "
            "background.color='16777215')");
  EXPECT_EQ(describe("text_1.border"), "4");
  EXPECT_EQ(describe("text_1.background.color"), "16777215");
  EXPECT_EQ(d.counters().of(NodeKind::Text), 1);
  EXPECT_EQ(d.placing().last_block(NodeKind::Text), "text_1");
  EXPECT_EQ(d.selected_object(), "text_1");
  EXPECT_FALSE(anythingRed()) << "a new block is selected without the highlight";
}

TEST_F(BlockCreation, ArmingEventsSetTheStateAndTheTextPointer) {
  const struct {
    void (w_flow_design::*arm)();
    const char* state;
  } cases[] = {{&w_flow_design::ue_create_oval, "oval_t"}, {&w_flow_design::ue_create_rr, "rr_t"},
               {&w_flow_design::ue_create_r, "r_t"},       {&w_flow_design::ue_create_p, "p_t"},
               {&w_flow_design::ue_create_text, "text_t"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.state);
    d.wf_set_modified(false);
    ASSERT_EQ(canvas.Modify("Canvas.Pointer=''"), "");
    const auto sent = recordDuring([&] { (d.*c.arm)(); });
    EXPECT_EQ(d.tool_state(), c.state);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], "Canvas.Pointer='text.cur'");
    EXPECT_EQ(canvas.Pointer(), "text.cur");
    EXPECT_FALSE(d.modified());  // arming a tool leaves the drawing as its file holds it
  }
}

TEST_F(BlockCreation, CountersKeepRisingWhenTheCanvasRefusesAName) {
  // An object already named oval_2 (as in a drawing with a gap in its numbers).
  ASSERT_EQ(canvas.Modify("create ellipse(band=detail x='0' y='0' width='10' height='10' "
                          "name=oval_2)"),
            "");
  d.counters().of(NodeKind::Ellipse) = 1;
  d.wf_create_oval_block(1000, 1000, 530, 270, "2");
  EXPECT_EQ(d.counters().of(NodeKind::Ellipse), 2);
  EXPECT_EQ(number("oval_2.width"), 10);  // the old object is untouched
  EXPECT_EQ(d.selected_object(), "oval_2");
  d.wf_create_oval_block(1000, 1000, 530, 270, "2");
  EXPECT_EQ(describe("oval_3.type"), "ellipse");
}

// ---- pictures -------------------------------------------------------------------------------

using PictureBlock = DesignerTest;

const char* const kPictureFilter =
    "图片文件,*.jpg;*.jpeg;*.gif;*.bmp;*.png,"
    "请选择图片文件(*.jpg),*.jpg,请选择图片文件(*.gif),*.gif,请选择图片文件(*.bmp),*.bmp";

TEST_F(PictureBlock, AsksForTheImageRestoresTheDirectoryAndStoresARelativePath) {
  ws.cwd = "/home/a/flow";
  ws.directoryAfterDialog = "/home/a/flow/img";  // the dialog wanders off
  ws.fileAnswers.push_back({1, "/home/a/flow/img/a.bmp", "a.bmp"});
  const auto sent = recordDuring([&] { d.wf_create_p_block(1000, 800, 517, 244, "2"); });

  ASSERT_EQ(ws.fileDialogs.size(), 1u);
  EXPECT_FALSE(ws.fileDialogs[0].save);
  EXPECT_EQ(ws.fileDialogs[0].title, "选择图片");
  EXPECT_EQ(ws.fileDialogs[0].extension, "图片");
  EXPECT_EQ(ws.fileDialogs[0].filter, kPictureFilter);
  EXPECT_EQ(ws.cwd, "/home/a/flow");

  // 1000 - 258.5 = 741 -> 700 ; 800 - 122 = 678 -> 700 ; 517 x 244 -> 500 x 200
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0],
            "create bitmap(band=detail filename='./img/a.bmp' x='700' y='700' height='200' "
            "width='500'  name=p_1 visible='1' resizeable=1  moveable=1  )");
  EXPECT_EQ(sent[1], captionCommand("p_1_text", "783.333333333333", "733.333333333333",
                                    "133.333333333333", "333.333333333333"));
  EXPECT_EQ(describe("p_1.filename"), "./img/a.bmp");
  EXPECT_EQ(describe("p_1.type"), "bitmap");
  EXPECT_EQ(d.placing().last_block(NodeKind::Picture), "p_1");
  EXPECT_EQ(d.selected_object(), "p_1");
}

TEST_F(PictureBlock, AFileOutsideTheDirectoryKeepsItsFullPath) {
  ws.cwd = "/home/a/flow";
  ws.fileAnswers.push_back({1, "/home/a/flow2/b.jpg", "b.jpg"});
  d.wf_create_p_block(1000, 800, 517, 244, "2");
  ASSERT_NE(canvas.Find("p_1"), nullptr);
  EXPECT_EQ(canvas.Find("p_1")->filename, "/home/a/flow2/b.jpg");
}

TEST_F(PictureBlock, QuotesAndTildesInThePathAreStoredExactly) {
  ws.cwd = "/home/a/flow";
  const std::string path = "/home/a/flow/it's ~n \"odd\" ~~ pic'.bmp";
  ws.fileAnswers.push_back({1, path, "x.bmp"});
  d.wf_create_p_block(1000, 800, 517, 244, "2");
  ASSERT_NE(canvas.Find("p_1"), nullptr);
  EXPECT_EQ(canvas.Find("p_1")->filename, "./it's ~n \"odd\" ~~ pic'.bmp");
  // A path that tries to smuggle in more properties does not change anything else.
  ws.fileAnswers.push_back({1, "/x/a.bmp' visible='0", "a.bmp"});
  d.wf_create_p_block(1000, 1500, 517, 244, "2");
  ASSERT_NE(canvas.Find("p_2"), nullptr);
  EXPECT_EQ(canvas.Find("p_2")->filename, "/x/a.bmp' visible='0");
  EXPECT_TRUE(canvas.Find("p_2")->look().visible);
}

TEST_F(PictureBlock, ACancelledDialogCreatesNothing) {
  ws.cwd = "/home/a/flow";
  ws.directoryAfterDialog = "/tmp";
  const auto before = canvas.ObjectCount();
  const auto sent = recordDuring([&] { d.wf_create_p_block(1000, 800, 517, 244, "2"); });
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(canvas.ObjectCount(), before);
  EXPECT_EQ(d.counters().of(NodeKind::Picture), 0);
  EXPECT_EQ(d.placing().last_block(NodeKind::Picture), "");
  EXPECT_EQ(ws.cwd, "/home/a/flow");
}

}  // namespace
}  // namespace flow::testing
