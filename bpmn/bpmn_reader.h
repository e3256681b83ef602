#pragma once
// Reading a BPMN 2.0 file, written by a modeler or held by a workflow engine, into a plain
// description of the process it shows. The file is read as a stream with the XML reader (no
// DTD, no entities, bounded memory beyond what the description holds). With a collaboration,
// the first pool's process is read and the other pools are named; elements of other
// namespaces (a workflow engine's extensions) are read past; duplicate or missing ids and
// references to nothing are listed as problems and the element is skipped.

#include <string>
#include <string_view>

#include "bpmn/bpmn_process.h"
#include "xml/byte_source.h"
#include "xml/xml_reader.h"

namespace flow::bpmn {

// The namespaces a BPMN 2.0 file is made of, matched character for character.
inline constexpr std::string_view kModelNamespace = "http://www.omg.org/spec/BPMN/20100524/MODEL";
inline constexpr std::string_view kDiagramNamespace = "http://www.omg.org/spec/BPMN/20100524/DI";
inline constexpr std::string_view kShapesNamespace = "http://www.omg.org/spec/DD/20100524/DC";
inline constexpr std::string_view kLinesNamespace = "http://www.omg.org/spec/DD/20100524/DI";

BpmnReading read_bpmn(xml::ByteSource& source, const xml::XmlLimits& limits = {});
BpmnReading read_bpmn_text(std::string_view text);
// A file that cannot be opened answers why, in the words of the system (after 无法读取).
BpmnReading read_bpmn_file(const std::string& path);

// Whether the document's root element is a BPMN 2.0 definitions (what tells a BPMN file
// named .xml from any other XML file); reads no further than the root's start tag.
bool has_bpmn_root(xml::ByteSource& source);

}  // namespace flow::bpmn
