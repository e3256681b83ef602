#pragma once
// What differs between a drawing file as recorded and as saved now, told so that a person can
// see at once what changed: the first differing lines, the object each describes, and the
// properties whose values differ.

#include <string>

namespace flow::replay {

// Empty when the two are the same byte for byte; otherwise the first `lines` differing lines
// with what differs in them.
std::string savedFileDifference(const std::string& recorded, const std::string& saved,
                                int lines = 3);

}  // namespace flow::replay
