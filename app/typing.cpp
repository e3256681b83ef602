// Typing on the canvas: the window's editor asks what it may type over and hands back what was
// typed (interaction/typing.h decides both).

#include "app/designer.h"

namespace flow {

std::optional<TypingTarget> w_flow_design::wf_typing_target() const {
  return typing_target(selection_, model_, tools_);
}

bool w_flow_design::ue_commit_typing(const TypingTarget& target, const std::string& typed) {
  // A press whose release never came must not take the typed name into its step.
  if (!edits_.gesture().held()) wf_end_gesture();
  return write_typed_name(edits_, target, typed);
}

}  // namespace flow
