#pragma once
// Whether a text shown to the user reads as Chinese: it holds Chinese characters and no
// Latin letters. A detail in brackets after it ("（…）", the engine's English words) is not
// part of what is read.
#include <string_view>

namespace flow::testing {

inline bool reads_as_chinese(std::string_view text) {
  const std::size_t detail = text.find("（");
  if (detail != std::string_view::npos) text = text.substr(0, detail);
  bool chinese = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return false;
    // Lead bytes of the three-byte UTF-8 sequences of the common CJK ideographs.
    if (c >= 0xE4 && c <= 0xE9) chinese = true;
  }
  return chinese;
}

}  // namespace flow::testing
