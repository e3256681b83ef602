#pragma once
// The ideographs that the CJK radicals stand for (the Kangxi radicals U+2F00.. and the CJK
// radicals supplement U+2E80..): 门 for ⻔, 一 for ⼀. CJK fonts draw each pair with one glyph.

namespace flow::ui {

// The unified ideograph that radical `code` is drawn as, or 0 when `code` is no radical
// with one.
char16_t ideographOfRadical(char16_t code);

}  // namespace flow::ui
