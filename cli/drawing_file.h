#pragma once
// Opening the drawing file a flowtool command is given.

#include <string>

#include "engine/canvas.h"

namespace flow::cli {

// Opens the drawing file `path` into `canvas`; answers "" or why not. The canvas reads ""
// or a layout name as a layout rather than a file, so such a path is made relative ("./…"):
// an argument always names a file.
inline std::string open_drawing_file(engine::Canvas& canvas, std::string path) {
  if (path.empty() || path == "d_flow_design_draw") path = "./" + path;
  return canvas.SetDataObject(path);
}

}  // namespace flow::cli
