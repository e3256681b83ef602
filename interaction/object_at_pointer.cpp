// What a canvas event under the pointer is about. The selection handles only mark the
// selected block: a click, double click or right click on one is about that block, never
// about the handle itself (which would then be highlighted, edited or framed at the origin).

#include <string>

#include "app/designer.h"
#include "core/object_kinds.h"

namespace flow {

std::string w_flow_design::wf_object_at_pointer() {
  std::string answer = dw_drawing.GetObjectAtPointer();
  std::string name = wf_get_token(answer, "\t");
  if (kinds::is_handle(name)) return is_selected_object;
  return name;
}

}  // namespace flow
