#pragma once
// Which files are opened as BPMN 2.0 models rather than as drawings: a .bpmn file, and a .xml
// file whose root element is a BPMN definitions (workflow engines keep their models so).

#include <string>

namespace flow::bpmn {

// By the name's extension, in any case; a .xml file is read up to its root's start tag.
bool is_bpmn_file(const std::string& path);

}  // namespace flow::bpmn
