#pragma once
// Where a connector shows its label (its condition, "同意"): on a small ground at the middle
// of its longest leg (the arrow stub is no leg), so that it follows every redraw of the
// connector, in canvas units, so that it scales with the zoom. The label is the text of the
// first segment's `label` property. The painter draws the ground and the lines there; a click
// on the ground picks the connector.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/canvas.h"
#include "engine/object_box.h"

namespace flow {

// The label's letters: 11 pixels at full size (4 units a pixel).
inline constexpr int kLabelFontUnits = 44;
inline constexpr int kLabelLineUnits = 56;
// The ground reaches this far past the text on each side.
inline constexpr int kLabelPaddingUnits = 8;
// A longer line is cut with "…", and lines past the last shown end the label with one: a
// label stays small beside the flow, whatever it was given.
inline constexpr int kMostLabelLineUnits = 1000;
inline constexpr int kMostLabelLines = 3;
// How far a ground can reach from the middle of its leg: what a partial repaint or a search
// around a point has to widen its area by.
inline constexpr int kLabelReachUnits =
    kMostLabelLineUnits / 2 + kLabelPaddingUnits + kLabelFontUnits;

struct LabelPlace {
  std::int64_t x = 0, y = 0;       // the middle of the longest leg: the label's centre
  engine::Box ground;              // the ground, for the lines as estimated here
  std::vector<std::string> lines;  // what is shown, cut to size
  const engine::Object* leg = nullptr;  // the leg it sits on
};

// The connector's label and its place, from its first segment; none for a connector without
// a label or without a leg on the canvas.
std::optional<LabelPlace> label_place(const engine::Canvas& canvas, const engine::Object& first_segment);
// Where `label` would sit on the connector whose first segment that is, whatever label it
// has now (typing a condition in place lays its editor out there); none without a leg.
std::optional<LabelPlace> label_place_for(const engine::Canvas& canvas, const engine::Object& first_segment,
                                          std::string_view label);

// The lines a label shows: its own lines (CR LF, CR or LF end one), each cut to the longest
// shown, at most the lines shown.
std::vector<std::string> label_lines(std::string_view label);
// A line's width at the label's letters, as estimated without a font: a wide (CJK) character
// a letter's height, any other a little over half of it.
std::int64_t estimated_label_width(std::string_view line);

}  // namespace flow
