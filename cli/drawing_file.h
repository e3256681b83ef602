#pragma once
// Opening the drawing file a flowtool command is given.

#include <string>

#include "canvas/opened_drawing.h"
#include "engine/canvas.h"

namespace flow::cli {

// Opens the drawing file `path` into `canvas` as the designer shows it (without the grid
// lines older files hold, with a data row); answers "" or why not. The canvas reads "" or a
// layout name as a layout rather than a file, so such a path is made relative ("./…"): an
// argument always names a file.
inline std::string open_drawing_file(engine::Canvas& canvas, std::string path) {
  if (path.empty() || path == "d_flow_design_draw") path = "./" + path;
  std::string error = canvas.SetDataObject(path);
  if (error.empty()) prepare_opened_drawing(canvas);
  return error;
}

}  // namespace flow::cli
