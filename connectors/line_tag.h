#pragma once
// The parsed connector tag "<start>|<end>@<style>" carried by every segment of a connector.

#include <string>

namespace flow {

struct line_tag {
  std::string is_start_object;
  std::string is_end_object;
  int line_style = 0;
};

}  // namespace flow
