#pragma once
// What XML 1.0 may hold, for the reader and the writer alike: a file the export writes is
// one the reader reads.

#include <cstdint>

namespace flow::xml {

// The characters of XML 1.0 (tab, line feed and carriage return are the only controls).
inline bool is_xml_char(std::uint32_t code) {
  return code == 0x9 || code == 0xA || code == 0xD || (code >= 0x20 && code <= 0xD7FF) ||
         (code >= 0xE000 && code <= 0xFFFD) || (code >= 0x10000 && code <= 0x10FFFF);
}

}  // namespace flow::xml
