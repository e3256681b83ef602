#include "interaction/placing.h"

#include "core/object_kinds.h"
#include "core/value_text.h"

namespace flow {

void Placing::note_block(const std::string& name) {
  const Kind* kind = kind_of_name(name);
  if (!kind) return;
  last_block(kind->kind) = kinds::shape_or_self(name);
}

std::pair<int, int> Placing::size_for(const engine::Canvas& canvas, const Kind& kind) const {
  const std::string& last = last_block(kind.kind);
  int width = 0, height = 0;
  if (!is_blank(last)) {
    width = text_to_units(canvas.Describe(last + ".width"));
    height = text_to_units(canvas.Describe(last + ".height"));
  }
  if (width == 0) width = kind.default_width;
  if (height == 0) height = kind.default_height;
  return {width, height};
}

}  // namespace flow
