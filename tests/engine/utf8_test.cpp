// The UTF-8 check a drawing file must pass, with each sequence placed around the points
// where the check changes from its wide ASCII steps to single characters.

#include <gtest/gtest.h>

#include <string>

#include "engine/utf8.h"

namespace {

struct Sequence {
  const char* label;
  std::string bytes;
  bool valid;
};

TEST(Utf8, SequencesAreJudgedWhereverTheyStand) {
  const Sequence kSequences[] = {
      {"ascii", "a", true},
      {"two_bytes", "\xC3\xA9", true},
      {"chinese", "\xE5\xAE\xA1\xE6\x89\xB9", true},
      {"four_bytes", "\xF0\x9F\x98\x80", true},
      {"highest", "\xF4\x8F\xBF\xBF", true},
      {"lone_continuation", "\x80", false},
      {"overlong_two", "\xC0\x80", false},
      {"overlong_three", "\xE0\x80\x80", false},
      {"surrogate", "\xED\xA0\x80", false},
      {"above_highest", "\xF4\x90\x80\x80", false},
      {"five_byte_lead", "\xF8\x88\x80\x80\x80", false},
      {"cut_short", "\xE5\xAE", false},
      {"bad_continuation", "\xE5\x41\xA1", false},
  };
  for (const Sequence& sequence : kSequences) {
    for (std::size_t before : {0, 1, 15, 16, 63, 64, 65, 130}) {
      for (std::size_t after : {0, 1, 70}) {
        std::string text = std::string(before, 'x') + sequence.bytes + std::string(after, 'y');
        EXPECT_EQ(engine::IsValidUtf8(text), sequence.valid)
            << sequence.label << " after " << before << " bytes, before " << after;
      }
    }
  }
  EXPECT_TRUE(engine::IsValidUtf8(""));
}

TEST(Utf8, DecodingAgreesWithTheCheckAndGivesTheCodePoint) {
  const struct {
    std::string bytes;
    std::size_t length;
    std::uint32_t code;
  } cases[] = {
      {"a", 1, 'a'},          {"\xC3\xA9", 2, 0xE9},      {"\xE5\xAE\xA1", 3, 0x5BA1},
      {"\xF0\x9F\x98\x80", 4, 0x1F600}, {"\xC0\x80", 0, 0},   {"\xED\xA0\x80", 0, 0},
      {"\xF4\x90\x80\x80", 0, 0}, {"\xE5\xAE", 0, 0},      {"\x80", 0, 0},
  };
  for (const auto& c : cases) {
    std::uint32_t code = 0;
    EXPECT_EQ(engine::DecodeUtf8(c.bytes + "tail", code), c.length) << c.bytes;
    if (c.length) EXPECT_EQ(code, c.code) << c.bytes;
    EXPECT_EQ(c.length == c.bytes.size(), engine::IsValidUtf8(c.bytes)) << c.bytes;
  }
  std::uint32_t code = 0;
  EXPECT_EQ(engine::DecodeUtf8("", code), 0u);
}

TEST(Utf8, EncodingGivesBytesThatDecodeToTheSameCodePoint) {
  // The first and last code point of each length, and one between.
  for (std::uint32_t code : {0x0u, 0x41u, 0x7Fu, 0x80u, 0xE9u, 0x7FFu, 0x800u, 0x5BA1u, 0xFFFDu,
                             0xFFFFu, 0x10000u, 0x1F600u, 0x10FFFFu}) {
    std::string bytes;
    engine::AppendUtf8(bytes, code);
    std::uint32_t decoded = 0;
    EXPECT_EQ(engine::DecodeUtf8(bytes, decoded), bytes.size()) << std::hex << code;
    EXPECT_EQ(decoded, code) << std::hex << code;
  }
  std::string bytes = "x";
  engine::AppendUtf8(bytes, 0x5BA1);
  EXPECT_EQ(bytes, "x\xE5\xAE\xA1");
}

TEST(Utf8, CutsFallOnTheFirstByteOfACharacter) {
  const std::string text = "a\xE5\xAE\xA1\xE6\x89\xB9" "b";  // a审批b
  // Every byte of 审 belongs to the character that begins at 1.
  for (std::size_t at : {1, 2, 3}) EXPECT_EQ(engine::Utf8CharStart(text, at), 1u) << at;
  EXPECT_EQ(engine::Utf8CharStart(text, 4), 4u);
  EXPECT_EQ(engine::Utf8CharStart(text, 0), 0u);
  // The first n characters.
  EXPECT_EQ(engine::Utf8PrefixBytes(text, 0), 0u);
  EXPECT_EQ(engine::Utf8PrefixBytes(text, 1), 1u);
  EXPECT_EQ(engine::Utf8PrefixBytes(text, 2), 4u);
  EXPECT_EQ(engine::Utf8PrefixBytes(text, 3), 7u);
  EXPECT_EQ(engine::Utf8PrefixBytes(text, 9), text.size());
}

}  // namespace
