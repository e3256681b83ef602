#pragma once
// What a new block takes from those made before: the size of the last block of each kind (the
// block placed, or selected, last), the font size of new texts and the border of new text
// blocks (the border last chosen in a text block's menu).

#include <array>
#include <string>
#include <utility>

#include "core/kinds.h"
#include "engine/canvas.h"

namespace flow {

class Placing {
 public:
  // The last block of a kind (is_lastoval_obj, ...): "" for none yet.
  std::string& last_block(NodeKind kind) { return last_[static_cast<std::size_t>(kind)]; }
  const std::string& last_block(NodeKind kind) const { return last_[static_cast<std::size_t>(kind)]; }
  // The last block of the kind of `name` (a block or its caption) becomes that block.
  void note_block(const std::string& name);

  // The size of a new block of `kind`: the last one's, each side that reads as 0 (none yet, or
  // deleted since) the kind's default.
  std::pair<int, int> size_for(const engine::Canvas& canvas, const Kind& kind) const;

  std::string font_size = "-10";   // is_font_size
  std::string text_border = "2";   // is_text_border

 private:
  std::array<std::string, kNodeKindCount> last_;
};

}  // namespace flow
