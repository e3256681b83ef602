#pragma once
// BPMN 2.0 XML of a drawing, for workflow engines and modelers: one process that means what
// the drawing means. A task, user task or call activity per block, a sequence flow per
// connector between blocks, a gateway after a block the flow divides at and before one it
// comes together at, a start event before each start node and an end event after each end
// node (or the 开始 and 结束 ellipses as those events), text blocks as text annotations joined
// by associations and bridged in a chain; and a diagram that shows it all where the drawing
// has it (canvas units / 4 = pixels, as on screen), with labels off the lines.

#include <string>
#include <string_view>
#include <vector>

#include "engine/atomic_file.h"
#include "flowdata/flow_drawing.h"

namespace flow {

// A connector that could not be exported: one of its ends names no block.
struct LeftOutConnector {
  std::string connector;
  std::string missing;  // the name its tag gives ("" when the tag gives none)
  bool missing_start = false;
};

struct BpmnDocument {
  std::string xml;  // UTF-8
  std::vector<LeftOutConnector> left_out;
};

struct BpmnOptions {
  // Whether a workflow engine may run the process (isExecutable); a drawing is a model first.
  bool executable = false;
};

// The document for `drawing`; the process is named `process_name`.
BpmnDocument bpmn_document(const FlowDrawing& drawing, std::string_view process_name,
                           const BpmnOptions& options = {});

// Writes `xml` to `path` atomically (an existing file is replaced whole or kept), as a drawing
// is saved; the result says what kind of failure it met, for the caller's own words.
engine::SaveResult write_bpmn_file(const std::string& path, const BpmnDocument& document);

// The same document handed to `put` piece by piece as it is written, never whole in memory (a
// large drawing's would take as much as the drawing); `left_out` is filled before the first
// piece. Answers false once `put` refused a piece: the rest is not written.
bool write_bpmn(const FlowDrawing& drawing, std::string_view process_name, engine::PutPiece put,
                std::vector<LeftOutConnector>& left_out, const BpmnOptions& options = {});
// Writes the document for `drawing` to `path` so, atomically as write_bpmn_file above.
engine::SaveResult write_bpmn_file(const std::string& path, const FlowDrawing& drawing,
                                   std::string_view process_name,
                                   std::vector<LeftOutConnector>& left_out,
                                   const BpmnOptions& options = {});

// The namespace declarations of a BPMN 2.0 file (model, diagram interchange, its DC and DI
// parts), as the root element carries them: written once here for the writer and for anything
// else that makes such a file.
extern const char* const kBpmnNamespaceDeclarations;

// The XML id for an object name: the name behind a prefix, every character but letters,
// digits and '_' written as '-' and two hexadecimal digits, so that different names never
// give one id and every id is a valid XML name.
std::string bpmn_id(std::string_view prefix, std::string_view name);

}  // namespace flow
