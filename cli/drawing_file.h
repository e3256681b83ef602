#pragma once
// Opening the drawing file a flowtool command is given: a drawing file, or a BPMN model
// (.bpmn, or .xml whose root is BPMN's) drawn as the designer draws it.

#include <iostream>
#include <string>
#include <string_view>

#include <memory>

#include "bpmn/bpmn_file.h"
#include "cli/canvas_source.h"
#include "core/file_failure_text.h"
#include "core/lean_source.h"
#include "core/opened_drawing.h"
#include "engine/canvas.h"
#include "import/bpmn_model_file.h"

namespace flow::cli {

// A line of the help of every command that reads a drawing file.
inline constexpr const char* kModelFileHelp =
    "流程图文件也可以是 BPMN 2.0 模型（.bpmn，或根元素是 BPMN 的 .xml），按设计器打开它的样子画成流程图；"
    "流程图没有显示的内容写到标准错误。\n";

// The canvas reads "" or a layout name as a layout rather than a file, so such a path is made
// relative ("./…"): an argument always names a file.
inline std::string file_of_argument(const std::string& path) {
  return path.empty() || path == "d_flow_design_draw" ? "./" + path : path;
}

// Opens the BPMN model `path` into `canvas` as the designer draws it; answers "" or why not.
// What the model holds that the drawing does not show goes to standard error, one line each,
// as "flowtool <command>: ...".
inline std::string open_model_file(engine::Canvas& canvas, const std::string& path,
                                   std::string_view command) {
  const BpmnModelOpening opening = open_bpmn_model(canvas, path);
  if (!opening.opened)
    return "无法打开 " + path + "：" + opening.reason +
           (opening.system_text.empty() ? "" : "（" + opening.system_text + "）");
  for (const std::string& note : opening.notes) std::cerr << "flowtool " << command << ": " << note << "\n";
  return {};
}

// Opens `path` into `canvas` as the designer shows it (a drawing file without the grid lines
// older files hold, with a data row; a BPMN model drawn); answers "" or why not, in the
// designer's words with the system's detail after them.
inline std::string open_drawing_file(engine::Canvas& canvas, const std::string& path,
                                     std::string_view command) {
  if (bpmn::is_bpmn_file(path)) return open_model_file(canvas, path, command);
  const std::string file = file_of_argument(path);
  const std::string error = canvas.SetDataObject(file);
  if (error.empty()) {
    prepare_opened_drawing(canvas);
    return {};
  }
  return file_failure_line("无法打开 " + path, canvas.LastFileProblem(), path, error);
}

// Reads the drawing file `path` for its flow alone, in one pass (core/lean_source.h): what the
// flow data, the check and the BPMN export read. A BPMN model is drawn whole on a canvas of its
// own instead, its notes told as open_drawing_file tells them. Answers "" or why not, as
// open_drawing_file.
inline std::string read_drawing_flow(std::unique_ptr<DrawingSource>& source, const std::string& path,
                                     std::string_view command) {
  if (bpmn::is_bpmn_file(path)) {
    auto model = std::make_unique<CanvasSource>();
    std::string error = open_model_file(model->canvas(), path, command);
    if (error.empty()) source = std::move(model);
    return error;
  }
  std::unique_ptr<LeanSource> lean;
  engine::FileProblem problem;
  const std::string error = read_lean_drawing_file(file_of_argument(path), lean, &problem);
  if (error.empty()) {
    source = std::move(lean);
    return {};
  }
  return file_failure_line("无法打开 " + path, problem, path, error);
}

}  // namespace flow::cli
