#pragma once
// How a block's name reads: the text it shows, trimmed, on one line; and whether it names the
// start or the end of the whole flow, as the usual 开始 and 结束 ellipses do.

#include <string>
#include <string_view>

#include "flowdata/flow_drawing.h"

namespace flow {

// The text without blanks, tabs, line breaks or ideographic spaces at either end.
std::string_view trimmed(std::string_view text);

// The name a block shows, as one comparable line.
std::string shown_name(const FlowBlock& block);

// Whether the block shows 开始 or "start" (any case) / 结束 or "end".
bool shows_start_word(const FlowBlock& block);
bool shows_end_word(const FlowBlock& block);

}  // namespace flow
