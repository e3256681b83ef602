// Raising the objects of a type in creation order, against what it stands for: bringing the
// named objects and each object of the type to the front one at a time. Two canvases get the
// same random edits (creations, destructions, restacks, raises, a drawing saved and opened);
// after each, their stacking orders must be the same. A raise after a raise moves only what
// came over the run since, which the count of restacks heard shows.

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "engine/canvas.h"
#include "tests/engine/canvas_fixture.h"
#include "tests/support/test_folder.h"

namespace {

using engine::Canvas;
using engine::ObjectType;

std::vector<std::string> StackNames(const Canvas& canvas) {
  std::vector<std::string> names;
  for (const engine::Object* object : canvas.StackingOrder()) names.push_back(object->name);
  return names;
}

// The raise as separate bring-to-front calls.
void RaiseOneByOne(Canvas& canvas, const std::vector<std::string>& before,
                   const std::vector<std::string>& after) {
  for (const std::string& name : before) canvas.SetPosition(name, "", true);
  std::vector<std::string> texts;
  for (const engine::Object* object : canvas.CreationOrder())
    if (object->type == ObjectType::Text &&
        std::find(after.begin(), after.end(), object->name) == after.end())
      texts.push_back(object->name);
  for (const std::string& name : texts) canvas.SetPosition(name, "", true);
  for (const std::string& name : after) canvas.SetPosition(name, "", true);
}

void Raise(Canvas& canvas, const std::vector<std::string>& before,
           const std::vector<std::string>& after) {
  const std::vector<std::string_view> lower(before.begin(), before.end());
  const std::vector<std::string_view> upper(after.begin(), after.end());
  canvas.RaiseInCreationOrder(ObjectType::Text, lower, upper);
}

class RaiseInCreationOrder : public ::testing::Test {
 protected:
  void SetUp() override {
    for (Canvas* canvas : {&raised, &plain}) {
      ASSERT_EQ(canvas->SetDataObject("d_flow_design_draw"), "");
      canvas->InsertRow(0);
    }
  }

  int Uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }
  std::string AnyName() {
    if (names.empty() || Uniform(0, 9) == 0) return "missing_" + std::to_string(Uniform(0, 3));
    return names[static_cast<std::size_t>(Uniform(0, static_cast<int>(names.size()) - 1))];
  }
  bool IsText(const std::string& name) const {
    const engine::Object* object = plain.Find(name);
    return object && object->type == ObjectType::Text;
  }

  void Both(const std::string& command) {
    ASSERT_EQ(raised.Modify(command), plain.Modify(command)) << command;
  }
  void Create() {
    const std::string name = "o" + std::to_string(next++);
    const char* types[] = {"text", "rectangle", "line", "ellipse", "text"};
    Both(std::string("create ") + types[Uniform(0, 4)] + "(name=" + name + ")");
    names.push_back(name);
  }

  // One edit, the same on both canvases; a raise is a raise on one and the calls it stands
  // for on the other.
  void EditBoth() {
    switch (Uniform(0, 9)) {
      case 0:
      case 1: Create(); break;
      case 2:
        if (!names.empty()) {
          const std::string name = AnyName();
          Both("destroy " + name);
          std::erase(names, name);
        }
        break;
      case 3:
      case 4: {
        const std::string name = AnyName();
        const bool front = Uniform(0, 3) != 0;
        ASSERT_EQ(raised.SetPosition(name, "", front), plain.SetPosition(name, "", front));
        break;
      }
      default: {
        // As the connector redraw gives it: other objects than texts before, a few of any
        // kind after; now and then a text before or a name twice.
        std::vector<std::string> before, after;
        for (int i = Uniform(0, 6); i > 0; --i) {
          const std::string name = AnyName();
          if (!IsText(name) || Uniform(0, 20) == 0) before.push_back(name);
        }
        for (int i = Uniform(0, 3); i > 0; --i) after.push_back(AnyName());
        Raise(raised, before, after);
        RaiseOneByOne(plain, before, after);
      }
    }
  }

  Canvas raised, plain;
  std::mt19937 random{77};
  std::vector<std::string> names;
  int next = 1;
};

TEST_F(RaiseInCreationOrder, GivesTheOrderOfTheCallsItStandsFor) {
  for (int i = 0; i < 300; ++i) Create();
  for (int step = 0; step < 4000; ++step) {
    EditBoth();
    if (HasFatalFailure()) return;
    ASSERT_EQ(StackNames(raised), StackNames(plain)) << "after step " << step;
  }
}

TEST_F(RaiseInCreationOrder, HoldsAcrossAnOpenedDrawing) {
  for (int i = 0; i < 200; ++i) Create();
  for (int step = 0; step < 300; ++step) {
    EditBoth();
    if (HasFatalFailure()) return;
  }
  const flow::testing::TestFolder folder("raise_test");
  const std::string path = folder.file("drawing.psr");
  ASSERT_EQ(raised.SaveAs(path), "");
  ASSERT_EQ(raised.SetDataObject(path), "");
  ASSERT_EQ(plain.SetDataObject(path), "");
  for (int step = 0; step < 500; ++step) {
    EditBoth();
    if (HasFatalFailure()) return;
    ASSERT_EQ(StackNames(raised), StackNames(plain)) << "after step " << step;
  }
}

// The connector redraw after a drag, again and again: its segments below the texts, the moved
// caption and the joined captions on top. After the first, a raise moves a handful of objects.
TEST_F(RaiseInCreationOrder, AgainMovesOnlyWhatCameOverTheRun) {
  for (int i = 0; i < 400; ++i) Create();
  int restacks = 0;
  const int id = raised.SubscribeChanges([&](const engine::Change& change) {
    restacks += change.kind == engine::Change::Kind::Restacked;
  });
  std::vector<std::string> segments, captions;
  for (const std::string& name : names) (IsText(name) ? captions : segments).push_back(name);
  ASSERT_GT(captions.size(), 100u);
  const std::vector<std::string> before{segments[3], segments[4]};
  const std::vector<std::string> after{captions[10], captions[20]};
  Raise(raised, before, after);
  RaiseOneByOne(plain, before, after);
  EXPECT_GT(restacks, static_cast<int>(captions.size()) - 3) << "the first raise walks them all";
  for (int round = 0; round < 20; ++round) {
    // What a click and its release do between two raises: the moved caption to the front, and
    // on top again after the raise. Every other round it is the first caption created, the
    // lowest of the raised texts.
    const std::string& moved = captions[round % 2 ? 0 : 15];
    ASSERT_EQ(raised.SetPosition(moved, "", true), plain.SetPosition(moved, "", true));
    std::vector<std::string> on_top = after;
    on_top.push_back(moved);
    restacks = 0;
    Raise(raised, before, on_top);
    RaiseOneByOne(plain, before, on_top);
    EXPECT_LE(restacks, 8) << "round " << round << ", " << moved;
    ASSERT_EQ(StackNames(raised), StackNames(plain)) << "round " << round;
  }
  raised.Unsubscribe(id);
}

}  // namespace
