// Connector segment names and the tag "<start>|<end>@<style>" that every segment carries.
#include "core/connector_tag.h"

#include <algorithm>
#include <charconv>
#include <iterator>

#include "core/object_kinds.h"
#include "core/quoting.h"
#include "core/tokens.h"
#include "core/value_text.h"

namespace flow {

std::vector<int> segment_codes(int line_style) {
  std::vector<int> codes;
  for (int code = 0; code <= std::min(line_style, 2); ++code) codes.push_back(code);
  codes.insert(codes.end(), std::begin(kArrowSegments), std::end(kArrowSegments));
  return codes;
}

std::string segment_name(int number, int code) {
  const char* suffix = "";
  switch (code) {
    case 1: suffix = "a"; break;
    case 2: suffix = "b"; break;
    case 7: suffix = "h"; break;
    case 8: suffix = "i"; break;
    case 9: suffix = "j"; break;
    default: break;  // segment 0 and unused codes name the first leg
  }
  return std::string(kinds::kConnectorPrefix) + std::to_string(number) + suffix;
}

int connector_number(std::string_view segment) {
  const auto underscore = segment.find('_');
  std::string_view number =
      underscore == std::string_view::npos ? segment : segment.substr(underscore + 1);
  // Only one final suffix letter is removed: line_120 is connector 120.
  if (!number.empty() && std::string_view("abhij").find(number.back()) != std::string_view::npos)
    number.remove_suffix(1);
  return text_to_int(number);
}

int first_segment_number(std::string_view name) {
  constexpr std::string_view kFirst = kinds::kConnectorPrefix;
  if (name.substr(0, kFirst.size()) != kFirst) return 0;
  const std::string_view digits = name.substr(kFirst.size());
  // Exactly what the prefix and the number's decimal text give.
  if (digits.empty() || digits.size() > 9 || digits[0] == '0') return 0;
  int number = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  if (error != std::errc() || end != digits.data() + digits.size()) return 0;
  return number;
}

line_tag parse_line_tag_text(std::string rest) {
  line_tag tag;
  tag.is_start_object = wf_get_token(rest, "|");
  tag.is_end_object = wf_get_token(rest, "@");
  tag.line_style = text_to_int(rest);
  return tag;
}

std::string line_tag_value(std::string_view start, std::string_view end, int style) {
  return escape_value(start) + "|" + escape_value(end) + "@" + std::to_string(style);
}

}  // namespace flow
