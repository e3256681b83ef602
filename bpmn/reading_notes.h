#pragma once
// What the user is told once a BPMN file has been read: the pools that were not opened, the
// kinds of element that are not shown with their counts, and what was wrong with the file.
// The designer shows the lines in one message, flowtool prints them on standard error.

#include <string>
#include <vector>

#include "bpmn/bpmn_process.h"

namespace flow::bpmn {

// One line each (Chinese): the other pools, the elements left out, then each problem in
// file order. Empty when everything the file holds is shown.
std::vector<std::string> reading_notes(const BpmnProcess& process);

}  // namespace flow::bpmn
