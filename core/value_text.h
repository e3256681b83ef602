#pragma once
// Conversions between the canvas's answer texts and numbers, as the designer's commands
// need them: whole numbers read back from describe answers, and real values written into
// create commands in plain decimal notation.

#include <string>
#include <string_view>

namespace flow {

// The whole-number value of a describe answer: blanks around it are ignored, a fraction is
// cut toward zero, and a text that is not a number (such as the answer "!" for a missing
// object) gives 0.
int text_to_int(std::string_view text);
// The same for a position or a size, brought into ±kUnitLimit (core/unit_limit.h), so that
// the geometry worked out from it stays in the int range.
int text_to_units(std::string_view text);

// A real value in plain decimal notation with up to 15 significant digits: 45 for a whole
// value, 88.3333333333333 for 530 / 6. Never uses exponent notation.
std::string real_text(double value);

// True when the text is empty or holds nothing but blanks.
bool is_blank(std::string_view text);

// Name tests used by every kind check.
bool starts_with(std::string_view text, std::string_view prefix);
bool ends_with(std::string_view text, std::string_view suffix);

}  // namespace flow
