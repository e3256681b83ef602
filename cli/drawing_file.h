#pragma once
// Opening the drawing file a flowtool command is given: a drawing file, or a BPMN model
// (.bpmn, or .xml whose root is BPMN's) drawn as the designer draws it.

#include <iostream>
#include <string>
#include <string_view>

#include "bpmn/bpmn_file.h"
#include "core/file_failure_text.h"
#include "core/opened_drawing.h"
#include "engine/canvas.h"
#include "import/bpmn_model_file.h"

namespace flow::cli {

// A line of the help of every command that reads a drawing file.
inline constexpr const char* kModelFileHelp =
    "FILE.PSR 也可以是 BPMN 2.0 模型（.bpmn，或根元素是 BPMN 的 .xml），按设计器打开它的样子画成流程图；"
    "流程图没有显示的内容写到标准错误。\n";

// Opens `path` into `canvas` as the designer shows it (a drawing file without the grid lines
// older files hold, with a data row); answers "" or why not, in the designer's words with
// the system's detail after them. What a model holds that the drawing does not show goes to
// standard error, one line each, as "flowtool <command>: ...". The canvas reads "" or a
// layout name as a layout rather than a file, so such a path is made relative ("./…"): an
// argument always names a file.
inline std::string open_drawing_file(engine::Canvas& canvas, const std::string& path,
                                     std::string_view command) {
  if (bpmn::is_bpmn_file(path)) {
    const BpmnModelOpening opening = open_bpmn_model(canvas, path);
    if (!opening.opened)
      return "无法打开 " + path + "：" + opening.reason +
             (opening.system_text.empty() ? "" : "（" + opening.system_text + "）");
    for (const std::string& note : opening.notes) std::cerr << "flowtool " << command << ": " << note << "\n";
    return {};
  }
  const std::string file = path.empty() || path == "d_flow_design_draw" ? "./" + path : path;
  const std::string error = canvas.SetDataObject(file);
  if (error.empty()) {
    prepare_opened_drawing(canvas);
    return {};
  }
  return file_failure_line("无法打开 " + path, canvas.LastFileProblem(), path, error);
}

}  // namespace flow::cli
