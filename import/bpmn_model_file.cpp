#include "import/bpmn_model_file.h"

#include <cerrno>

#include "bpmn/bpmn_reader.h"
#include "core/file_failure_text.h"
#include "import/bpmn_drawing.h"
#include "import/windowless_edits.h"

namespace flow {
namespace {

constexpr const char* kDrawLayout = "d_flow_design_draw";

// Why a file could not be opened, in the words drawing files get.
std::string unopened_reason(int error_number) {
  if (error_number == 0) return "不是普通文件";
  engine::FileProblem problem;
  switch (error_number) {
    case ENOENT: problem.kind = engine::FileProblemKind::NotFound; break;
    case EISDIR: problem.kind = engine::FileProblemKind::IsAFolder; break;
    case EACCES:
    case EPERM: problem.kind = engine::FileProblemKind::NoPermission; break;
    case ENAMETOOLONG: problem.kind = engine::FileProblemKind::NameTooLong; break;
    case ELOOP: problem.kind = engine::FileProblemKind::LinkLoop; break;
    default:
      problem.kind = engine::FileProblemKind::System;
      problem.error_number = error_number;
  }
  return file_failure_reason(problem);
}

}  // namespace

BpmnModelReading read_bpmn_model(const std::string& path) {
  bpmn::BpmnReading reading = bpmn::read_bpmn_file(path);
  BpmnModelReading model;
  if (reading.process) {
    model.process = std::move(reading.process);
  } else if (reading.unopened) {
    model.reason = unopened_reason(*reading.unopened);
    model.system_text = reading.system_text;
  } else {
    model.reason = reading.error;
  }
  return model;
}

BpmnModelOpening open_bpmn_model(engine::Canvas& canvas, const std::string& path) {
  BpmnModelReading reading = read_bpmn_model(path);
  BpmnModelOpening opening;
  if (!reading.process) {
    opening.reason = std::move(reading.reason);
    opening.system_text = std::move(reading.system_text);
    return opening;
  }
  canvas.SetDataObject(kDrawLayout);
  canvas.InsertRow(0);
  {
    WindowlessEdits edits(canvas);
    opening.notes = draw_bpmn_process(edits.edits(), *reading.process);
  }
  canvas.ClearHistory();
  opening.opened = true;
  return opening;
}

}  // namespace flow
