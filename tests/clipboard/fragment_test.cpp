// Fragments of a drawing on a real engine: copied with everything they are, outliving the
// drawing they came from, written and read back whole, refused whole when the bytes are not a
// fragment a copy could have made, and pasted under names nothing on the canvas has.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "clipboard/fragment.h"
#include "clipboard/fragment_paste.h"
#include "clipboard/fragment_text.h"
#include "core/kinds.h"
#include "core/object_kinds.h"
#include "engine/psr_file.h"
#include "tests/support/designer_fixture.h"
#include "tests/support/test_folder.h"

namespace flow {
namespace {

using testing::OpenedDesigner;
using testing::require;

// An ellipse with a name, a description and a fill of its own, a round rectangle, a text block
// and a connector from the ellipse to the round rectangle.
class Fragments : public OpenedDesigner {
 protected:
  Fragments() {
    testing::draw_blocks_and_a_connector(designer);
    designer.edits().set_text(node("oval_1"), "审批\r经理", "由部门经理'审批'");
    designer.edits().restyle(node("oval_1"), BlockPart::Shape, "brush.color", "255");
    designer.edits().restyle(node("oval_1"), BlockPart::Caption, "font.face", "宋体");
  }

  NodeId node(const std::string& name) {
    const NodeId id = designer.model().node_named(name);
    require(static_cast<bool>(id), "no block " + name);
    return id;
  }
  Fragment everything() { return copy_fragment(designer.model(), designer.model().nodes(), ""); }
  std::string everythingText() { return fragment_text(everything()); }

  // The names of the canvas's objects, in creation order.
  std::string objectNames() const {
    std::string names;
    canvas.ForEachCreated([&](const engine::Object& object) {
      names += object.name.str() + " ";
      return true;
    });
    return names;
  }
  // Every property of `copy` is that of the canvas's object of the same name.
  void expectAsOnTheCanvas(const engine::Object& copy) {
    const engine::Object* original = canvas.Find(copy.name);
    ASSERT_NE(original, nullptr) << copy.name.str();
    SCOPED_TRACE(copy.name.str());
    EXPECT_EQ(engine::CreateCommand(copy), engine::CreateCommand(*original));
  }
};

TEST_F(Fragments, ACopyHoldsEveryPartOfTheBlocksAndOnlyTheConnectorsBetweenThem) {
  // The ellipse and the text block: the connector to the round rectangle stays behind.
  const Fragment fragment =
      copy_fragment(designer.model(), {node("oval_1"), node("text_1")}, "");
  std::vector<std::string> names;
  for (const engine::Object& object : fragment.objects) names.push_back(object.name);
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"oval_1", "oval_1_text", "text_1"}));
  for (const engine::Object& object : fragment.objects) expectAsOnTheCanvas(object);

  const Fragment all = everything();
  EXPECT_EQ(all.blocks.size(), 3u);
  EXPECT_EQ(all.connectors, std::vector<int>{1});
  std::size_t drawn = 0;  // the blocks' parts and the connectors' segments on the canvas
  canvas.ForEachCreated([&](const engine::Object& object) {
    if (kind_of_name(object.name) || kinds::is_connector_segment(object.name)) ++drawn;
    return true;
  });
  EXPECT_EQ(all.objects.size(), drawn);
}

TEST_F(Fragments, AFragmentOutlivesTheDrawingItWasCopiedFromAndTheBytesItWasReadFrom) {
  std::string expected;
  Fragment kept;
  {
    // A designer of its own, gone before the fragment is read.
    engine::Canvas source;
    testing::FakeWindowSystem windows;
    w_flow_design other(source, windows);
    ASSERT_EQ(source.SetDataObject("d_flow_design_draw"), "");
    other.open();
    testing::draw_blocks_and_a_connector(other);
    other.edits().set_text(other.model().node_named("oval_1"), "留下的名字", "");
    kept = copy_fragment(other.model(), other.model().nodes(), "");
    expected = fragment_text(kept);
  }
  EXPECT_EQ(fragment_text(kept), expected);
  std::optional<Fragment> read;
  {
    std::string bytes = expected;
    read = read_fragment(bytes).fragment;
    bytes.assign(bytes.size(), 'x');  // what was read owes nothing to the bytes
  }
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(fragment_text(*read), expected);
}

TEST_F(Fragments, WrittenAndReadBackEveryObjectIsAsItWas) {
  FragmentReading reading = read_fragment(everythingText());
  ASSERT_TRUE(reading.fragment.has_value()) << reading.refusal;
  EXPECT_EQ(reading.fragment->objects.size(), everything().objects.size());
  for (const engine::Object& object : reading.fragment->objects) expectAsOnTheCanvas(object);
  EXPECT_EQ(reading.fragment->connectors, std::vector<int>{1});
}

