#pragma once
// The step of a press on the canvas: what a press, the drag that may follow it and the
// follow-up of its release do to the drawing is one step of its history. The press opens it;
// the last follow-up of the release closes it (the follow-ups are posted, and a later press
// may come first: each closes only its own). When nothing in it gave the step a name, it is
// named for the drag: a move, or a resize when the object pressed on changed its size.

#include <string>

#include "engine/canvas.h"

namespace flow {

class Edits;

class Gesture {
 public:
  explicit Gesture(Edits& edits) : edits_(edits) {}

  // A press begins. `continues_pick`: it is the end pick of a connector whose start pick is
  // held, and continues that step (picking and drawing are one step).
  void begin(bool continues_pick);
  // What the press left selected, and its box then: a drag moves or resizes it.
  void note_target(const std::string& selected);
  // The step of a start pick lasts until the end pick has drawn the connector.
  void hold() { held_ = under_way_; }
  bool held() const { return held_; }
  // Ends the step (the release's last follow-up, or anything that must not fall into it).
  void end();
  // Ends the gesture numbered `number` if it is still the one under way.
  void end(int number);
  // A labelled step within gives the gesture its name.
  void note_named() { named_ = true; }
  bool named() const { return named_; }

  bool under_way() const { return under_way_; }
  // Gestures begun so far: a posted end ends only its own.
  int count() const { return count_; }

 private:
  Edits& edits_;
  bool under_way_ = false;
  int count_ = 0;
  bool named_ = false;
  bool held_ = false;
  std::string target_;
  int target_box_[4] = {0, 0, 0, 0};
};

}  // namespace flow
