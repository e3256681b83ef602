// Bringing many objects to the front in one call: the stacking order is exactly the one that a
// bring-to-front of each name in turn gives, and what is already in place does not move.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "tests/engine/canvas_fixture.h"

namespace {

std::vector<std::string> Order(const engine::Canvas& canvas) {
  std::vector<std::string> names;
  for (const engine::Object* object : canvas.StackingOrder()) names.push_back(object->name);
  return names;
}

// Two canvases with the same objects in the same stacking order.
class Batch : public ::testing::Test {
 protected:
  void SetUp() override {
    for (engine::Canvas* canvas : {&one, &batch}) {
      ASSERT_EQ(canvas->SetDataObject("d_flow_design_draw"), "");
      for (int i = 0; i < kObjects; ++i)
        ASSERT_EQ(canvas->Modify("create text(name=t" + std::to_string(i) + ")"), "");
    }
  }
  void Shuffle(std::mt19937& random) {
    for (int i = 0; i < kObjects; ++i) {
      const std::string name = "t" + std::to_string(random() % kObjects);
      const bool front = random() % 2 == 0;
      one.SetPosition(name, "", front);
      batch.SetPosition(name, "", front);
    }
  }
  static constexpr int kObjects = 12;
  engine::Canvas one, batch;
};

TEST_F(Batch, GivesTheOrderOfOneCallPerName) {
  std::mt19937 random(5);
  for (int round = 0; round < 400; ++round) {
    Shuffle(random);
    std::vector<std::string> names;
    const int count = static_cast<int>(random() % (kObjects + 4));
    for (int i = 0; i < count; ++i) {
      // Repeated names, unknown names and the layout's own objects among them.
      const unsigned pick = random() % (kObjects + 3);
      names.push_back(pick < kObjects ? "t" + std::to_string(pick)
                                      : pick == kObjects ? "nosuch" : "sizing_grid");
    }
    for (const std::string& name : names) one.SetPosition(name, "", true);
    std::vector<std::string_view> views(names.begin(), names.end());
    batch.BringToFront(views);
    ASSERT_EQ(Order(batch), Order(one)) << "round " << round;
    // Bringing the same names once more changes nothing and moves nothing.
    if (std::find(names.begin(), names.end(), "sizing_grid") == names.end()) {
      EXPECT_EQ(batch.BringToFront(views), 0);
    }
    ASSERT_EQ(Order(batch), Order(one));
  }
}

TEST_F(Batch, MovesOnlyWhatIsOutOfPlace) {
  std::vector<std::string_view> all;
  std::vector<std::string> names;
  for (int i = 0; i < kObjects; ++i) names.push_back("t" + std::to_string(i));
  all.assign(names.begin(), names.end());
  batch.BringToFront(all);
  ASSERT_EQ(batch.BringToFront(all), 0);
  // t3 brought up above the rest: t0 to t3 stay, only t4 to t11 go above them again.
  batch.SetPosition("t3", "", true);
  EXPECT_EQ(batch.BringToFront(all), 8);
  const std::vector<std::string> order = Order(batch);
  EXPECT_EQ(std::vector<std::string>(order.end() - kObjects, order.end()), names);
}

}  // namespace
