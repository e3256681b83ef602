#include "core/value_text.h"

#include "core/unit_limit.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace flow {

namespace {

std::string_view trim_blanks(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

// Only sign, digits and one decimal point make a number here; strtod alone would also
// take "inf", "nan" or hexadecimal texts.
bool looks_numeric(std::string_view text) {
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  bool digits = false, point = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') {
      digits = true;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      return false;
    }
  }
  return digits;
}

// Drops trailing zeros of a fraction, and the point itself when nothing follows it.
void strip_fraction_zeros(std::string& text) {
  if (text.find('.') == std::string::npos) return;
  while (!text.empty() && text.back() == '0') text.pop_back();
  if (!text.empty() && text.back() == '.') text.pop_back();
}

}  // namespace

int text_to_int(std::string_view text) {
  const std::string_view number = trim_blanks(text);
  if (!looks_numeric(number)) return 0;
  // from_chars does not take a leading plus and, unlike strtod, ignores the C locale (the Qt
  // application sets the user's locale, whose decimal separator may be a comma).
  const std::string_view digits = number.front() == '+' ? number.substr(1) : number;
  double value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (error != std::errc() || end != digits.data() + digits.size()) return 0;
  if (!std::isfinite(value) || value > 2147483647.0 || value < -2147483648.0) return 0;
  return static_cast<int>(std::trunc(value));
}

int text_to_units(std::string_view text) {
  return std::clamp(text_to_int(text), -kUnitLimit, kUnitLimit);
}

std::string real_text(double value) {
  if (!std::isfinite(value)) return "0";
  // to_chars writes the same digits as printf's %.15g but always with a full stop, whatever
  // locale the process runs in: a comma would break the command.
  char buffer[512];
  auto written = std::to_chars(buffer, buffer + sizeof buffer, value,
                               std::chars_format::general, 15);
  std::string text(buffer, written.ptr);
  if (text.find_first_of("eE") != std::string::npos) {
    // Very small or very large magnitudes: spell out the digits instead. The precision is
    // chosen so that the 15 significant digits survive.
    const int exponent = static_cast<int>(std::floor(std::log10(std::fabs(value))));
    const int decimals = exponent < 0 ? 14 - exponent : 0;
    written = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed,
                            decimals > 60 ? 60 : decimals);
    text.assign(buffer, written.ptr);
    strip_fraction_zeros(text);
  }
  if (text == "-0") text = "0";
  return text;
}

bool is_blank(std::string_view text) { return trim_blanks(text).empty(); }

bool starts_with(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

bool ends_with(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

}  // namespace flow
