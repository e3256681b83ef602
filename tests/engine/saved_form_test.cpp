// Opening reads create lines written in the saved order by a reader made for that order,
// and hands the rest of a line to the general reader. A create line must give the same
// object, or the same refusal, whichever reader takes it and wherever the handover falls:
// each case here is a saved line changed in one way, run both from a drawing file and
// through Modify (which always uses the general reader).

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/canvas.h"
#include "engine/command_parser.h"
#include "engine/document.h"
#include "engine/file_format.h"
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
// breaks in its texts, without the stacking key. Its checks stop the test that asked.
void SavedTextLine(std::string& line) {
  engine::Document document;
  ASSERT_EQ(document.BuildLayout("d_flow_design_draw"), "");
  std::vector<engine::Command> commands;
  ASSERT_EQ(engine::CollectCommands("create text(name=t1 x=10 y=-20 width=353 height=180 "
                                    "text='审批~r第二行' tag='it~'s ~~ \"q\"~n' color=255 "
                                    "background.color=553648127 font.face='宋体' alignment=2)",
                                    commands),
            "");
  bool changed = false;
  std::string pointer;
  ASSERT_EQ(document.Run(commands, engine::Document::Source::Modify, changed, pointer), "");
  const std::string file = engine::WriteDrawing(document);
  const std::size_t start = file.find("create text(");
  ASSERT_NE(start, std::string::npos) << file;
  const std::size_t end = file.find(" stack=", start);
  ASSERT_NE(end, std::string::npos) << file;
  line = file.substr(start, end - start) + ")";
}

std::string Replace(std::string text, const std::string& from, const std::string& to) {
  std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

struct Variant {
  const char* label;
  // The saved line changed in one way (built inside the test, never while tests register).
  std::function<std::string(const std::string& saved)> line;
};

void PrintTo(const Variant& variant, std::ostream* os) { *os << variant.label; }

// The saved line with one occurrence of `from` replaced by `to`.
Variant Replaced(const char* label, std::string from, std::string to) {
  return {label, [from = std::move(from), to = std::move(to)](const std::string& saved) {
            return Replace(saved, from, to);
          }};
}

std::vector<Variant> Variants() {
  return {
      {"as_saved", [](const std::string& saved) { return saved; }},
      {"only_the_name", [](const std::string&) { return std::string("create text(name=t1)"); }},
      Replaced("upper_case_word", " width=", " WIDTH="),
      Replaced("two_blanks", " border=", "  border="),
      Replaced("tab_between", " pen.style=", "\tpen.style="),
      Replaced("quoted_number", " y=-20", " y='-20'"),
      Replaced("double_quoted_text", " font.face='宋体'", " font.face=\"a'b\""),
      Replaced("attribute_left_out", " border=0", ""),
      Replaced("attributes_swapped", " x=10 y=-20", " y=-20 x=10"),
      Replaced("repeated_at_the_end", ")", " x=99 text='later')"),
      Replaced("blank_after_equals", " height=180", " height= 180"),
      Replaced("blank_before_equals", " height=180", " height =180"),
      Replaced("fraction", " width=353", " width=353.9"),
      Replaced("long_number", " color=255", " color=4294967295"),
      Replaced("switch_word", " visible=1", " visible=No"),
      Replaced("band_in_capitals", " band=detail", " band=Header"),
      Replaced("blank_before_close", ")", " )"),
      Replaced("name_first_after_blank", "(name=", "( name="),
      // Refusals: the same reason, whichever reader meets them.
      Replaced("not_a_number", " pen.width=1", " pen.width=abc"),
      Replaced("number_out_of_range", " x=10", " x=99999999999"),
      Replaced("colour_out_of_range", " color=255", " color=4294967296"),
      Replaced("not_a_switch", " moveable=0", " moveable=maybe"),
      Replaced("unknown_band", " band=detail", " band=middle"),
      Replaced("bad_name", "name=t1", "name=t-1"),
      Replaced("empty_value", " ellipsewidth=0", " ellipsewidth="),
      Replaced("unknown_property", " border=0", " boarder=0"),
      Replaced("type_given_again", " border=0", " type=line"),
      Replaced("unterminated_quote", " text='审批~r第二行'", " text='审批"),
      {"no_closing_bracket",
       [](const std::string& saved) { return saved.substr(0, saved.size() - 1); }},
      {"cut_inside_a_value",
       [](const std::string& saved) { return saved.substr(0, saved.find(" pen.width=1") + 11); }},
  };
}

class SavedForm : public ::testing::TestWithParam<Variant> {};

TEST_P(SavedForm, FileAndModifyGiveTheSameObjectOrTheSameRefusal) {
  std::string saved;
  SavedTextLine(saved);
  if (HasFatalFailure()) return;
  const std::string line = GetParam().line(saved);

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
  std::string saved;
  SavedTextLine(saved);
  if (HasFatalFailure()) return;
  for (int i = 0; i < static_cast<int>(engine::PropId::Count); ++i) {
    auto id = static_cast<engine::PropId>(i);
    // The type is the create word's; a later version's property is written only when used.
    if (id == engine::PropId::Type || engine::FileFormatOf(id) > engine::kFirstFileFormat) continue;
    EXPECT_NE(saved.find(std::string(engine::PropName(id)) + "="), std::string::npos)
        << engine::PropName(id);
  }
  for (const Variant& variant : Variants()) {
    if (std::string(variant.label) != "as_saved") {
      EXPECT_NE(variant.line(saved), saved) << variant.label;
    }
  }
}

}  // namespace
