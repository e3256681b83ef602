#include "flowdata/shown_name.h"

#include "engine/words.h"

namespace flow {
namespace {

constexpr std::string_view kBlanks = " \t\r\n";
constexpr std::string_view kIdeographicSpace = "\xE3\x80\x80";

bool is_word(const FlowBlock& block, std::string_view chinese, std::string_view latin) {
  const std::string name = shown_name(block);
  return name == chinese || engine::SameWord(name, latin);
}

}  // namespace

std::string_view trimmed(std::string_view text) {
  for (;;) {
    if (!text.empty() && kBlanks.find(text.front()) != std::string_view::npos) text.remove_prefix(1);
    else if (text.substr(0, 3) == kIdeographicSpace) text.remove_prefix(3);
    else break;
  }
  for (;;) {
    if (!text.empty() && kBlanks.find(text.back()) != std::string_view::npos) text.remove_suffix(1);
    else if (text.size() >= 3 && text.substr(text.size() - 3) == kIdeographicSpace) text.remove_suffix(3);
    else break;
  }
  return text;
}

std::string shown_name(const FlowBlock& block) {
  std::string name = with_lf_breaks(trimmed(block.text));
  for (char& c : name)
    if (c == '\n' || c == '\t') c = ' ';
  return name;
}

bool shows_start_word(const FlowBlock& block) { return is_word(block, "开始", "start"); }
bool shows_end_word(const FlowBlock& block) { return is_word(block, "结束", "end"); }

}  // namespace flow
