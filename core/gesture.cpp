#include "core/gesture.h"

#include "core/edits.h"
#include "core/object_kinds.h"
#include "core/step_names.h"

namespace flow {

void Gesture::begin(bool continues_pick) {
  if (under_way_ && held_) {
    held_ = false;
    // The end pick of a connector continues the step of its start pick, which may have
    // brought a caption to the front: picking and drawing are one step.
    if (continues_pick) {
      ++count_;
      return;
    }
  }
  end();  // a press whose release never came
  edits_.canvas().BeginStep();
  under_way_ = true;
  ++count_;
  named_ = false;
  target_.clear();
}

void Gesture::note_target(const std::string& selected) {
  if (!under_way_) return;
  target_ = selected;
  const engine::Object* target = edits_.canvas().Find(target_);
  if (!target) return;
  target_box_[0] = target->x;
  target_box_[1] = target->y;
  target_box_[2] = target->width;
  target_box_[3] = target->height;
}

void Gesture::end(int number) {
  if (number == count_ && !held_) end();
}

void Gesture::end() {
  if (!under_way_) return;
  under_way_ = false;
  held_ = false;
  engine::Canvas& canvas = edits_.canvas();
  if (!named_ && canvas.StepChanged()) {
    // Nothing in the press named the step: the drag did. A changed size is a resize.
    const engine::Object* target = canvas.Find(target_);
    const bool resized =
        target && (target->width != target_box_[2] || target->height != target_box_[3]);
    const std::string what = target_.empty() || kinds::is_background(target_)
                                 ? std::string()
                                 : " " + step_object(canvas, target_);
    canvas.RenameStep((resized ? "调整大小" : "移动") + what);
  }
  if (canvas.EndStep()) edits_.drawing_changed();
}

}  // namespace flow
