#pragma once
// A connector on the canvas: the segments "line_<n>" (first leg), "line_<n>a" and
// "line_<n>b" (the legs of a bent route), "line_<n>h" (the arrow stub) and "line_<n>i",
// "line_<n>j" (the barbs), each carrying the tag "<start>|<end>@<style>" that names the
// objects it joins. This is the one place that reads and writes those names and tags.

#include <string>
#include <string_view>
#include <vector>

namespace flow {

// The parsed connector tag "<start>|<end>@<style>" carried by every segment of a connector.
struct line_tag {
  std::string is_start_object;
  std::string is_end_object;
  int line_style = 0;
};

// A tag's text read as start object (before the first "|"), end object (before the next
// "@") and style (the number after it).
line_tag parse_line_tag_text(std::string tag);
// The inside of a tag's quoted value for a connector from `start` to `end` in `style`: the
// names escaped, so that no name can end the value early.
std::string line_tag_value(std::string_view start, std::string_view end, int style);

// Segment codes of a connector of `line_style`: the legs 0 up to the style, then the arrow
// stub and the two barbs. Codes above 2 all name the first leg again, so a style read from a
// damaged tag adds no further segments and cannot make a walk over them run long.
std::vector<int> segment_codes(int line_style);
// The arrow head's segment codes: the stub and the two barbs. They are drawn solid whatever
// the legs' pen style, so that a dashed connector still ends in a whole arrow head.
inline constexpr int kArrowSegments[] = {7, 8, 9};
// Whether segment `code` is a leg of the route (0, 1, 2), which carries the connector's pen
// style, rather than a part of the arrow head.
constexpr bool is_leg_segment(int code) { return code >= 0 && code <= 2; }

// The name of segment `code` of connector `number` ("line_3", "line_3a", ... "line_3j").
std::string segment_name(int number, int code);
// The connector number in a segment's name: the digits after the first "_" without one final
// segment letter (line_120 is 120, line_12h is 12); 0 when they are no number.
int connector_number(std::string_view segment);
// The connector number of a first segment's name "line_<n>" (no segment letter, no leading
// zero), or 0 for any other name: the segment whose tag stands for the connector.
int first_segment_number(std::string_view name);

}  // namespace flow
