#include <gtest/gtest.h>

#include "core/value_text.h"

namespace flow {
namespace {

TEST(RealText, WholeValuesHaveNoPointAndFractionsKeepFifteenDigits) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {45.0, "45"},
      {180.0, "180"},
      {0.0, "0"},
      {-0.0, "0"},
      {530 / 6.0, "88.3333333333333"},
      {530 * 2 / 3.0, "353.333333333333"},
      {-253.5, "-253.5"},
      {100 / 6.0, "16.6666666666667"},
      {-100 / 6.0, "-16.6666666666667"},
      {0.00001, "0.00001"},               // %.15g alone would give 1e-05
      {1.0 / 3e6, "0.000000333333333333333"},
      {1e16, "10000000000000000"},        // %.15g alone would give 1e+16
      {123456789012345.0, "123456789012345"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(real_text(c.value), c.text) << c.value;
  }
}

TEST(TextToInt, ReadsDescribeAnswersAndGivesZeroForAnythingElse) {
  const struct {
    const char* text;
    int value;
  } cases[] = {{"100", 100}, {"-170", -170}, {" 42 ", 42}, {"88.7", 88}, {"-88.7", -88},
               {"!", 0},     {"", 0},        {"12abc", 0}, {"inf", 0},   {"0x10", 0},
               {"-", 0},     {".", 0},       {"+5", 5},    {"+-5", 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(text_to_int(c.text), c.value) << '"' << c.text << '"';
  }
}

}  // namespace
}  // namespace flow
