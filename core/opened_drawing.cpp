#include "core/opened_drawing.h"

#include <string>

#include "core/object_kinds.h"

namespace flow {

void prepare_opened_drawing(engine::Canvas& canvas) {
  std::string commands;
  for (const engine::Object* object : canvas.CreationOrder())
    if (kinds::is_transient_furniture(object->name)) commands += " destroy " + object->name;
  if (!commands.empty()) canvas.Modify(commands);
  if (canvas.RowCount() == 0) canvas.InsertRow(0);
}

}  // namespace flow
