#pragma once
// One user action as one step of the drawing's history, and the view marks kept out of it.
//
// The canvas keeps every change of the drawing for undo. The designer says where an action
// begins and ends (an edit_step lives for the action), and which commands only mark the view
// (a view_marks lives around them): the grid lines, the selection's marks and the background
// fitted to the window are never part of a step, and never make the drawing modified.

#include <string>

#include "engine/canvas.h"

namespace flow {

class Edits;

// Everything the drawing undergoes while one lives, in any function it calls, is one step
// that one undo takes back. Steps nest: the outermost counts, named by the first label given
// ("移动 r_1（审批）"). When it ends having changed the drawing, the drawing is marked
// modified.
class edit_step {
 public:
  edit_step(Edits& edits, const std::string& label);
  ~edit_step();
  edit_step(const edit_step&) = delete;
  edit_step& operator=(const edit_step&) = delete;

 private:
  Edits& edits_;
};

// Commands sent while one lives only mark the view.
class view_marks {
 public:
  explicit view_marks(engine::Canvas& canvas) : canvas_(canvas) { canvas_.PauseHistory(); }
  ~view_marks() { canvas_.ResumeHistory(); }
  view_marks(const view_marks&) = delete;
  view_marks& operator=(const view_marks&) = delete;

 private:
  engine::Canvas& canvas_;
};

}  // namespace flow
