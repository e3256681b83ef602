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
  // What a follow-up sends for each block it serves: the assignments, and the caption brought
  // to the front after them.
  struct Follow {
    std::vector<std::string> assignments;
    std::string raised;
  };
  using Batch = std::vector<Follow>;
  // The caption takes the middle two thirds of the shape's box.
  void fit_caption(const std::string& shape, Batch& batch);
  // The shape moves so that the dragged caption sits in its middle; the caption keeps its size.
  void follow_caption(const std::string& caption, Batch& batch);
  void send(const Batch& batch);

  Edits& edits_;
};

}  // namespace flow
