// A difference between a recording and a saved file is told so that a person sees where to
// look: the line, the object it describes and the values that differ.

#include "tests/replay/saved_file_difference.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace flow::replay {
namespace {

TEST(SavedFileDifference, NamesTheLineTheObjectAndTheValuesThatDiffer) {
  const std::string recorded =
      "FLOWDESIGN PSR 1\n"
      "create text(name=oval_1_text x=183 y=150 tag='a b' color=0 stack=2)\n"
      "create line(name=line_1 x1=300 y1=150 stack=3)\n"
      "row\n";
  struct Case {
    const char* what;
    std::string saved;
    std::vector<std::string> told;  // what the message must hold
  };
  const std::vector<Case> cases = {
      {"a colour",
       "FLOWDESIGN PSR 1\n"
       "create text(name=oval_1_text x=183 y=150 tag='a b' color=255 stack=2)\n"
       "create line(name=line_1 x1=300 y1=150 stack=3)\nrow\n",
       {"line 2 (oval_1_text)", "color=0  ->  color=255"}},
      {"a point and a quoted text",
       "FLOWDESIGN PSR 1\n"
       "create text(name=oval_1_text x=183 y=150 tag='a c' color=0 stack=2)\n"
       "create line(name=line_1 x1=301 y1=150 stack=3)\nrow\n",
       {"line 2 (oval_1_text)", "tag='a b'  ->  tag='a c'", "line 3 (line_1)",
        "x1=300  ->  x1=301"}},
      {"a line left out",
       "FLOWDESIGN PSR 1\n"
       "create text(name=oval_1_text x=183 y=150 tag='a b' color=0 stack=2)\nrow\n",
       {"line 3 (line_1)", "4 lines recorded, 3 saved"}},
      {"no line end at the end", recorded.substr(0, recorded.size() - 1), {"line ends"}},
  };
  EXPECT_EQ(savedFileDifference(recorded, recorded), "");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string told = savedFileDifference(recorded, c.saved);
    for (const std::string& part : c.told) EXPECT_NE(told.find(part), std::string::npos) << told;
  }
}

}  // namespace
}  // namespace flow::replay
