#include "core/connector_label.h"

#include <algorithm>

#include "core/connector_tag.h"
#include "engine/utf8.h"

namespace flow {
namespace {

constexpr std::string_view kEllipsis = "…";
constexpr std::int64_t kNarrowUnits = kLabelFontUnits * 55 / 100;

// East Asian wide and full-width characters: what a CJK font draws a square em wide.
bool is_wide(std::uint32_t code) {
  return (code >= 0x1100 && code <= 0x115F) || (code >= 0x2E80 && code <= 0xA4CF) ||
         (code >= 0xAC00 && code <= 0xD7A3) || (code >= 0xF900 && code <= 0xFAFF) ||
         (code >= 0xFE30 && code <= 0xFE4F) || (code >= 0xFF00 && code <= 0xFF60) ||
         (code >= 0xFFE0 && code <= 0xFFE6) || code >= 0x20000;
}

// The next character of `text` from `at`: its width, and how many bytes it takes (a byte
// that begins no character counts as one narrow character).
std::int64_t next_width(std::string_view text, std::size_t at, std::size_t& bytes) {
  std::uint32_t code = 0;
  bytes = engine::DecodeUtf8(text.substr(at), code);
  if (bytes == 0) {
    bytes = 1;
    return kNarrowUnits;
  }
  return is_wide(code) ? kLabelFontUnits : kNarrowUnits;
}

// `line` cut to the longest a label shows, ending in "…" where it was cut.
std::string cut_to_width(std::string_view line) {
  if (estimated_label_width(line) <= kMostLabelLineUnits) return std::string(line);
  const std::int64_t room = kMostLabelLineUnits - estimated_label_width(kEllipsis);
  std::int64_t used = 0;
  std::size_t at = 0;
  while (at < line.size()) {
    std::size_t bytes = 0;
    const std::int64_t width = next_width(line, at, bytes);
    if (used + width > room) break;
    used += width;
    at += bytes;
  }
  return std::string(line.substr(0, at)) + std::string(kEllipsis);
}

bool ends_with(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// The legs of a connector on the canvas, first to last.
std::vector<const engine::Object*> legs_of(const engine::Canvas& canvas, int number, int style) {
  std::vector<const engine::Object*> legs;
  for (int code : segment_codes(style)) {
    if (code > 2) continue;  // the arrow stub and the barbs
    const engine::Object* leg = canvas.Find(segment_name(number, code));
    if (leg && leg->type == engine::ObjectType::Line &&
        std::find(legs.begin(), legs.end(), leg) == legs.end())
      legs.push_back(leg);
  }
  return legs;
}

double squared_length(const engine::Object& leg) {
  const double dx = double(leg.x2) - leg.x1, dy = double(leg.y2) - leg.y1;
  return dx * dx + dy * dy;
}

}  // namespace

std::int64_t estimated_label_width(std::string_view line) {
  std::int64_t width = 0;
  for (std::size_t at = 0, bytes = 0; at < line.size(); at += bytes) width += next_width(line, at, bytes);
  return width;
}

std::vector<std::string> label_lines(std::string_view label) {
  std::vector<std::string> lines;
  bool more = false;
  while (true) {
    const std::size_t end = label.find_first_of("\r\n");
    if (lines.size() == static_cast<std::size_t>(kMostLabelLines)) {
      more = true;
      break;
    }
    lines.push_back(cut_to_width(label.substr(0, end)));
    if (end == std::string_view::npos) break;
    const std::size_t next = label.compare(end, 2, "\r\n") == 0 ? end + 2 : end + 1;
    label.remove_prefix(next);
  }
  while (lines.size() > 1 && lines.back().empty()) lines.pop_back();
  if (more && !ends_with(lines.back(), kEllipsis)) lines.back() = cut_to_width(lines.back() + std::string(kEllipsis));
  return lines;
}

std::optional<LabelPlace> label_place(const engine::Canvas& canvas, const engine::Object& first_segment) {
  if (first_segment.look().label.empty()) return std::nullopt;
  return label_place_for(canvas, first_segment, first_segment.look().label);
}

std::optional<LabelPlace> label_place_for(const engine::Canvas& canvas, const engine::Object& first_segment,
                                          std::string_view label) {
  const int number = first_segment_number(first_segment.name);
  if (number == 0) return std::nullopt;
  const std::vector<const engine::Object*> legs =
      legs_of(canvas, number, parse_line_tag_text(first_segment.tag).line_style);
  if (legs.empty()) return std::nullopt;
  const engine::Object* longest = *std::max_element(
      legs.begin(), legs.end(),
      [](const engine::Object* a, const engine::Object* b) { return squared_length(*a) < squared_length(*b); });

  LabelPlace place;
  place.leg = longest;
  place.x = (std::int64_t{longest->x1} + longest->x2) / 2;
  place.y = (std::int64_t{longest->y1} + longest->y2) / 2;
  place.lines = label_lines(label);
  std::int64_t width = 0;
  for (const std::string& line : place.lines) width = std::max(width, estimated_label_width(line));
  const std::int64_t half_width = width / 2 + kLabelPaddingUnits;
  const std::int64_t half_height =
      static_cast<std::int64_t>(place.lines.size()) * kLabelLineUnits / 2 + kLabelPaddingUnits / 2;
  place.ground = {place.x - half_width, place.y - half_height, place.x + half_width, place.y + half_height};
  return place;
}

}  // namespace flow
