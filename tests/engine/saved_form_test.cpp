// Opening reads create lines written in the saved order by a reader made for that order,
// and hands the rest of a line to the general reader. A create line must give the same
// object, or the same refusal, whichever reader takes it and wherever the handover falls:
// each case here is a saved line changed in one way, run both from a drawing file and
// through Modify (which always uses the general reader).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/canvas.h"
#include "engine/command_parser.h"
#include "engine/document.h"
#include "engine/properties.h"
#include "engine/psr_file.h"

namespace {

// Every property of `object`, as describe answers them.
std::string AllProperties(const engine::Object& object) {
  std::string all;
  for (int i = 0; i < static_cast<int>(engine::PropId::Count); ++i) {
    all += engine::PropName(static_cast<engine::PropId>(i));
    all += '=';
    all += engine::GetProp(object, static_cast<engine::PropId>(i));
    all += '\n';
  }
  return all;
}

// The create line a saved drawing holds for a text object with quotes, tildes and line
// breaks in its texts, without the stacking key.
std::string SavedTextLine() {
  engine::Document document;
  EXPECT_EQ(document.BuildLayout("d_flow_design_draw"), "");
  std::vector<engine::Command> commands;
  EXPECT_EQ(engine::CollectCommands("create text(name=t1 x=10 y=-20 width=353 height=180 "
                                    "text='审批~r第二行' tag='it~'s ~~ \"q\"~n' color=255 "
                                    "background.color=553648127 font.face='宋体' alignment=2)",
                                    commands),
            "");
  bool changed = false;
  std::string pointer;
  EXPECT_EQ(document.Run(commands, engine::Document::Source::Modify, changed, pointer), "");
  std::string file = engine::WriteDrawing(document);
  std::size_t start = file.find("create text(");
  std::size_t end = file.find(" stack=", start);
  return file.substr(start, end - start) + ")";
}

std::string Replace(std::string text, const std::string& from, const std::string& to) {
  std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

struct Variant {
  const char* label;
  std::string line;
};

std::vector<Variant> Variants() {
  const std::string saved = SavedTextLine();
  return {
      {"as_saved", saved},
      {"only_the_name", "create text(name=t1)"},
      {"upper_case_word", Replace(saved, " width=", " WIDTH=")},
      {"two_blanks", Replace(saved, " border=", "  border=")},
      {"tab_between", Replace(saved, " pen.style=", "\tpen.style=")},
      {"quoted_number", Replace(saved, " y=-20", " y='-20'")},
      {"double_quoted_text", Replace(saved, " font.face='宋体'", " font.face=\"a'b\"")},
      {"attribute_left_out", Replace(saved, " border=0", "")},
      {"attributes_swapped", Replace(saved, " x=10 y=-20", " y=-20 x=10")},
      {"repeated_at_the_end", Replace(saved, ")", " x=99 text='later')")},
      {"blank_after_equals", Replace(saved, " height=180", " height= 180")},
      {"blank_before_equals", Replace(saved, " height=180", " height =180")},
      {"fraction", Replace(saved, " width=353", " width=353.9")},
      {"long_number", Replace(saved, " color=255", " color=4294967295")},
      {"switch_word", Replace(saved, " visible=1", " visible=No")},
      {"band_in_capitals", Replace(saved, " band=detail", " band=Header")},
      {"blank_before_close", Replace(saved, ")", " )")},
      {"name_first_after_blank", Replace(saved, "(name=", "( name=")},
      // Refusals: the same reason, whichever reader meets them.
      {"not_a_number", Replace(saved, " pen.width=1", " pen.width=abc")},
      {"number_out_of_range", Replace(saved, " x=10", " x=99999999999")},
      {"colour_out_of_range", Replace(saved, " color=255", " color=4294967296")},
      {"not_a_switch", Replace(saved, " moveable=0", " moveable=maybe")},
      {"unknown_band", Replace(saved, " band=detail", " band=middle")},
      {"bad_name", Replace(saved, "name=t1", "name=t-1")},
      {"empty_value", Replace(saved, " ellipsewidth=0", " ellipsewidth=")},
      {"unknown_property", Replace(saved, " border=0", " boarder=0")},
      {"type_given_again", Replace(saved, " border=0", " type=line")},
      {"unterminated_quote", Replace(saved, " text='审批~r第二行'", " text='审批")},
      {"no_closing_bracket", saved.substr(0, saved.size() - 1)},
      {"cut_inside_a_value", saved.substr(0, saved.find(" pen.width=1") + 11)},
  };
}

class SavedForm : public ::testing::TestWithParam<Variant> {};

TEST_P(SavedForm, FileAndModifyGiveTheSameObjectOrTheSameRefusal) {
  const std::string& line = GetParam().line;

  engine::Canvas modified;
  ASSERT_EQ(modified.SetDataObject("d_flow_design_draw"), "");
  std::string modifyError = modified.Modify(line);

  engine::Document opened;
  std::string fileError = engine::ReadDrawing(
      "FLOWDESIGN PSR 1\nlayout d_flow_design_draw\n" + line + "\n", opened);

  if (modifyError.empty()) {
    ASSERT_EQ(fileError, "") << line;
    ASSERT_NE(opened.Find("t1"), nullptr);
    ASSERT_NE(modified.Find("t1"), nullptr);
    EXPECT_EQ(AllProperties(*opened.Find("t1")), AllProperties(*modified.Find("t1"))) << line;
  } else {
    EXPECT_EQ(fileError, "line 3: " + modifyError) << line;
  }
}

INSTANTIATE_TEST_SUITE_P(Lines, SavedForm, ::testing::ValuesIn(Variants()),
                         [](const auto& info) { return std::string(info.param.label); });

// The variants above must really differ from the saved line, and the saved line must hold
// every property, or the cases would not reach the places they name.
TEST(SavedFormCases, StartFromACompleteSavedLine) {
  std::string saved = SavedTextLine();
  for (int i = 0; i < static_cast<int>(engine::PropId::Count); ++i) {
    auto id = static_cast<engine::PropId>(i);
    if (id == engine::PropId::Type) continue;
    EXPECT_NE(saved.find(std::string(engine::PropName(id)) + "="), std::string::npos)
        << engine::PropName(id);
  }
  for (const Variant& variant : Variants()) {
    if (std::string(variant.label) != "as_saved") {
      EXPECT_NE(variant.line, saved) << variant.label;
    }
  }
}

}  // namespace
