#pragma once
// The drawing as the canvas writes it to a file: what tests compare when a change must be
// taken back or made again exactly.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/canvas.h"

namespace flow::testing {

// Saves `canvas` to `file` (overwriting it) and answers the text written.
inline std::string saved_text(const engine::Canvas& canvas, const std::filesystem::path& file) {
  EXPECT_EQ(canvas.SaveAs(file.string()), "");
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace flow::testing
