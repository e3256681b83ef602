// The caption of a moved shape fitted to it again, and the shape of a dragged caption brought
// under it.
#include "shapes/caption_follow_up.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "core/edit_step.h"
#include "core/object_kinds.h"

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
  Batch batch;
  const NodeId chosen = model.node_named(selected);
  const bool chosen_moved = std::any_of(moved.begin(), moved.end(),
                                        [&](const MovedNode& node) { return node.id == chosen; });
  // The selected block, when the press moved nothing of it, follows by what was chosen of it:
  // its caption brings the shape, its shape the caption.
  const Kind* selected_kind = kind_of_name(selected);
  if (!chosen_moved && selected_kind && selected_kind->kind == kind) {
    if (kinds::is_caption(selected)) {
      follow_caption(selected, batch);
    } else if (kinds::is_shape(selected)) {
      fit_caption(selected, batch);
    }
  }
  // Every block that moved, by what of it moved.
  for (const MovedNode& node : moved) {
    const std::string& block = model.name_of(node.id);
    const Kind* block_kind = kind_of_name(block);
    if (!block_kind || block_kind->kind != kind || !kinds::is_shape(block)) continue;
    if (node.shape) {
      fit_caption(block, batch);
    } else if (node.caption) {
      follow_caption(kinds::caption_of(block), batch);
    }
  }
  send(batch);
  canvas.SetRedraw(true);
  return 0;
}

void CaptionFollowUp::follow(const std::vector<MovedNode>& moved) {
  for (const Kind& kind : kinds_table())
    if (kind.caption == CaptionRule::OverShape) follow_kind(kind.kind, "", moved);
}

void CaptionFollowUp::fit_caption(const std::string& shape, Batch& batch) {
  const engine::Canvas& canvas = edits_.canvas();
  const engine::Object* box = canvas.Find(shape);
  const std::string caption = kinds::caption_of(shape);
  // A caption that is gone (or a shape) takes nothing; the others' commands still run.
  if (!box || !canvas.Find(caption)) return;
  const int x = box->x, y = box->y, w = box->width, h = box->height;
  const Margins m = caption_margins_of(shape);
  batch.push_back({{caption + ".width=" + std::to_string(whole((m.across - 2) * w / m.across)),
                    caption + ".height=" + std::to_string(whole((m.down - 2) * h / m.down)),
                    caption + ".x=" + std::to_string(x + whole(w / m.across)),
                    caption + ".y=" + std::to_string(y + whole(h / m.down))},
                   caption});
}

void CaptionFollowUp::follow_caption(const std::string& caption, Batch& batch) {
  const engine::Canvas& canvas = edits_.canvas();
  const engine::Object* dragged = canvas.Find(caption);
  const std::string shape = kinds::shape_of_caption(caption);
  const engine::Object* box = canvas.Find(shape);
  if (!dragged || !box) return;
  const Margins m = caption_margins_of(shape);
  batch.push_back({{shape + ".x=" + std::to_string(dragged->x - whole(box->width / m.across)),
                    shape + ".y=" + std::to_string(dragged->y - whole(box->height / m.down))},
                   caption});
}

void CaptionFollowUp::send(const Batch& batch) {
  engine::Canvas& canvas = edits_.canvas();
  // A few blocks: each value on its own, the caption raised after its block's values.
  constexpr std::size_t kFew = 16;
  if (batch.size() <= kFew) {
    for (const Follow& follow : batch) {
      for (const std::string& assignment : follow.assignments) canvas.Modify(assignment);
      canvas.SetPosition(follow.raised, "", true);
    }
    return;
  }
  // Many (a drag of a large selection): one command and one raise for all of them, each heard
  // once instead of once a value. The values are the canvas's own numbers and every object
  // named is there, so the canvas takes the whole command, which changes what the commands
  // one by one change; the captions go up in the same order.
  std::string command;
  std::vector<std::string_view> raised;
  raised.reserve(batch.size());
  for (const Follow& follow : batch) {
    for (const std::string& assignment : follow.assignments) {
      if (!command.empty()) command += ' ';
      command += assignment;
    }
    raised.push_back(follow.raised);
  }
  canvas.Modify(command);
  canvas.BringToFront(raised);
}

}  // namespace flow
