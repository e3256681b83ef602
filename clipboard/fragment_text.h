#pragma once
// A fragment as bytes on the clipboard, in the designer's own MIME type: a drawing file (the
// engine's PSR text, docs/psr-format.md) without layout and rows, holding only the copied
// objects under their own names, in stacking order.
//
// What a paste reads comes from outside: another program may have put anything under our
// type. It is read whole into a drawing of its own, checked, and taken only when all of it is
// a fragment a copy could have made: within the size limits, every object a block's shape,
// caption or text block or a connector's segment of the kind its name says, every shape with
// its caption, every connector whole and joining two blocks of the fragment. Anything else
// refuses it whole, with the reason in Chinese; nothing of it reaches the drawing.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "clipboard/fragment.h"

namespace flow {

// The MIME type of a fragment on the clipboard.
inline constexpr std::string_view kFragmentMimeType = "application/x-flowdesign-fragment";

// The most a fragment may hold: bytes as a drawing file may, and objects (a copy of a whole
// drawing of 100,000 objects three times over), which bounds what reading one can take.
inline constexpr std::size_t kMaxFragmentBytes = std::size_t{256} << 20;
inline constexpr std::size_t kMaxFragmentObjects = 300'000;

// The fragment's bytes.
std::string fragment_text(const Fragment& fragment);
// The create commands of the fragment's objects under the names they have, back to front:
// the fragment on a canvas of its own (for a picture of it).
std::string fragment_commands(const Fragment& fragment);

struct FragmentReading {
  std::optional<Fragment> fragment;
  std::string refusal;  // why not, in Chinese, with the engine's English detail in brackets
};
// The fragment of `text`, or why it is none.
FragmentReading read_fragment(std::string_view text);

}  // namespace flow
