#pragma once
// A BPMN model file opened as a drawing: read whole first, so that a file that cannot be read
// leaves the canvas as it was; then drawn on the emptied canvas. flowtool opens its files so,
// and the designer reads them so before it gives up its own drawing.

#include <optional>
#include <string>
#include <vector>

#include "bpmn/bpmn_process.h"
#include "engine/canvas.h"

namespace flow {

struct BpmnModelReading {
  std::optional<bpmn::BpmnProcess> process;
  // Why there is none: the reason in Chinese ("第 3 行第 5 列：…", "文件不存在"), and the
  // system's own text where the file could not be opened at all.
  std::string reason;
  std::string system_text;
};

BpmnModelReading read_bpmn_model(const std::string& path);

struct BpmnModelOpening {
  bool opened = false;
  std::string reason, system_text;  // as BpmnModelReading's
  std::vector<std::string> notes;   // what the drawing does not show (draw_bpmn_process)
};

// Reads the model `path` and, when it could, makes `canvas` an empty drawing with its data
// row and draws the process there (as one step of a history that then starts afresh).
BpmnModelOpening open_bpmn_model(engine::Canvas& canvas, const std::string& path);

}  // namespace flow
