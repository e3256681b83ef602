// The caption of a moved shape fitted to it again, and the shape of a dragged caption brought
// under it.
#include "shapes/caption_follow_up.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/edit_step.h"
#include "core/object_kinds.h"
#include "core/value_text.h"

namespace flow {
namespace {

// A quotient of the caption geometry as a whole number, its fraction dropped.
int whole(double value) { return static_cast<int>(std::trunc(value)); }

// What a shape's kind leaves free on each side of its caption, as the divisors of its width
// and height: 6 is the sixth around the middle two thirds (core/kinds.h).
struct Margins {
  double across = 6, down = 6;
};
Margins caption_margins_of(const std::string& block) {
  const Kind* kind = kind_of_name(block);
  if (!kind || kind->caption_margin_x <= 2 || kind->caption_margin_y <= 2) return {};
  return {double(kind->caption_margin_x), double(kind->caption_margin_y)};
}

}  // namespace

int CaptionFollowUp::follow_kind(NodeKind kind, const std::string& selected,
                                 const std::vector<MovedNode>& moved) {
  const edit_step step(edits_, "");
  engine::Canvas& canvas = edits_.canvas();
  canvas.SetRedraw(false);
  const FlowModel& model = edits_.model();
  const NodeId chosen = model.node_named(selected);
  const bool chosen_moved = std::any_of(moved.begin(), moved.end(),
                                        [&](const MovedNode& node) { return node.id == chosen; });
  // The selected block, when the press moved nothing of it, follows by what was chosen of it:
  // its caption brings the shape, its shape the caption.
  const Kind* selected_kind = kind_of_name(selected);
  if (!chosen_moved && selected_kind && selected_kind->kind == kind) {
    if (kinds::is_caption(selected)) {
      follow_caption(selected);
    } else if (kinds::is_shape(selected)) {
      fit_caption(selected);
    }
  }
  // Every block that moved, by what of it moved.
  for (const MovedNode& node : moved) {
    const std::string& block = model.name_of(node.id);
    const Kind* block_kind = kind_of_name(block);
    if (!block_kind || block_kind->kind != kind || !kinds::is_shape(block)) continue;
    if (node.shape) {
      fit_caption(block);
    } else if (node.caption) {
      follow_caption(kinds::caption_of(block));
    }
  }
  canvas.SetRedraw(true);
  return 0;
}

void CaptionFollowUp::follow(const std::vector<MovedNode>& moved) {
  for (const Kind& kind : kinds_table())
    if (kind.caption == CaptionRule::OverShape) follow_kind(kind.kind, "", moved);
}

void CaptionFollowUp::fit_caption(const std::string& shape) {
  engine::Canvas& canvas = edits_.canvas();
  const int x = text_to_units(canvas.Describe(shape + ".x"));
  const int y = text_to_units(canvas.Describe(shape + ".y"));
  const int w = text_to_units(canvas.Describe(shape + ".width"));
  const int h = text_to_units(canvas.Describe(shape + ".height"));
  const std::string caption = kinds::caption_of(shape);
  const Margins m = caption_margins_of(shape);
  canvas.Modify(caption + ".width=" + std::to_string(whole((m.across - 2) * w / m.across)));
  canvas.Modify(caption + ".height=" + std::to_string(whole((m.down - 2) * h / m.down)));
  canvas.Modify(caption + ".x=" + std::to_string(x + whole(w / m.across)));
  canvas.Modify(caption + ".y=" + std::to_string(y + whole(h / m.down)));
  canvas.SetPosition(caption, "", true);
}

void CaptionFollowUp::follow_caption(const std::string& caption) {
  engine::Canvas& canvas = edits_.canvas();
  const int x = text_to_units(canvas.Describe(caption + ".x"));
  const int y = text_to_units(canvas.Describe(caption + ".y"));
  const std::string shape = kinds::shape_of_caption(caption);
  const int w1 = text_to_units(canvas.Describe(shape + ".width"));
  const int h1 = text_to_units(canvas.Describe(shape + ".height"));
  const Margins m = caption_margins_of(shape);
  canvas.Modify(shape + ".x=" + std::to_string(x - whole(w1 / m.across)));
  canvas.Modify(shape + ".y=" + std::to_string(y - whole(h1 / m.down)));
  canvas.SetPosition(caption, "", true);
}

}  // namespace flow