TEST_F(Fragments, BytesThatNoCopyCouldHaveMadeAreRefusedWhole) {
  const std::string good = everythingText();
  const auto without = [&](const std::string& name) {
    // The file text without the line that creates `name`.
    const std::size_t at = good.find("(name=" + name + " ");
    require(at != std::string::npos, "no line of " + name);
    const std::size_t start = good.rfind('\n', at) + 1, end = good.find('\n', at) + 1;
    return good.substr(0, start) + good.substr(end);
  };
  const auto replaced = [&](const std::string& from, const std::string& to) {
    const std::size_t at = good.find(from);
    require(at != std::string::npos, "no " + from);
    return good.substr(0, at) + to + good.substr(at + from.size());
  };
  struct Case {
    const char* what;
    std::string bytes;
  };
  const Case cases[] = {
      {"no drawing file at all", "剪贴板上的一段文字"},
      {"an unknown property", replaced("brush.color=255", "brush.colour=255")},
      {"a whole drawing", replaced("\nlayout \n", "\nlayout d_flow_design_draw\n")},
      {"no block", "FLOWDESIGN PSR 1\nlayout \n"},
      {"an object of no kind", replaced("name=text_1 ", "name=note_1 ")},
      {"a block named as no counter names one", replaced("name=text_1 ", "name=text_01 ")},
      {"a shape of another type than its name says", replaced("create ellipse(name=oval_1 ", "create rectangle(name=oval_1 ")},
      {"a caption without its block", without("oval_1")},
      {"a block without its caption", without("oval_1_text")},
      {"a connector without its first segment", without("line_1")},
      {"a connector without its arrow head", without("line_1h")},
      {"a connector to a block outside", replaced("oval_1|rr_1", "oval_1|r_9")},
      {"a block beyond the canvas's range", replaced("name=text_1 x=", "name=text_1 x=900000000")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const FragmentReading reading = read_fragment(c.bytes);
    EXPECT_FALSE(reading.fragment.has_value());
    EXPECT_FALSE(reading.refusal.empty());

    // A paste of it tells why and leaves the drawing as it was.
    ws.clipboard = {c.bytes, ""};
    ws.messages.clear();
    const std::string before = objectNames();
    designer.ue_paste(false);
    EXPECT_EQ(objectNames(), before);
    ASSERT_EQ(ws.messages.size(), 1u);
    EXPECT_EQ(ws.messages[0].text, reading.refusal);
  }
  EXPECT_TRUE(read_fragment(good).fragment.has_value()) << "the fragment the cases were made from";
}

TEST_F(Fragments, APasteTakesNamesNothingOnTheCanvasHasAndJoinsTheCopies) {
  // Objects under the names the counters give next, made without the counters.
  require(canvas.Modify("create ellipse(band=detail name=oval_2 x=4000 y=4000 width=100 height=100) "
                        "create line(band=detail name=line_2 x1=0 y1=0 x2=10 y2=10)").empty(),
          "the strays were not made");
  const Fragment fragment = copy_fragment(designer.model(), {node("oval_1"), node("rr_1")}, "");
  const PastedFragment pasted = paste_fragment(designer.edits(), fragment, 100, 100, "粘贴");
  ASSERT_TRUE(pasted.refusal.empty()) << pasted.refusal;
  ASSERT_EQ(pasted.nodes.size(), 2u);
  std::vector<std::string> names;
  for (NodeId id : pasted.nodes) names.push_back(designer.model().name_of(id));
  EXPECT_EQ(names, (std::vector<std::string>{"oval_3", "rr_2"}));
  EXPECT_EQ(canvas.Find("oval_2")->x, 4000) << "the stray is left as it was";
  ASSERT_EQ(pasted.edges.size(), 1u);
  EXPECT_EQ(pasted.edges[0].value, 3);
  EXPECT_EQ(canvas.Find("line_3")->tag.view(), "oval_3|rr_2@0");
  EXPECT_EQ(canvas.Find("oval_3_text")->text.view(), "审批\r经理");
  EXPECT_EQ(canvas.Find("oval_3")->x, canvas.Find("oval_1")->x + 100);
}

TEST_F(Fragments, APasteThatWouldLeaveTheCanvasIsRefusedAndNoStep) {
  const std::string before = objectNames();
  const bool couldUndo = canvas.CanUndo();
  const PastedFragment pasted = paste_fragment(designer.edits(), everything(), std::int64_t{1} << 30, 0, "粘贴");
  EXPECT_FALSE(pasted.refusal.empty());
  EXPECT_TRUE(pasted.nodes.empty());
  EXPECT_EQ(objectNames(), before);
  EXPECT_EQ(canvas.CanUndo(), couldUndo);
}

}  // namespace
}  // namespace flow
