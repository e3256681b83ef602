// Texts the canvas refuses: each answers a non-empty error and leaves the canvas as it was
// (earlier commands of the same text stay applied).

#include <string>
#include <vector>

#include "engine/properties.h"
#include "tests/engine/canvas_fixture.h"

namespace {

// Every answer the canvas can give about its objects, to compare before and after.
std::string Snapshot(const engine::Canvas& canvas) {
  std::string all = canvas.Describe("canvas.objects") + "\n";
  for (const engine::Object* object : canvas.StackingOrder()) {
    for (int i = 0; i < static_cast<int>(engine::PropId::Count); ++i)
      all += engine::GetProp(*object, static_cast<engine::PropId>(i)) + "|";
    all += "\n";
  }
  return all + canvas.Pointer();
}

struct RefusalCase {
  const char* text;
  const char* why;
};

const RefusalCase kRefused[] = {
    {"box.x = 'ten'", "non-number for a number"},
    {"box.x = ''", "empty number"},
    {"box.color = ''", "empty colour"},
    {"box.visible = 'maybe'", "bad switch"},
    {"box.visible = 2", "switch out of range"},
    {"box.band = nowhere", "unknown band"},
    {"box.x = 1.2.3", "malformed number"},
    {"box.x = 99999999999", "number out of range"},
    {"box.foo = 1", "unknown property"},
    {"ghost.x = 1", "unknown object"},
    {"destroy ghost", "destroy of an unknown object"},
    {"box.name = 'other'", "name cannot be reassigned"},
    {"box.type = 'ellipse'", "type cannot be reassigned"},
    {"create text(x=1 y=2)", "create without name"},
    {"create text(name=box)", "name in use"},
    {"create blob(name=b2)", "unknown type"},
    {"create text(name=b2 foo=1)", "unknown attribute"},
    {"create text(name=b2 x='1'", "unclosed create"},
    {"create text(name='b 2')", "invalid name"},
    {"create ellipse(name=b2 type=text)", "type attribute contradicts the type word"},
    {"box.text = 'it's'", "unescaped quote makes the text malformed"},
    {"box.text = 'open", "unterminated quote"},
    {"box.x", "assignment without value"},
    {"box.x =", "assignment without value at end"},
    {"box = 5", "no property"},
    {"(", "stray punctuation"},
    {"create text(name=b2 stack=5)", "stacking keys belong to files"},
    {"box.x=5 box.y=oops", "a later refusal stops the text"},
};

class Refusals : public DrawingCanvas, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(Refusals, ErrorTextAndNothingChanged) {
  Run("create rectangle(name=box x=10 y=20 width=30 height=40 text='t')");
  Run("Canvas.Pointer='text.cur'");
  std::string before = Snapshot(canvas);
  std::string text = GetParam().text;
  std::string error = canvas.Modify(text);
  EXPECT_NE(error, "") << GetParam().why;
  if (text == "box.x=5 box.y=oops") {
    EXPECT_EQ(canvas.Describe("box.x box.y"), "5\n20") << "earlier command stays applied";
  } else {
    EXPECT_EQ(Snapshot(canvas), before) << GetParam().why;
  }
}

INSTANTIATE_TEST_SUITE_P(Texts, Refusals, ::testing::ValuesIn(kRefused));

TEST_F(DrawingCanvas, RefusedCreateInMiddleKeepsEarlierCreates) {
  std::string error = canvas.Modify("create text(name=a) create text(name=a) create text(name=c)");
  EXPECT_NE(error, "");
  EXPECT_NE(error.find("'a'"), std::string::npos) << error;
  EXPECT_NE(canvas.Find("a"), nullptr);
  EXPECT_EQ(canvas.Find("c"), nullptr);
}

TEST_F(DrawingCanvas, MalformedTextRunsNoneOfItsCommands) {
  // The text is read whole before anything runs, so a broken quote late in the text cannot
  // leave the first half applied.
  Run("create text(name=t text='old')");
  EXPECT_NE(canvas.Modify("t.text = 'new' t.tag = 'it's'"), "");
  EXPECT_EQ(canvas.Describe("t.text t.tag"), "old\n");
}

TEST_F(DrawingCanvas, ErrorTextsNameWhatWasWrong) {
  Run("create text(name=t)");
  EXPECT_NE(canvas.Modify("t.foo=1").find("foo"), std::string::npos);
  EXPECT_NE(canvas.Modify("nobody.x=1").find("nobody"), std::string::npos);
  EXPECT_NE(canvas.Modify("t.x='abc'").find("abc"), std::string::npos);
}

}  // namespace
