#pragma once
// A folder of the test's own for the drawing files flowtool is run on, and the drawing most
// command tests start from: two named blocks joined by a connector, saved by the engine.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "engine/canvas.h"
#include "tests/flowdata/drawing_builder.h"
#include "tests/support/test_folder.h"

namespace flowtool_run {

class DrawingFolderTest : public ::testing::Test {
 protected:
  explicit DrawingFolderTest(const std::string& prefix) : folder_(prefix), dir_(folder_.path()) {}

  std::string path(const std::string& name) const { return (dir_ / name).string(); }

  // The drawing file `name`: oval_1 “申请” joined to r_1 “审批” by connector 1, with what
  // `add` puts into it.
  std::string drawing(const std::string& name,
                      const std::function<void(flow::testing::DrawingBuilder&)>& add) {
    engine::Canvas canvas;
    EXPECT_EQ(canvas.SetDataObject("d_flow_design_draw"), "");
    canvas.InsertRow(0);
    flow::testing::DrawingBuilder draw(canvas);
    draw.shape("oval_1", "申请");
    draw.shape("r_1", "审批");
    draw.connector(1, "oval_1", "r_1");
    add(draw);
    EXPECT_EQ(draw.error(), "");
    EXPECT_EQ(canvas.SaveAs(path(name)), "");
    return path(name);
  }

  flow::testing::TestFolder folder_;
  std::filesystem::path dir_;
};

}  // namespace flowtool_run
