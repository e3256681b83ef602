#include "core/object_kinds.h"

#include "core/kinds.h"
#include "core/value_text.h"

namespace flow::kinds {

bool has_shape_prefix(std::string_view name) {
  const Kind* kind = kind_of_name(name);
  return kind && kind->caption == CaptionRule::OverShape;
}

bool is_caption(std::string_view name) {
  return has_shape_prefix(name) && ends_with(name, kCaptionSuffix);
}

bool is_shape(std::string_view name) { return has_shape_prefix(name) && !is_caption(name); }

bool is_picture_caption(std::string_view name) {
  const Kind* kind = kind_of_name(name);
  return kind && kind->picture_file && is_caption(name);
}

bool is_filled_shape_caption(std::string_view name) {
  const Kind* kind = kind_of_name(name);
  return kind && kind->filled && is_caption(name);
}

std::string shape_of_caption(std::string_view caption) {
  return std::string(caption.substr(0, caption.size() - kCaptionSuffix.size()));
}

std::string shape_or_self(std::string_view name) {
  return is_caption(name) ? shape_of_caption(name) : std::string(name);
}

std::string caption_of(std::string_view shape) {
  return std::string(shape) + std::string(kCaptionSuffix);
}

std::string text_holder_of(std::string_view block) {
  return is_text_block(block) ? std::string(block) : caption_of(block);
}

bool is_text_block(std::string_view name) {
  const Kind* kind = kind_of_name(name);
  return kind && kind->caption == CaptionRule::OwnText;
}

bool is_connector_segment(std::string_view name) { return starts_with(name, kConnectorPrefix); }

std::string connector_of_segment(std::string_view segment) {
  if (!is_connector_segment(segment)) return std::string(segment);
  const std::size_t digits_from = kConnectorPrefix.size();
  std::size_t end = segment.size();
  if (end > digits_from && std::string_view("abhij").find(segment[end - 1]) != std::string_view::npos)
    --end;
  if (end == digits_from) return std::string(segment);
  for (std::size_t i = digits_from; i < end; ++i)
    if (segment[i] < '0' || segment[i] > '9') return std::string(segment);
  return std::string(segment.substr(0, end));
}

namespace {

// A segment whose name is its connector's with `letter` after it.
bool is_segment_with_letter(std::string_view name, char letter) {
  return is_connector_segment(name) && name.size() > 1 && name.back() == letter &&
         connector_of_segment(name).size() + 1 == name.size();
}

}  // namespace

bool is_arrow_stub(std::string_view name) { return is_segment_with_letter(name, 'h'); }

bool is_arrow_barb(std::string_view name) {
  return is_segment_with_letter(name, 'i') || is_segment_with_letter(name, 'j');
}

std::string arrow_stub_of(std::string_view segment) {
  return connector_of_segment(segment) + "h";
}

bool is_grid_line(std::string_view name) { return starts_with(name, kGridLinePrefix); }

bool is_lane(std::string_view name) { return lane_number(name) != 0; }

int lane_number(std::string_view name) {
  if (!starts_with(name, kLanePrefix)) return 0;
  const std::string_view digits = name.substr(kLanePrefix.size());
  // At most nine digits: every such number fits an int.
  if (digits.empty() || digits.size() > 9 || digits[0] == '0') return 0;
  int number = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return 0;
    number = number * 10 + (c - '0');
  }
  return number;
}

std::string lane_name(int number) { return std::string(kLanePrefix) + std::to_string(number); }

bool is_handle(std::string_view name) {
  for (std::string_view handle : kHandles)
    if (name == handle) return true;
  return false;
}

bool is_background(std::string_view name) { return name == kBackground; }

bool is_view_furniture(std::string_view name) {
  return is_background(name) || is_grid_line(name) || is_handle(name);
}

bool is_transient_furniture(std::string_view name) {
  return is_view_furniture(name) && !is_background(name);
}

bool may_have_connectors(std::string_view name) {
  return is_text_block(name) || has_shape_prefix(name);
}

bool is_shape_type(std::string_view type) {
  for (const Kind& kind : kinds_table())
    if (kind.type_name == type) return kind.caption == CaptionRule::OverShape;
  return false;
}

bool is_shape_type(engine::ObjectType type) {
  const Kind* kind = kind_of_type(type);
  return kind && kind->caption == CaptionRule::OverShape;
}

}  // namespace flow::kinds
