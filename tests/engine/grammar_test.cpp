// The command texts the designer sends, exactly as it builds them, and what the canvas
// holds afterwards.

#include <cctype>
#include <string>
#include <vector>

#include "tests/engine/canvas_fixture.h"

namespace {

struct Expect {
  std::string request;  // describe request
  std::string answer;
};

struct GrammarCase {
  const char* label;
  std::vector<std::string> setup;  // commands run first (must be accepted)
  std::string command;             // the text under test (must be accepted)
  std::vector<Expect> expects;
};

std::string GridLine(int n, int y) {
  return "create line(" + std::string(" band=detail") + " moveable=0 " + " resizeable=0 " +
         " x1='19'" + " y1='" + std::to_string(y) + "' " + " x2='3500' " + " y2='" +
         std::to_string(y) + "' " + " name=" + "grid_line" + std::to_string(n) + " tag=''" +
         " pen.style='0'" + " pen.width='1'" + " pen.color='0' " + " background.mode='0' " +
         " background.color='16777215')";
}

std::string Segment(const std::string& name, int x1, int y1, int x2, int y2,
                    const std::string& tag) {
  return std::string("create line(") + " band=detail" + " moveable=0 " + " resizeable=0 " +
         " x1='" + std::to_string(x1) + "'" + " y1='" + std::to_string(y1) + "' " + " x2='" +
         std::to_string(x2) + "' " + " y2='" + std::to_string(y2) + "' " + " name=" + name +
         " tag='" + tag + "'" + " pen.style='0'" + " pen.width='1'" + " pen.color='0' " +
         " background.mode='0' " + " background.color='16777215')";
}

const std::string kEllipse =
    "create ellipse(band=detail x='-164' y='100' height='300' width='500'  name=oval_1"
    " visible='1' resizeable=1  moveable=1 brush.hatch='6' brush.color='32768' pen.style='0'"
    " pen.width='5' pen.color='0'  background.mode='2' background.color='65280' )";

const std::string kRectangle =
    "create rectangle(band=detail x='41' y='200' height='200' width='500'  name=r_2"
    " visible='1' resizeable=1  moveable=1 brush.hatch='6' brush.color='134217729'"
    " pen.style='0' pen.width='5' pen.color='0'  background.mode='2'"
    " background.color='33554432' )";

std::string Caption(const std::string& name, const std::string& x, const std::string& y,
                    const std::string& h, const std::string& w) {
  return std::string("create text(band=detail") + " color='0' alignment='2' border='0'" +
         " height.autosize=No " + " moveable=1 " + " resizeable=0 " + " x='" + x + "'" +
         " y='" + y + "'" + " height='" + h + "'" + " width='" + w + "'" + " text='" + "none" +
         "'" + " name=" + name + " " + " tag='' " + " font.face='Arial' " +
         " font.height='" + "-10" + "' " + " font.weight='400' " + " font.family='2' " +
         " font.pitch='2' " + " font.charset='0' " + " font.italic='0' " +
         " font.strikethrough='0' " + " font.underline='0' " + " background.mode='2' " +
         " background.color='553648127')";
}

std::string Handle(const char* corner, int x, int y) {
  return std::string("Create text(band=Detail name=resize_") + corner +
         " visible='1' color='0' x='" + std::to_string(x) + "' y='" + std::to_string(y) +
         "' height='12' width='12' text='' color='0' alignment='0' border='0'"
         " height.autosize=no  moveable=0 resizeable=0 font.face='Arial' font.height='-12'"
         " font.weight='400' font.family='2' font.pitch='2' font.charset='0'"
         " background.mode='2' background.color='0') ";
}

const std::string kTextBlock =
    std::string("create text(band=detail") + " color='0' alignment='2' border='" + "2" + "'" +
    " height.autosize=No " + " moveable=1 " + " resizeable=1 " + " x='-100'" + " y='0'" +
    " height='100'" + " width='300'" + " text='" + "none" + "'" + " name=" + "text_1" + " " +
    " tag='' " + " font.face='Arial' " + " font.height='" + "-10" + "' " +
    " font.weight='400' " + " font.family='2' " + " font.pitch='2' " + " font.charset='0' " +
    " font.italic='0' " + " font.strikethrough='0' " + " font.underline='0' " +
    " background.mode='2' " + " background.color='16777215')";

std::vector<GrammarCase> Cases() {
  std::vector<GrammarCase> cases;
  cases.push_back({"grid lines in one text",
                   {},
                   " " + GridLine(1, 100) + " " + GridLine(2, 200),
                   {{"grid_line1.y1 grid_line1.x2 grid_line2.y2", "100\n3500\n200"},
                    {"grid_line1.type grid_line1.band grid_line1.moveable", "line\ndetail\n0"},
                    {"grid_line2.background.mode grid_line2.tag", "0\n"}}});
  cases.push_back({"grid removal with leading blanks",
                   {GridLine(1, 100), GridLine(2, 200)},
                   " destroy grid_line1 destroy grid_line2",
                   {{"grid_line1.type", "!"}, {"grid_line2.x1", "!"}}});
  cases.push_back({"ellipse block with negative x",
                   {},
                   kEllipse,
                   {{"oval_1.x oval_1.y oval_1.width oval_1.height", "-164\n100\n500\n300"},
                    {"oval_1.brush.hatch oval_1.brush.color oval_1.pen.width", "6\n32768\n5"},
                    {"oval_1.moveable oval_1.resizeable oval_1.visible", "1\n1\n1"},
                    {"oval_1.background.color oval_1.type", "65280\nellipse"}}});
  cases.push_back(
      {"round rectangle with corner ellipse",
       {},
       "create roundrectangle(band=detail ellipseheight='36' ellipsewidth='41' x='0' y='0'"
       " height='200' width='500'  name=rr_1 visible='1' resizeable=1  moveable=1"
       " brush.hatch='6' brush.color='8421376' pen.style='0' pen.width='5' pen.color='0'"
       "  background.mode='2' background.color='33554432' )",
       {{"rr_1.ellipseheight rr_1.ellipsewidth rr_1.type", "36\n41\nroundrectangle"},
        {"rr_1.background.color", "33554432"}}});
  cases.push_back({"rectangle with special colour code", {}, kRectangle,
                   {{"r_2.brush.color r_2.x", "134217729\n41"}}});
  cases.push_back({"picture with a relative path",
                   {},
                   "create bitmap(band=detail filename='.\\img\\a.bmp' x='100' y='200'"
                   " height='300' width='500'  name=p_1 visible='1' resizeable=1  moveable=1  )",
                   {{"p_1.filename p_1.type p_1.pen.width", ".\\img\\a.bmp\nbitmap\n1"}}});
  cases.push_back({"caption with fractional position and size",
                   {},
                   Caption("oval_1_text", "88.3333333333333", "45", "180", "353.333333333333"),
                   {{"oval_1_text.x oval_1_text.y oval_1_text.width oval_1_text.height",
                     "88\n45\n353\n180"},
                    {"oval_1_text.height.autosize oval_1_text.alignment oval_1_text.text",
                     "0\n2\nnone"},
                    {"oval_1_text.background.color oval_1_text.font.height", "553648127\n-10"},
                    {"oval_1_text.font.face oval_1_text.font.italic", "Arial\n0"}}});
  cases.push_back({"caption at a negative fractional position",
                   {},
                   Caption("oval_9_text", "-75.5", "-0.5", "180", "353"),
                   {{"oval_9_text.x oval_9_text.y", "-75\n0"}}});
  cases.push_back({"text block", {}, kTextBlock,
                   {{"text_1.border text_1.resizeable text_1.x", "2\n1\n-100"},
                    {"text_1.font.weight text_1.moveable text_1.border", "400\n1\n2"}}});
  cases.push_back({"four resize handles in one text",
                   {},
                   Handle("lt", 80, 180) + Handle("rt", 610, 180) + Handle("lb", 80, 510) +
                       Handle("rb", 610, 510),
                   {{"resize_lt.x resize_lt.y resize_rb.x resize_rb.y", "80\n180\n610\n510"},
                    {"resize_rt.band resize_lb.height.autosize resize_lb.font.height",
                     "detail\n0\n-12"}}});
  cases.push_back({"handle removal", {Handle("lt", 1, 2)}, "Destroy resize_lt",
                   {{"resize_lt.x", "!"}}});
  cases.push_back({"background resized",
                   {},
                   "sizing_grid.x=0 sizing_grid.y=0 sizing_grid.width=1857 sizing_grid.height=1528",
                   {{"sizing_grid.width sizing_grid.height sizing_grid.type",
                     "1857\n1528\nrectangle"}}});
  cases.push_back({"connector segment",
                   {},
                   Segment("line_1", 300, 150, 480, 150, "oval_1|r_2@0"),
                   {{"line_1.tag line_1.x1 line_1.y2", "oval_1|r_2@0\n300\n150"}}});
  cases.push_back({"segment moved by run-together assignments",
                   {Segment("line_5h", 0, 0, 1, 1, "a|b@0")},
                   "line_5h.x1='480'line_5h.y1='150'line_5h.x2='500'line_5h.y2='150'",
                   {{"line_5h.x1 line_5h.y1 line_5h.x2 line_5h.y2", "480\n150\n500\n150"}}});
  cases.push_back({"connector highlight",
                   {Segment("line_3", 0, 0, 1, 1, "a|b@0"), Segment("line_3h", 0, 0, 1, 1, ""),
                    Segment("line_3i", 0, 0, 1, 1, ""), Segment("line_3j", 0, 0, 1, 1, "")},
                   " line_3.pen.color = '255' line_3h.pen.color = '255' line_3i.pen.color ="
                   " '255' line_3j.pen.color = '255'",
                   {{"line_3.pen.color line_3j.pen.color", "255\n255"}}});
  cases.push_back({"connector recolour with bare numbers",
                   {Segment("line_5", 0, 0, 1, 1, "a|b@0"), Segment("line_5i", 0, 0, 1, 1, "")},
                   " line_5.pen.color = 255 line_5i.pen.color = 255",
                   {{"line_5.pen.color line_5i.pen.color", "255\n255"}}});
  cases.push_back({"dotted leg", {Segment("line_2a", 0, 0, 1, 1, "")},
                   "line_2a.pen.style = '2'", {{"line_2a.pen.style", "2"}}});
  cases.push_back({"caption highlighted",
                   {Caption("oval_3_text", "0", "0", "10", "10")},
                   "oval_3_text.color = '255'",
                   {{"oval_3_text.color", "255"}}});
  cases.push_back({"pointer commands", {}, "Canvas.Pointer='join1.cur'",
                   {{"Canvas.Pointer", "join1.cur"}}});
  cases.push_back({"name and description written back",
                   {kTextBlock},
                   "text_1.text = 'first~rsecond'",
                   {{"text_1.text", "first\rsecond"}}});
  cases.push_back({"font from the dialog",
                   {kTextBlock},
                   "text_1.font.height = '-12' text_1.Font.Weight = '700'"
                   " text_1.Font.Face = '宋体' text_1.color = 16711680",
                   {{"text_1.font.height text_1.font.weight text_1.font.face text_1.color",
                     "-12\n700\n宋体\n16711680"}}});
  cases.push_back({"border and colours from the menu",
                   {kEllipse, Caption("oval_1_text", "0", "0", "10", "10")},
                   "oval_1_text.border = 2 oval_1_text.Background.Color = 255"
                   " oval_1.brush.Color = 255 oval_1.pen.Color = 65535",
                   {{"oval_1_text.border oval_1_text.background.color", "2\n255"},
                    {"oval_1.brush.color oval_1.pen.color", "255\n65535"}}});
  cases.push_back({"transparent background from the menu",
                   {kEllipse, Caption("oval_1_text", "0", "0", "10", "10")},
                   "oval_1_text.Background.mode = 1 oval_1_text.Background.Color = 553648127"
                   " oval_1.brush.hatch= 7 oval_1.brush.Color = 553648127",
                   {{"oval_1_text.background.mode oval_1.brush.hatch oval_1.brush.color",
                     "1\n7\n553648127"}}});
  cases.push_back({"caption fitted to a moved shape",
                   {kEllipse, Caption("oval_2_text", "0", "0", "10", "10")},
                   "oval_2_text.width=333",
                   {{"oval_2_text.width", "333"}}});
  cases.push_back({"switch spellings",
                   {kTextBlock},
                   "text_1.visible='1' text_1.moveable=0 text_1.resizeable=TRUE"
                   " text_1.height.autosize=Yes text_1.font.italic=\"true\""
                   " text_1.font.underline=no text_1.font.strikethrough='FALSE'",
                   {{"text_1.visible text_1.moveable text_1.resizeable text_1.height.autosize",
                     "1\n0\n1\n1"},
                    {"text_1.font.italic text_1.font.underline text_1.font.strikethrough",
                     "1\n0\n0"}}});
  cases.push_back({"attribute given twice takes the last",
                   {},
                   "create text(name=t1 color='0' color='255' x=1 x=2)",
                   {{"t1.color t1.x", "255\n2"}}});
  cases.push_back({"escapes in both quote kinds",
                   {kTextBlock},
                   "text_1.text=\"say ~\"hi~\" it's ~~ ~t~n\" text_1.tag='a~'b'",
                   {{"text_1.text", "say \"hi\" it's ~ \t\n"}, {"text_1.tag", "a'b"}}});
  cases.push_back({"band word in any case",
                   {kTextBlock},
                   "text_1.band=HEADER",
                   {{"text_1.band", "header"}}});
  return cases;
}

class GrammarTest : public DrawingCanvas, public ::testing::WithParamInterface<GrammarCase> {};

TEST_P(GrammarTest, TextIsAcceptedAndStored) {
  const GrammarCase& c = GetParam();
  for (const std::string& setup : c.setup) Run(setup);
  EXPECT_EQ(canvas.Modify(c.command), "") << c.command;
  for (const Expect& expect : c.expects)
    EXPECT_EQ(canvas.Describe(expect.request), expect.answer) << expect.request;
}

INSTANTIATE_TEST_SUITE_P(QuotedTexts, GrammarTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<GrammarCase>& info) {
                           std::string name;
                           for (const char* p = info.param.label; *p; ++p)
                             name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                           return name;
                         });

}  // namespace
