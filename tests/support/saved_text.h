#pragma once
// The drawing as the canvas writes it to a file: what tests compare when a change must be
// taken back or made again exactly; and drawing files for a test to open.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/canvas.h"
#include "tests/support/stop_test.h"

namespace flow::testing {

// Saves `canvas` to `file` (overwriting it) and answers the text written.
inline std::string saved_text(const engine::Canvas& canvas, const std::filesystem::path& file) {
  EXPECT_EQ(canvas.SaveAs(file.string()), "");
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Writes the drawing of `commands` (on the drawing layout with its data row) as the file
// `path`; a refused command or a failed save stops the test.
inline void write_drawing(const std::string& path, const std::string& commands) {
  engine::Canvas canvas;
  canvas.SetDataObject("d_flow_design_draw");
  canvas.InsertRow(0);
  require_accepted(canvas.Modify(commands), commands);
  require(canvas.SaveAs(path).empty(), "the drawing " + path + " was not saved");
}

}  // namespace flow::testing
