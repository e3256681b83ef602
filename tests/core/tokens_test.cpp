#include <gtest/gtest.h>

#include "core/tokens.h"

namespace flow {
namespace {

struct TokenCase {
  std::string source, separator, token, rest;
};

TEST(TextHelpers, GetTokenCutsAtTheFirstSeparator) {
  const TokenCase cases[] = {
      {"oval_1\t1", "\t", "oval_1", "1"},
      {"oval_1|r_2@0", "|", "oval_1", "r_2@0"},
      {"r_2@0", "@", "r_2", "0"},
      {"no separator", "|", "no separator", ""},
      {"", "\t", "", ""},
      {"|leading", "|", "", "leading"},
      {"a\nb\nc", "\n", "a", "b\nc"},
  };
  for (const auto& c : cases) {
    std::string source = c.source;
    EXPECT_EQ(wf_get_token(source, c.separator), c.token) << c.source;
    EXPECT_EQ(source, c.rest) << c.source;
  }
}

TEST(TextHelpers, ParseKeepsEmptyElements) {
  std::vector<std::string> list{"stale"};
  EXPECT_EQ(wf_parse("", ",", list), 1);
  EXPECT_EQ(list, std::vector<std::string>{""});

  EXPECT_EQ(wf_parse("a,,b,", ",", list), 4);
  EXPECT_EQ(list, (std::vector<std::string>{"a", "", "b", ""}));

  EXPECT_EQ(wf_parse(",oval_1,r_2,", ",", list), 4);
  EXPECT_EQ(list, (std::vector<std::string>{"", "oval_1", "r_2", ""}));
}

TEST(TextHelpers, ParseTakesSeparatorsLongerThanOneCharacter) {
  std::vector<std::string> list;
  EXPECT_EQ(wf_parse("a::b:c::", "::", list), 3);
  EXPECT_EQ(list, (std::vector<std::string>{"a", "b:c", ""}));
}

}  // namespace
}  // namespace flow
