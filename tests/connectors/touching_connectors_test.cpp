// The connectors the designer redraws after a move and deletes with a block: those whose
// tags name the block, found from the model, in the order a scan of every connector's tag
// (1 to the counter) finds them.

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "core/connector_tag.h"
#include "tests/connectors/connector_canvas.h"
#include "tests/support/test_folder.h"

namespace flow::testing {
namespace {

// The connectors whose tags name `object`, as reading every connector's tag finds them.
std::vector<int> scanned(ConnectorCanvas& c, const std::string& object, int count) {
  std::vector<int> found;
  for (int i = 1; i <= count; ++i) {
    const line_tag tag = c.w->wf_parse_line_tag(c.w->wf_line_name(i, 0));
    if (tag.is_start_object == object || tag.is_end_object == object) found.push_back(i);
  }
  return found;
}

class TouchingConnectors : public ::testing::Test {
 protected:
  ConnectorCanvas c;
  std::mt19937 random{1224};
  std::vector<std::string> blocks;

  int Uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }
  const std::string& AnyBlock() { return blocks[static_cast<std::size_t>(Uniform(0, static_cast<int>(blocks.size()) - 1))]; }

  void SetUp() override {
    for (int k = 1; k <= 30; ++k) {
      blocks.push_back((k % 2 ? "oval_" : "r_") + std::to_string(k));
      c.shape(blocks.back(), k % 2 ? "ellipse" : "rectangle", 100 + (k % 6) * 700,
              100 + (k / 6) * 500, 500, 240);
    }
    // A name that only begins like another (oval_1 and oval_11), and a tag-like caption.
    blocks.push_back("oval_1_text");
  }

  // One change of the connectors: drawn anew, deleted, redrawn in another style, its tag
  // assigned by hand, a hand-made object named like a first segment, or one destroyed.
  void ChangeSomething() {
    const int count = c.w->counters().connectors();
    switch (Uniform(0, 6)) {
      case 0:
      case 1: c.connect(AnyBlock(), AnyBlock(), Uniform(0, 2)); break;
      case 2:
        if (count > 0) c.w->wf_delete_line(Uniform(1, count));
        break;
      case 3:
        if (count > 0) {
          const std::string segment = c.w->wf_line_name(Uniform(1, count), 0);
          c.canvas.Modify(segment + ".tag='" + AnyBlock() + "|" + AnyBlock() + "@" +
                          std::to_string(Uniform(0, 2)) + "'");
        }
        break;
      case 4:
        c.canvas.Modify("create text(band=detail name=line_" + std::to_string(Uniform(1, count + 3)) +
                        " tag='" + AnyBlock() + "')");
        break;
      case 5:
        c.canvas.Modify("destroy line_" + std::to_string(Uniform(1, count + 3)));
        break;
      default:
        // A tag without its separators, or with a line break inside.
        if (count > 0)
          c.canvas.Modify(c.w->wf_line_name(Uniform(1, count), 0) + ".tag='" + AnyBlock() +
                          (Uniform(0, 1) ? "~n" : "") + "'");
    }
  }
};

// The designer's own use: a moved block's connectors, and a deleted block's, are those whose
// tags name it, also for a caption that stands for its shape.
TEST_F(TouchingConnectors, RedrawAfterAMoveAndDeletionTouchExactlyTheNamedConnectors) {
  for (int change = 0; change < 150; ++change) ChangeSomething();
  const int count = c.w->counters().connectors();
  const std::vector<int> touching = scanned(c, "oval_3", count);
  ASSERT_FALSE(touching.empty()) << "the random drawing joins oval_3 to something";
  c.move("oval_3", 2500, 2600);
  c.canvas.ClearRecorded();
  c.canvas.SetRecording(true);
  c.w->selection().set_object("oval_3_text");
  c.w->redraw_lines();
  c.canvas.SetRecording(false);
  std::vector<int> redrawn;
  for (const std::string& command : c.canvas.Recorded()) {
    const int number = first_segment_number(command.substr(0, command.find('.')));
    if (number != 0 && (redrawn.empty() || redrawn.back() != number)) redrawn.push_back(number);
  }
  EXPECT_EQ(redrawn, touching) << "the same connectors, in the same order";

  c.w->selection().set_object("oval_3");
  c.w->ue_delete_object();
  for (int i : touching) EXPECT_EQ(c.canvas.Find(c.w->wf_line_name(i, 7)), nullptr) << i;
  EXPECT_TRUE(scanned(c, "oval_3", count).empty());
}

}  // namespace
}  // namespace flow::testing
