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
// block), or a connector's condition, shown by its label.
struct TypingTarget {
  NodeId node;
  std::string object;  // the text object that shows the name (oval_3_text, text_2), or the
                       // connector's first segment (line_4)
  std::string text;    // the name or condition as the drawing holds it (line breaks CR, CR LF or LF)
  EdgeId edge;         // the connector whose condition is typed (none for a name)

  bool is_condition() const { return static_cast<bool>(edge); }
};

// What typing on the canvas edits now: the name of the block selected, when exactly one block
// is selected and no tool is armed (a key typed then belongs to no placing or connecting), or
// the condition of the connector selected, when exactly that is. None while nothing, the
// background, or several objects are selected.
std::optional<TypingTarget> typing_target(const Selection& selection, const FlowModel& model,
                                          const Tools& tools);

// Writes `typed` (line breaks as CR) as the target block's name, its description kept: one
// step "编辑文字 …"; or as the target connector's condition, one step "设置条件 …". False, and
// no step, when the block or connector has gone or the text is what it was.
bool write_typed_name(Edits& edits, const TypingTarget& target, std::string_view typed);

}  // namespace flow
