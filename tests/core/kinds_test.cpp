// The table of block kinds: every row is reachable by its name, tool and engine type, and no
// row hides another.
#include "core/kinds.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/object_kinds.h"

namespace flow {
namespace {

TEST(Kinds, EachRowIsFoundByItsNamesToolAndType) {
  for (const Kind& kind : kinds_table()) {
    SCOPED_TRACE(std::string(kind.prefix));
    const std::string block = std::string(kind.prefix) + "12";
    EXPECT_EQ(kind_of_name(block), &kind);
    EXPECT_EQ(kind_of_tool(kind.tool_state), &kind);
    EXPECT_EQ(kind_of_type(kind.type), &kind);
    EXPECT_EQ(&kind_row(kind.kind), &kind);
    if (kind.caption == CaptionRule::OverShape) {
      EXPECT_EQ(kind_of_name(kinds::caption_of(block)), &kind) << "a caption is its shape's kind";
      EXPECT_TRUE(kinds::is_shape(block));
      EXPECT_TRUE(kinds::is_shape_type(kind.type_name));
    } else {
      EXPECT_TRUE(kinds::is_text_block(block));
    }
    EXPECT_GT(kind.default_width, 0);
    EXPECT_GT(kind.default_height, 0);
  }
}

TEST(Kinds, NoRowHidesAnotherAndEachHasItsOwnButtonAndKeys) {
  std::set<std::string_view> prefixes, states, buttons, shortcuts;
  std::set<int> passes;
  for (const Kind& kind : kinds_table()) {
    // A row is found by the first prefix a name begins with: an earlier row whose prefix
    // begins this row's would take its names.
    for (std::string_view earlier : prefixes)
      EXPECT_NE(kind.prefix.substr(0, earlier.size()), earlier) << kind.prefix << " after " << earlier;
    prefixes.insert(kind.prefix);
    EXPECT_TRUE(states.insert(kind.tool_state).second) << kind.tool_state;
    EXPECT_TRUE(buttons.insert(kind.button).second) << kind.button;
    EXPECT_TRUE(shortcuts.insert(kind.shortcut).second) << kind.shortcut;
    EXPECT_TRUE(passes.insert(kind.flow_data_pass).second) << kind.prefix;
  }
}

TEST(Kinds, FurnitureAndConnectorsAreNoKind) {
  for (const char* name : {"line_1", "line_1h", "grid_line3", "resize_lt", "sizing_grid", "dummy", ""})
    EXPECT_EQ(kind_of_name(name), nullptr) << name;
  EXPECT_EQ(kind_of_tool(""), nullptr);
  EXPECT_EQ(kind_of_tool("line_t"), nullptr) << "the connector tool places no block";
  EXPECT_EQ(kind_of_type(engine::ObjectType::Line), nullptr);
}

}  // namespace
}  // namespace flow
