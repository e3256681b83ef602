#pragma once
// Any text of a drawing put into an XML document so that it reads back as the same text:
// markup characters and line breaks escaped, and what XML 1.0 cannot hold at all (control
// characters, bytes that are no UTF-8) replaced by U+FFFD.

#include <string>
#include <string_view>

namespace flow {

// Appends `text` escaped for an attribute value in double or single quotes, or for element
// content: & < > " ' and tab, line feed and carriage return as character references.
void append_xml_escaped(std::string& out, std::string_view text);

}  // namespace flow
