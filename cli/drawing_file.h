#pragma once
// Opening the drawing file a flowtool command is given.

#include <string>

#include "core/opened_drawing.h"
#include "core/file_failure_text.h"
#include "engine/canvas.h"

namespace flow::cli {

// Opens the drawing file `path` into `canvas` as the designer shows it (without the grid
// lines older files hold, with a data row); answers "" or why not, in the designer's words
// with the engine's detail after them. The canvas reads "" or a layout name as a layout
// rather than a file, so such a path is made relative ("./…"): an argument always names a
// file.
inline std::string open_drawing_file(engine::Canvas& canvas, const std::string& path) {
  const std::string file = path.empty() || path == "d_flow_design_draw" ? "./" + path : path;
  const std::string error = canvas.SetDataObject(file);
  if (error.empty()) {
    prepare_opened_drawing(canvas);
    return {};
  }
  return file_failure_line("无法打开 " + path, canvas.LastFileProblem(), path, error);
}

}  // namespace flow::cli
