// What an object is, told by its name: the one rule every folder asks.
#include "core/object_kinds.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace flow {
namespace {

struct NameCase {
  std::string name;
  bool shape, caption, text_block, connector, grid_line, handle, background, connectable;
};

TEST(ObjectKinds, EachNameIsTheKindItsPrefixAndSuffixSay) {
  const std::vector<NameCase> cases = {
      // name            shape  caption text   conn   grid   handle back   connectable
      {"oval_1",         true,  false,  false, false, false, false, false, true},
      {"rr_12_text",     false, true,   false, false, false, false, false, true},
      {"r_3",            true,  false,  false, false, false, false, false, true},
      {"p_7_text",       false, true,   false, false, false, false, false, true},
      {"text_4",         false, false,  true,  false, false, false, false, true},
      {"line_9a",        false, false,  false, true,  false, false, false, false},
      {"grid_line17",    false, false,  false, false, true,  false, false, false},
      {"resize_rb",      false, false,  false, false, false, true,  false, false},
      {"sizing_grid",    false, false,  false, false, false, false, true,  false},
      {"dummy",          false, false,  false, false, false, false, false, false},
      {"",               false, false,  false, false, false, false, false, false},
  };
  for (const NameCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(kinds::is_shape(c.name), c.shape);
    EXPECT_EQ(kinds::is_caption(c.name), c.caption);
    EXPECT_EQ(kinds::is_text_block(c.name), c.text_block);
    EXPECT_EQ(kinds::is_connector_segment(c.name), c.connector);
    EXPECT_EQ(kinds::is_grid_line(c.name), c.grid_line);
    EXPECT_EQ(kinds::is_handle(c.name), c.handle);
    EXPECT_EQ(kinds::is_background(c.name), c.background);
    EXPECT_EQ(kinds::may_have_connectors(c.name), c.connectable);
    EXPECT_EQ(kinds::is_view_furniture(c.name), c.grid_line || c.handle || c.background);
    // What no file holds: the grid and the handles, drawn anew for the view.
    EXPECT_EQ(kinds::is_transient_furniture(c.name), c.grid_line || c.handle);
  }
}

TEST(ObjectKinds, CaptionsAndShapesNameEachOther) {
  EXPECT_EQ(kinds::shape_of_caption(kinds::caption_of("rr_12")), "rr_12");
  EXPECT_EQ(kinds::shape_or_self("oval_3_text"), "oval_3");
  EXPECT_EQ(kinds::shape_or_self("text_3"), "text_3");
  EXPECT_EQ(kinds::text_holder_of("text_3"), "text_3");
  EXPECT_EQ(kinds::text_holder_of("p_2"), kinds::caption_of("p_2"));
  EXPECT_TRUE(kinds::is_picture_caption("p_2_text"));
  EXPECT_FALSE(kinds::is_filled_shape_caption("p_2_text"));
  EXPECT_TRUE(kinds::is_filled_shape_caption("r_2_text"));
}

TEST(ObjectKinds, EverySegmentOfAConnectorNamesTheSameConnector) {
  for (const char* segment : {"line_12", "line_12a", "line_12b", "line_12h", "line_12i", "line_12j"})
    EXPECT_EQ(kinds::connector_of_segment(segment), "line_12") << segment;
  // Names that are no segment of a numbered connector stand for themselves.
  for (const char* other : {"line_", "line_a", "line_1x2", "oval_1"})
    EXPECT_EQ(kinds::connector_of_segment(other), other) << other;
}

}  // namespace
}  // namespace flow
