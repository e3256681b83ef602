#pragma once
// Cutting texts apart: tokens at a one-character separator, lists at any separator.

#include <string>
#include <vector>

namespace flow {

// The text of `source` before the first `separator`, which is cut off `source` with the
// separator; the whole text (and `source` left empty) when there is none.
std::string wf_get_token(std::string& source, const std::string& separator);
// `as_text` cut at every `as_sep` into `as_list`; answers the number of pieces.
int wf_parse(const std::string& as_text, const std::string& as_sep,
             std::vector<std::string>& as_list);

}  // namespace flow
