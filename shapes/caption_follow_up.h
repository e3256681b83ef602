#pragma once
// Captions after a move: the canvas moves and sizes objects by itself and knows nothing of a
// caption's shape, so after a shape moved or changed size its caption takes the middle two
// thirds of it again, and after a caption was dragged on its own its shape moves under it.

#include <string>
#include <vector>

#include "core/edits.h"
#include "core/follow_up.h"

namespace flow {

class CaptionFollowUp : public FollowUp {
 public:
  explicit CaptionFollowUp(Edits& edits) : edits_(edits) {}

  // The follow-up of one kind of block after a release: the selected object (a dragged
  // caption brings its shape, a shape its caption) and every moved node of `kind`, with one
  // repaint; answers 0.
  int follow_kind(NodeKind kind, const std::string& selected, const std::vector<MovedNode>& moved);
  // Every moved node, whatever its kind.
  void follow(const std::vector<MovedNode>& moved) override;

 private:
  // The caption takes the middle two thirds of the shape's box.
  void fit_caption(const std::string& shape);
  // The shape moves so that the dragged caption sits in its middle; the caption keeps its size.
  void follow_caption(const std::string& caption);

  Edits& edits_;
};

}  // namespace flow
