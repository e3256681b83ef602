// The grid and the handles are view furniture: never written into a saved drawing, dropped
// from the files written before that held them, and shown on whatever drawing is on the
// canvas while the grid toggle is on.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "core/object_kinds.h"
#include "tests/support/designer_fixture.h"
#include "tests/support/test_folder.h"

namespace flow::testing {
namespace {

namespace fs = std::filesystem;

int gridLines(const engine::Canvas& canvas) {
  int n = 0;
  for (const engine::Object* object : canvas.CreationOrder())
    if (kinds::is_grid_line(object->name)) ++n;
  return n;
}

class ViewFurniture : public OpenedDesigner {
 protected:

  std::string path(const std::string& name) const { return (folder_ / name).string(); }

  void saveAs(const std::string& file) {
    ws.fileAnswers.push_back({1, file, fs::path(file).filename().string()});
    designer.ue_save();
  }
  void open(const std::string& file) {
    ws.fileAnswers.push_back({1, file, fs::path(file).filename().string()});
    designer.ue_load();
  }

  // A drawing as the designer saved it before the grid was view furniture: an ellipse with
  // its caption, a selection handle and the grid lines of a shown grid.
  std::string oldFileWithGridLines() {
    designer.wf_create_oval_block(800, 600, 500, 300, "2");
    designer.wf_create_resizeborder("oval_1");
    designer.ue_toggle_grid(1);
    const std::string file = path("old.PSR");
    // Written by the engine alone, as the designer did then: everything on the canvas.
    EXPECT_EQ(canvas.SaveAs(file), "");
    designer.ue_toggle_grid(0);
    canvas.SetDataObject("d_flow_design_draw");
    canvas.InsertRow(0);
    designer.wf_set_modified(false);  // nothing to be asked about before opening
    return file;
  }

  TestFolder folder_owner_{"flow_furniture"};
  fs::path folder_ = folder_owner_.path();
};

TEST_F(ViewFurniture, ASaveWithTheGridShownHoldsNoGridLineAndTheGridStaysShown) {
  designer.wf_create_oval_block(800, 600, 500, 300, "2");
  designer.cb_6_clicked();
  ASSERT_EQ(gridLines(canvas), 75);
  const std::string file = path("grid.PSR");
  saveAs(file);
  ASSERT_TRUE(ws.messages.empty());
  EXPECT_EQ(gridLines(canvas), 75) << "the view keeps its grid";

  engine::Canvas saved;
  ASSERT_EQ(saved.SetDataObject(file), "");
  EXPECT_EQ(gridLines(saved), 0);
  EXPECT_NE(saved.Find("oval_1_text"), nullptr);
}

TEST_F(ViewFurniture, AnOldFilesGridLinesAndHandlesAreDroppedWhenItOpens) {
  const std::string file = oldFileWithGridLines();
  ASSERT_FALSE(designer.grid_shown());
  open(file);
  ASSERT_TRUE(ws.messages.empty());
  ASSERT_NE(canvas.Find("oval_1"), nullptr);
  EXPECT_EQ(gridLines(canvas), 0) << "the grid toggle is off";
  EXPECT_EQ(canvas.Find("resize_lt"), nullptr);
  EXPECT_FALSE(designer.modified());
  // The first press of 显示网格 shows the grid, instead of hiding the file's lines.
  designer.cb_6_clicked();
  EXPECT_TRUE(designer.grid_shown());
  EXPECT_EQ(gridLines(canvas), 75);
}

TEST_F(ViewFurniture, AReplacedDrawingShowsTheGridWhileTheToggleIsOn) {
  const std::string file = oldFileWithGridLines();
  designer.cb_6_clicked();
  ASSERT_TRUE(designer.grid_shown());
  struct Case {
    const char* what;
    std::function<void()> replace;
  };
  const Case cases[] = {
      {"an opened file that holds its own grid lines", [&] { open(file); }},
      {"a new flow", [&] { designer.wf_new_flow(); }},
  };
  for (const Case& c : cases) {
    c.replace();
    EXPECT_EQ(gridLines(canvas), 75) << c.what;
    EXPECT_EQ(designer.grid_lines(), 75) << c.what;
    EXPECT_FALSE(designer.modified()) << c.what;
  }
  // One press hides the grid again.
  designer.cb_6_clicked();
  EXPECT_EQ(gridLines(canvas), 0);
}

TEST_F(ViewFurniture, AFileWithoutADataRowOpensWithOneSoItsDrawingShows) {
  const std::string file = path("by_hand.PSR");
  std::ofstream(file) << "FLOWDESIGN PSR 1\nlayout d_flow_design_draw\n"
                         "create ellipse(band=detail x=100 y=100 width=500 height=300 "
                         "name=oval_1)\n";
  open(file);
  ASSERT_TRUE(ws.messages.empty());
  EXPECT_EQ(canvas.RowCount(), 1);
  EXPECT_TRUE(canvas.BandShown("detail"));
  canvas.SetPointerPosition(350, 250);
  EXPECT_EQ(canvas.GetObjectAtPointer(), "oval_1\t1");
}

}  // namespace
}  // namespace flow::testing
