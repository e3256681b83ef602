#pragma once
// The recorded sessions: a person's work on the designer, from an empty window (or an opened
// drawing) to the saved file that the recording holds.

#include <vector>

#include "tests/replay/session_steps.h"

namespace flow::replay {

std::vector<Session> recordedSessions();

}  // namespace flow::replay
