#pragma once
// The parsed connector tag "<start>|<end>@<style>" carried by every segment of a connector.

#include <string>
#include <vector>

namespace flow {

struct line_tag {
  std::string is_start_object;
  std::string is_end_object;
  int line_style = 0;
};

// A tag's text read as start object (before the first "|"), end object (before the next
// "@") and style (the number after it).
line_tag parse_line_tag_text(std::string tag);

// Segment codes of a connector of `line_style`: the legs 0 up to the style, then the arrow
// stub and the two barbs. Codes above 2 all name the first leg again, so a style read from a
// damaged tag adds no further segments and cannot make a walk over them run long.
std::vector<int> segment_codes(int line_style);

}  // namespace flow
