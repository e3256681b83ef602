// The selection highlight over long seeded random sequences of what a user does: clicks on
// blocks, captions, connectors, handles and the background, drags and resizes, both context
// menus with every item, the property dialog, the tools, deletion, the grid, undo and redo,
// flow data and saving. After every step at most the selected object shows the highlight colour, and a
// saved file never holds it.

#include <gtest/gtest.h>

#include <cstdio>
#include <deque>
#include <functional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/object_kinds.h"
#include "tests/interaction/interaction_fixture.h"
#include "tests/support/test_folder.h"

namespace flow::testing {
namespace {

constexpr std::int64_t kHighlight = 255;
// Colours a user picks in the dialogs; red is left out, so that red always means highlight.
constexpr std::int64_t kPickableColours[] = {0, 16711680, 32768, 8421504, 65535};

// Whether the object shows the highlight colour (a text's colour, a line's pen).
bool showsHighlight(const engine::Object& o) {
  if (o.type == engine::ObjectType::Text) return o.look().color == kHighlight;
  if (o.type == engine::ObjectType::Line) return o.look().pen_color == kHighlight;
  return false;
}

std::set<std::string> highlighted(const engine::Canvas& canvas) {
  std::set<std::string> names;
  for (const engine::Object* o : canvas.CreationOrder())
    if (showsHighlight(*o)) names.insert(o->name);
  return names;
}

class HighlightSequence : public InteractionTest,
                          public ::testing::WithParamInterface<unsigned> {
 protected:
  HighlightSequence() : random_(GetParam()), file_(folder_.file("highlight.psr")) {}

  // Three blocks of different kinds, a text block and two connectors, placed as the tools do.
  void drawScene() {
    designer.wf_create_oval_block(700, 500, 500, 300, "2");
    designer.wf_create_rr_block(1900, 500, 500, 200, "2");
    designer.wf_create_r_block(700, 1600, 500, 200, "2");
    designer.wf_create_text_block(1900, 1600, 300, 100, "2");
    join("oval_1", "rr_1");
    join("oval_1", "r_1");
    designer.selection().clear_object();
  }

  // ---- random choices ------------------------------------------------------------------
  int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
  template <class T, std::size_t N>
  const T& oneOf(const T (&choices)[N]) {
    return choices[below(static_cast<int>(N))];
  }
  std::int64_t anyColour() { return oneOf(kPickableColours); }

  // Any object the pointer can rest on, by kind: blocks and their captions, connector
  // segments, handles, grid lines (the layout's column is never hit).
  std::string anyObject(const std::function<bool(const std::string&)>& wanted) {
    std::vector<std::string> names;
    for (const engine::Object* o : canvas.CreationOrder())
      if (o->type != engine::ObjectType::Column && wanted(o->name)) names.push_back(o->name);
    return names.empty() ? std::string() : names[below(static_cast<int>(names.size()))];
  }
  std::string anyBlockOrCaption() {
    return anyObject([](const std::string& n) {
      return kinds::has_shape_prefix(n) || kinds::is_text_block(n);
    });
  }
  std::string anySegment() { return anyObject(kinds::is_connector_segment); }

  // Puts the pointer on the object (a line at its middle, anything else inside its box).
  void pointAtSomewhereOn(const std::string& name) {
    const engine::Object& o = object(name);
    if (o.type == engine::ObjectType::Line) {
      pointAt((o.x1 + o.x2) / 2, (o.y1 + o.y2) / 2);
      return;
    }
    pointAt(o.x + o.width / 4 + below(std::max(1, o.width / 2)),
            o.y + o.height / 4 + below(std::max(1, o.height / 2)));
  }
  void pointAnywhere() { pointAt(below(3600), below(4100)); }

  // ---- what the user does --------------------------------------------------------------
  void click() {
    designer.dw_drawing_clicked();
    ws.runPosted();
    designer.dw_drawing_lbuttonup();
    ws.runPosted();
  }
  void join(const std::string& from, const std::string& to) {
    std::string start = from, end = to;
    designer.wf_draw_line(start, end, 0, 0, 0);
  }
  // Pressed on a block, moved or resized by the view, then released.
  void drag(const std::string& name) {
    pointAtSomewhereOn(name);
    designer.dw_drawing_clicked();
    ws.runPosted();
    const engine::Object& o = object(name);
    const int dx = below(401) - 200, dy = below(401) - 200;
    if (below(2) == 0 || !o.look().resizeable) {
      canvas.Modify(name + ".x=" + std::to_string(o.x + dx) + " " + name + ".y=" +
                    std::to_string(o.y + dy));
    } else {
      canvas.Modify(name + ".width=" + std::to_string(std::max(40, o.width + dx)) + " " + name +
                    ".height=" + std::to_string(std::max(40, o.height + dy)));
    }
    designer.dw_drawing_lbuttonup();
    ws.runPosted();
  }
  void lineMenu() {
    const char* items[] = {"m_bend0", "m_bend1", "m_bend2", "m_dashed", "m_solid", "m_lc", ""};
    const std::string item = oneOf(items);
    if (item == "m_lc") ws.colorAnswers.push_back(below(3) ? std::optional(anyColour()) : std::nullopt);
    ws.menuAnswers.push_back(item);
    designer.dw_drawing_rbuttondown();
    ws.menuAnswers.clear();
    ws.colorAnswers.clear();
    ws.runPosted();
  }
  void textMenu() {
    const char* items[] = {"m_text_dialog", "m_r",      "m_box",   "m_none",  "m_shadow",
                           "m_underline",   "m_bc",     "m_bk",    "m_tm",    "m_totop",
                           "m_tobt",        ""};
    const std::string item = oneOf(items);
    FontChoice font;
    font.face = "宋体";
    font.weight = 400;
    font.point_size_tenths = 120;
    font.color = anyColour();
    if (item == "m_r") ws.fontAnswers.push_back(below(4) ? std::optional(font) : std::nullopt);
    if (item == "m_bc" || item == "m_bk") ws.colorAnswers.push_back(anyColour());
    if (item == "m_text_dialog") ws.propertyAnswers.push_back({below(2) == 0, "审批", "说明"});
    ws.menuAnswers.push_back(item);
    designer.dw_drawing_rbuttondown();
    ws.menuAnswers.clear();
    ws.fontAnswers.clear();
    ws.colorAnswers.clear();
    ws.propertyAnswers.clear();
    ws.runPosted();
  }
  void doubleClick() {
    ws.propertyAnswers.push_back({below(2) == 0, "环节", ""});
    designer.dw_drawing_clicked();
    ws.runPosted();
    designer.dw_drawing_lbuttonup();
    ws.runPosted();
    designer.dw_drawing_doubleclicked();
    ws.propertyAnswers.clear();
  }
  void placeBlock() {
    void (w_flow_design::*tools[])() = {&w_flow_design::cb_1_clicked, &w_flow_design::cb_3_clicked,
                                        &w_flow_design::cb_8_clicked, &w_flow_design::cb_7_clicked};
    (designer.*oneOf(tools))();
    ws.runPosted();
    pointAnywhere();
    click();
  }
  void drawConnector() {
    designer.cb_2_clicked();
    ws.runPosted();
    for (int pick = 0; pick < 2; ++pick) {
      const std::string block = anyBlockOrCaption();
      if (block.empty()) return;
      pointAtSomewhereOn(block);
      click();
    }
  }
  void save() {
    ws.fileAnswers.push_back({1, file_, "highlight.psr"});
    designer.cb_5_clicked();
    ws.runPosted();
    engine::Canvas saved;
    ASSERT_EQ(saved.SetDataObject(file_), "");
    for (const engine::Object* o : saved.CreationOrder()) {
      EXPECT_FALSE(showsHighlight(*o)) << o->name << " is saved with the highlight colour";
      EXPECT_FALSE(kinds::is_handle(o->name)) << o->name << " is saved";
    }
  }

  // Opens the last saved drawing (unsaved changes: saved first), or keeps the drawing when
  // nothing was saved yet.
  void open() {
    ws.messageAnswers.push_back(2);  // "save first?": no
    ws.fileAnswers.push_back({1, file_, "highlight.psr"});
    designer.cb_9_clicked();
    ws.runPosted();
    ws.messageAnswers.clear();
    ws.fileAnswers.clear();
  }

  // One random step; answers what it was, for the failure report.
  std::string step() {
    switch (below(16)) {
      case 0: case 1: case 2: {
        const std::string name = anyObject([](const std::string&) { return true; });
        if (name.empty()) return "nothing to click";
        pointAtSomewhereOn(name);
        click();
        return "click on " + name;
      }
      case 3: pointAnywhere(); click(); return "click anywhere";
      case 4: case 5: {
        const std::string block = anyBlockOrCaption();
        if (block.empty()) return "nothing to drag";
        drag(block);
        return "drag " + block;
      }
      case 6: {
        const std::string segment = anySegment();
        if (segment.empty()) return "no connector";
        pointAtSomewhereOn(segment);
        lineMenu();
        return "line menu on " + segment;
      }
      case 7: {
        const std::string block = anyBlockOrCaption();
        if (block.empty()) return "no block";
        pointAtSomewhereOn(block);
        textMenu();
        return "text menu on " + block;
      }
      case 8: {
        const std::string block = anyBlockOrCaption();
        if (block.empty()) return "no block";
        pointAtSomewhereOn(block);
        doubleClick();
        return "double click on " + block;
      }
      case 9: placeBlock(); return "place a block";
      case 10: drawConnector(); return "draw a connector";
      case 11: designer.cb_4_clicked(); ws.runPosted(); return "delete";
      case 12: designer.cb_6_clicked(); return "grid";
      case 13: designer.cb_14_clicked(); ws.runPosted(); return "undo";
      case 14: designer.cb_15_clicked(); ws.runPosted(); return "redo";
      default:
        switch (below(3)) {
          case 0: designer.cb_12_clicked(); return "flow data";
          case 1: save(); return "save";
          default: open(); return "open the saved drawing";
        }
    }
  }

  // What may show the highlight: the selected object's text holder, or every segment of the
  // selected connector.
  bool onlyTheSelectionShowsTheHighlight(const std::set<std::string>& shown) {
    const std::string& selected = designer.selected_object();
    for (const std::string& name : shown) {
      if (kinds::is_connector_segment(name)) {
        if (kinds::connector_of_segment(name) != kinds::connector_of_segment(selected))
          return false;
      } else if (selected.empty() || kinds::is_background(selected) ||
                 kinds::is_connector_segment(selected) ||
                 name != kinds::text_holder_of(kinds::shape_or_self(selected))) {
        return false;
      }
    }
    return true;
  }

  flow::testing::TestFolder folder_{"highlight_sequence"};
  std::mt19937 random_;
  std::string file_;
};

TEST_P(HighlightSequence, OnlyTheSelectedObjectIsEverHighlightedAndNoSaveHoldsIt) {
  drawScene();
  std::deque<std::string> recent;
  for (int i = 0; i < 300; ++i) {
    recent.push_back(step());
    if (recent.size() > 12) recent.pop_front();
    if (HasFailure()) break;
    const std::set<std::string> shown = highlighted(canvas);
    if (!onlyTheSelectionShowsTheHighlight(shown)) {
      std::ostringstream report;
      report << "step " << i << ", selected '" << designer.selected_object()
             << "', highlighted:";
      for (const std::string& name : shown) report << " " << name;
      report << "\nlast steps:";
      for (const std::string& what : recent) report << "\n  " << what;
      ADD_FAILURE() << report.str();
      break;
    }
  }
  if (HasFailure()) return;
  save();
}

INSTANTIATE_TEST_SUITE_P(Seeds, HighlightSequence, ::testing::Values(1u, 2u, 3u, 5u, 8u, 13u));

}  // namespace
}  // namespace flow::testing
