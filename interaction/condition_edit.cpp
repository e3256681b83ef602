#include "interaction/condition_edit.h"

#include <string>

#include "core/connector_tag.h"

namespace flow {

int edit_condition(Edits& edits, WindowSystem& ws, EdgeId edge) {
  const engine::Object* first = edge ? edits.canvas().Find(segment_name(edge.value, 0)) : nullptr;
  if (!first || first->type != engine::ObjectType::Line) return 0;
  std::string condition = first->look().label;
  if (!ws.conditionDialog(condition)) return 0;
  return edits.set_label(edge, condition) ? 1 : 0;
}

}  // namespace flow
