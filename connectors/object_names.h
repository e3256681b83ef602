#pragma once
// The name tests by which connectors tell shapes, captions and text blocks apart.

#include <string>

namespace flow::connector_names {

// The name begins like a shape or its caption: "oval_", "rr_", "r_" or "p_".
bool has_shape_prefix(const std::string& name);
// A shape's caption: a shape prefix and the suffix "_text".
bool is_caption(const std::string& name);
// The shape of a caption: the name without its last five characters.
std::string shape_of_caption(const std::string& caption);

}  // namespace flow::connector_names
