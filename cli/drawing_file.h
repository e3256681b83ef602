#pragma once
// Opening the drawing file a flowtool command is given.

#include <string>

#include <memory>

#include "core/file_failure_text.h"
#include "core/lean_source.h"
#include "core/opened_drawing.h"
#include "engine/canvas.h"

namespace flow::cli {

// Opens the drawing file `path` into `canvas` as the designer shows it (without the grid
// lines older files hold, with a data row); answers "" or why not, in the designer's words
// with the engine's detail after them. The canvas reads "" or a layout name as a layout
// rather than a file, so such a path is made relative ("./…"): an argument always names a
// file.
inline std::string file_of_argument(const std::string& path) {
  return path.empty() || path == "d_flow_design_draw" ? "./" + path : path;
}

inline std::string open_drawing_file(engine::Canvas& canvas, const std::string& path) {
  const std::string file = file_of_argument(path);
  const std::string error = canvas.SetDataObject(file);
  if (error.empty()) {
    prepare_opened_drawing(canvas);
    return {};
  }
  return file_failure_line("无法打开 " + path, canvas.LastFileProblem(), path, error);
}

// Reads the drawing file `path` for its flow alone, in one pass (core/lean_source.h): what the
// flow data, the check and the BPMN export read. Answers "" or why not, as open_drawing_file.
inline std::string read_drawing_flow(std::unique_ptr<LeanSource>& source, const std::string& path) {
  engine::FileProblem problem;
  const std::string error = read_lean_drawing_file(file_of_argument(path), source, &problem);
  if (error.empty()) return {};
  return file_failure_line("无法打开 " + path, problem, path, error);
}

}  // namespace flow::cli
