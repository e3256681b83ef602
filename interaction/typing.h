#pragma once
// Typing on the canvas: which text a key typed on the canvas edits, and the edit that writes
// the typed text back. The window shows the editor over the text and keeps what is being
// typed; this decides what it may edit and makes the edit one step of the drawing's history,
// through the edits' one door.

#include <optional>
#include <string>
#include <string_view>

#include "core/edits.h"
#include "core/flow_model.h"
#include "interaction/selection.h"
#include "interaction/tools.h"

namespace flow {

// The text typing edits: a block's name, shown by its caption (a shape's) or by itself (a text
// block).
struct TypingTarget {
  NodeId node;
  std::string object;  // the text object that shows the name: oval_3_text, text_2
  std::string text;    // the name as the drawing holds it (line breaks CR, CR LF or LF)
};

// What typing on the canvas edits now: the name of the block selected, when exactly one block
// is selected and no tool is armed (a key typed then belongs to no placing or connecting).
// None while nothing, the background, a connector or several blocks are selected.
std::optional<TypingTarget> typing_target(const Selection& selection, const FlowModel& model,
                                          const Tools& tools);

// Writes `typed` (line breaks as CR) as the target block's name, its description kept: one
// step "编辑文字 …". False, and no step, when the block has gone or the name is what it was.
bool write_typed_name(Edits& edits, const TypingTarget& target, std::string_view typed);

}  // namespace flow
