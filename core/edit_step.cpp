#include "core/edit_step.h"

#include "core/edits.h"

namespace flow {

edit_step::edit_step(Edits& edits, const std::string& label) : edits_(edits) {
  edits_.canvas().BeginStep(label);
  if (!label.empty()) edits_.gesture().note_named();
}

edit_step::~edit_step() {
  if (edits_.canvas().EndStep()) edits_.drawing_changed();
}

}  // namespace flow
