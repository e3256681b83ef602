#pragma once
// A BPMN process drawn as a flowchart, the reverse of the BPMN export: its tasks, events,
// sub-processes and call activities as blocks of the kinds the export makes them from, its
// annotations as text blocks, its sequence flows and associations as connectors in the style
// that fits the diagram's line, where the diagram puts them (its pixels × 4). A gateway that
// only forks or joins is not drawn: the connectors run through it. Without a diagram the
// drawing is laid out along the flow by the automatic layout.
//
// Everything is made through the edits, as one step, exactly as the user's own blocks and
// connectors are; what the drawing cannot show is told in notes.

#include <string>
#include <vector>

#include "bpmn/bpmn_process.h"
#include "core/edits.h"

namespace flow {

// Draws `process` on the canvas of `edits`, which its caller has made empty, as one step.
// Answers the notes for the user (Chinese, one line each): what the file holds that the
// drawing does not show, and what was wrong with the file; empty when it shows everything.
std::vector<std::string> draw_bpmn_process(Edits& edits, const bpmn::BpmnProcess& process);

}  // namespace flow
