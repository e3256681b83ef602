// Connector segment names and the tag "<start>|<end>@<style>" that every segment carries.
#include <algorithm>
#include <vector>

#include "app/designer.h"
#include "core/connector_tag.h"
#include "core/value_text.h"

namespace flow {

std::vector<int> segment_codes(int line_style) {
  std::vector<int> codes;
  for (int code = 0; code <= std::min(line_style, 2); ++code) codes.push_back(code);
  codes.insert(codes.end(), {7, 8, 9});
  return codes;
}

std::string w_flow_design::wf_line_name(int line_num, int segment) {
  const char* suffix = "";
  switch (segment) {
    case 1: suffix = "a"; break;
    case 2: suffix = "b"; break;
    case 7: suffix = "h"; break;
    case 8: suffix = "i"; break;
    case 9: suffix = "j"; break;
    default: break;  // segment 0 and unused codes name the first leg
  }
  return "line_" + std::to_string(line_num) + suffix;
}

int w_flow_design::wf_get_line_num(const std::string& line_name) {
  const auto underscore = line_name.find('_');
  std::string number =
      underscore == std::string::npos ? line_name : line_name.substr(underscore + 1);
  // Only one final suffix letter is removed: line_120 is connector 120.
  if (!number.empty() && std::string_view("abhij").find(number.back()) != std::string::npos) {
    number.pop_back();
  }
  return text_to_int(number);
}

line_tag parse_line_tag_text(std::string rest) {
  line_tag tag;
  tag.is_start_object = wf_get_token(rest, "|");
  tag.is_end_object = wf_get_token(rest, "@");
  tag.line_style = text_to_int(rest);
  return tag;
}

line_tag w_flow_design::wf_parse_line_tag(const std::string& line_name) {
  return parse_line_tag_text(dw_drawing.Describe(line_name + ".tag"));
}

}  // namespace flow
