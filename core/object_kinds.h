#pragma once
// What a canvas object is, told by its name alone. The designer keeps no list of its objects:
// a shape is "oval_<n>", "rr_<n>", "r_<n>" or "p_<n>" with its caption "<shape>_text", a free
// text block "text_<n>", a connector's segments "line_<n>" plus a segment letter, grid lines
// "grid_line<n>", the four selection handles "resize_lt" … "resize_rb", and the background
// "sizing_grid", and a lane "lane_<n>" (one lane object: its box, its header band and its
// name). Every folder asks these functions instead of testing prefixes itself; the prefixes of
// the blocks are their kinds' (core/kinds.h).

#include <array>
#include <string>
#include <string_view>

#include "engine/object.h"

namespace flow::kinds {

inline constexpr std::string_view kBackground = "sizing_grid";
inline constexpr std::string_view kCaptionSuffix = "_text";
inline constexpr std::string_view kConnectorPrefix = "line_";
inline constexpr std::string_view kGridLinePrefix = "grid_line";
inline constexpr std::string_view kLanePrefix = "lane_";
inline constexpr std::array<std::string_view, 4> kHandles = {"resize_lt", "resize_rt",
                                                             "resize_lb", "resize_rb"};

// The name begins like a shape or its caption: "oval_", "rr_", "r_" or "p_".
bool has_shape_prefix(std::string_view name);
// A shape's caption: a shape prefix and the suffix "_text".
bool is_caption(std::string_view name);
// A shape itself: a shape prefix without the caption suffix.
bool is_shape(std::string_view name);
// The caption of an ellipse, round rectangle or rectangle (the shapes with fill and outline).
bool is_filled_shape_caption(std::string_view name);
// The caption of a picture block.
bool is_picture_caption(std::string_view name);
// The shape a caption belongs to: the caption's name without "_text".
std::string shape_of_caption(std::string_view caption);
// A caption's shape, or the name itself for anything that is not a caption.
std::string shape_or_self(std::string_view name);
// The caption of a shape ("<shape>_text").
std::string caption_of(std::string_view shape);
// The object that shows a block's text: a shape's caption, or a text block itself.
std::string text_holder_of(std::string_view block);

bool is_text_block(std::string_view name);
// A segment of a connector: "line_<n>" with or without its segment letter.
bool is_connector_segment(std::string_view name);
// What all segments of one connector share, "line_<n>", for a segment name "line_<n>" plus
// "", "a", "b", "h", "i" or "j"; any other name stands for itself.
std::string connector_of_segment(std::string_view segment);
// The arrow head of a connector: its stub "line_<n>h" (from the arrow's base to its tip) and
// its two barbs "line_<n>i" and "line_<n>j" (from their outer ends to the tip).
bool is_arrow_stub(std::string_view name);
bool is_arrow_barb(std::string_view name);
// The stub of the connector a segment belongs to.
std::string arrow_stub_of(std::string_view segment);
bool is_grid_line(std::string_view name);
// A lane: "lane_<n>", n a number from 1.
bool is_lane(std::string_view name);
// The n of "lane_<n>"; 0 for any other name.
int lane_number(std::string_view name);
std::string lane_name(int number);
bool is_handle(std::string_view name);
bool is_background(std::string_view name);
// What only the view shows and a picture of the drawing leaves out: the background, the grid
// lines and the selection handles.
bool is_view_furniture(std::string_view name);
// The view furniture drawn anew for the view, which no drawing file holds: the grid lines and
// the handles (the background is the layout's own object). Never saved, dropped from the
// files written before.
bool is_transient_furniture(std::string_view name);
// Names that a connector can start or end at: text blocks, shapes and their captions.
bool may_have_connectors(std::string_view name);

// Canvas types of the shape kinds (ellipse, round rectangle, rectangle, picture).
bool is_shape_type(std::string_view type);
bool is_shape_type(engine::ObjectType type);

}  // namespace flow::kinds
