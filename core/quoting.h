#pragma once
// Putting any text between the quotes of a command value, with the engine's escapes, so that a
// quote, a tilde or a line break in it is stored exactly and cannot end the value early.

#include <string>
#include <string_view>

namespace flow {

// ~ becomes ~~, ' becomes ~', " becomes ~", CR ~r, LF ~n, tab ~t.
std::string escape_value(std::string_view raw);
// The text escape_value was given back: ~~ ~' ~" ~r ~n ~t decoded.
std::string unescape_value(std::string_view escaped);
// "'" + escape_value(raw) + "'"
std::string quote_value(std::string_view raw);

}  // namespace flow
