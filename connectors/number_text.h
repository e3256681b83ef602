#pragma once
// Reading the numbers that describe answers and connector tags carry.

#include <string_view>

namespace flow {

// The decimal integer that `text` holds (blanks around it allowed, optional sign); 0 for a
// text that is not a number, such as the engine's answer for a missing object.
int connector_integer(std::string_view text);

}  // namespace flow
