// The connector record as the window's functions name it: segment names, numbers and tags.
#include "app/designer.h"

namespace flow {

std::string w_flow_design::wf_line_name(int line_num, int segment) {
  return segment_name(line_num, segment);
}

int w_flow_design::wf_get_line_num(const std::string& line_name) {
  return connector_number(line_name);
}

line_tag w_flow_design::wf_parse_line_tag(const std::string& line_name) {
  return parse_line_tag_text(dw_drawing.Describe(line_name + ".tag"));
}

}  // namespace flow
