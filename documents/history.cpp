// Undo and redo of the drawing's steps, and their names for the tooltips of 撤销 and 重做. The
// canvas keeps the steps (engine/journal.h); the edits decide where a step begins and ends,
// and keep the view marks out of them.
#include <string>

#include "documents/document_files.h"

namespace flow {
namespace {

constexpr const char* kUndoWord = "撤销";
constexpr const char* kRedoWord = "重做";

// With no step to name the tooltip says what the button does in general, as every other
// button's does: an empty answer leaves it that line.
std::string tip(const char* word, const std::string& label) {
  return label.empty() ? std::string() : std::string(word) + "：" + label;
}

}  // namespace

void DocumentFiles::history_step(bool back) {
  edits_.gesture().end();
  engine::Canvas& canvas = edits_.canvas();
  if (!(back ? canvas.CanUndo() : canvas.CanRedo())) return;
  // Neither a red caption nor the handles of an object may outlive the step that is taken
  // back or made again, and a half-picked connector may name an object that goes with it.
  window_.drop_selection();
  if (back) {
    canvas.Undo();
  } else {
    canvas.Redo();
  }
  // What the step moved is where the step left it: nothing to follow.
  edits_.model().forget_moved();
  set_modified(!canvas.AtSavePoint());
}

std::string DocumentFiles::undo_tip() const { return tip(kUndoWord, edits_.canvas().UndoLabel()); }

std::string DocumentFiles::redo_tip() const { return tip(kRedoWord, edits_.canvas().RedoLabel()); }

}  // namespace flow
