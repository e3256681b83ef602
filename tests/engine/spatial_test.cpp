// Hit tests, area walks and the painted extent, answered from the spatial index, against the
// plain answers computed from the stacking order, on drawings large enough that the index
// really picks cells, while the drawing is edited in every way that moves, hides or restacks
// objects.

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "engine/canvas.h"
#include "engine/hit_test.h"
#include "engine/object_box.h"
#include "tests/engine/canvas_fixture.h"
#include "tests/support/test_folder.h"

namespace engine {
void PrintTo(const Box& box, std::ostream* out) {
  *out << "(" << box.left << "," << box.top << ")-(" << box.right << "," << box.bottom << ")";
}
}  // namespace engine

namespace {

using engine::Box;
using engine::Canvas;
using engine::Object;

// What the index must answer, found the slow way: every object front to back.
std::string PlainObjectAt(const Canvas& canvas, int x, int y, int tolerance) {
  const auto order = canvas.StackingOrder();
  for (auto it = order.rbegin(); it != order.rend(); ++it)
    if (canvas.IsPainted(**it) && engine::HitsObject(**it, x, y, tolerance)) return (*it)->name;
  return "";
}

std::vector<std::string> PlainMeeting(const Canvas& canvas, const Box& area) {
  std::vector<std::string> names;
  for (const Object* object : canvas.StackingOrder())
    if (object->type != engine::ObjectType::Column && engine::OuterBoxOf(*object).Meets(area))
      names.push_back(object->name);
  return names;
}

bool PlainExtent(const Canvas& canvas, Box& extent) {
  bool any = false;
  for (const Object* object : canvas.StackingOrder()) {
    if (!canvas.IsPainted(*object)) continue;
    const Box box = engine::OuterBoxOf(*object);
    if (any) {
      extent.Unite(box);
    } else {
      extent = box;
      any = true;
    }
  }
  return any;
}

std::vector<std::string> IndexedMeeting(const Canvas& canvas, const Box& area,
                                        Canvas::StackOrder order) {
  std::vector<std::string> names;
  canvas.ForEachObjectMeeting(area, order, [&](const Object& object) {
    names.push_back(object.name);
    return true;
  });
  return names;
}

class SpatialDrawing : public DrawingCanvas {
 protected:
  std::mt19937 random{20261224};

  int Uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }
  std::string N(int value) { return std::to_string(value); }

  // Blocks of every size from a few units to wider than several index cells, lines short
  // and long, some at negative coordinates, some with a negative size.
  void CreateObject(int n) {
    const std::string name = "o" + N(n);
    const int x = Uniform(-20000, 200000), y = Uniform(-20000, 150000);
    const int size = std::vector<int>{10, 300, 2000, 40000}[Uniform(0, 3)];
    switch (Uniform(0, 4)) {
      case 0:
        Run("create line(name=" + name + " x1=" + N(x) + " y1=" + N(y) + " x2=" +
            N(x + Uniform(-size, size)) + " y2=" + N(y + Uniform(-size, size)) +
            " pen.width=" + N(Uniform(0, 30)) + ")");
        break;
      case 1:
        Run("create ellipse(name=" + name + " x=" + N(x) + " y=" + N(y) + " width=" +
            N(Uniform(1, size)) + " height=" + N(Uniform(1, size)) + ")");
        break;
      case 2:
        Run("create text(name=" + name + " x=" + N(x) + " y=" + N(y) + " width=" +
            N(-Uniform(1, size)) + " height=" + N(Uniform(1, size)) + " border=1)");
        break;
      default:
        Run("create rectangle(name=" + name + " x=" + N(x) + " y=" + N(y) + " width=" +
            N(Uniform(1, size)) + " height=" + N(Uniform(1, size)) + ")");
    }
    names.push_back(name);
  }

  // One edit of a random object: moved, resized, a line end dragged, a thicker pen, hidden
  // or shown, put in another band, restacked, destroyed.
  void EditSomething() {
    if (names.empty()) return;
    const std::size_t pick = static_cast<std::size_t>(Uniform(0, static_cast<int>(names.size()) - 1));
    const std::string& name = names[pick];
    const Object* object = canvas.Find(name);
    ASSERT_NE(object, nullptr);
    const bool line = object->type == engine::ObjectType::Line;
    switch (Uniform(0, 8)) {
      case 0: Run(name + (line ? ".x1=" : ".x=") + N(Uniform(-20000, 200000))); break;
      case 1: Run(name + (line ? ".y2=" : ".height=") + N(Uniform(-5000, 60000))); break;
      case 2: Run(name + ".pen.width=" + N(Uniform(0, 400))); break;
      case 3: Run(name + ".visible=" + N(Uniform(0, 1))); break;
      case 4: Run(name + ".band=" + (Uniform(0, 1) ? "header" : "detail")); break;
      case 5: ASSERT_EQ(canvas.SetPosition(name, "", Uniform(0, 1) == 1), 1); break;
      case 6: ASSERT_EQ(canvas.SetPosition(name, "footer", true), 1); break;
      case 7:
        Run("destroy " + name);
        names.erase(names.begin() + static_cast<std::ptrdiff_t>(pick));
        break;
      default: Run(name + ".x=" + N(object->x + Uniform(-600, 600))); break;
    }
  }

  // A point on or near some object, or anywhere.
  std::pair<int, int> ProbePoint() {
    if (names.empty() || Uniform(0, 4) == 0) return {Uniform(-30000, 210000), Uniform(-30000, 160000)};
    const std::string& name = names[static_cast<std::size_t>(Uniform(0, static_cast<int>(names.size()) - 1))];
    const Object* object = canvas.Find(name);
    flow::testing::require(object != nullptr, "no object " + name);
    const Box box = engine::FootprintOf(*object);
    const int x = static_cast<int>(Uniform(0, 1) ? box.left : box.right) + Uniform(-12, 12);
    const int y = static_cast<int>(Uniform(0, 1) ? box.top : box.bottom) + Uniform(-12, 12);
    return {x, y};
  }

  void ExpectAnswersMatchThePlainOnes(const char* when) {
    for (int probe = 0; probe < 300; ++probe) {
      const auto [x, y] = ProbePoint();
      const int tolerance = std::vector<int>{2, 8, 80}[Uniform(0, 2)];
      ASSERT_EQ(canvas.ObjectAt(x, y, tolerance), PlainObjectAt(canvas, x, y, tolerance))
          << when << ": at " << x << "," << y << " within " << tolerance;
    }
    for (int probe = 0; probe < 40; ++probe) {
      const auto [x, y] = ProbePoint();
      const int reach = std::vector<int>{0, 50, 3000, 100000}[Uniform(0, 3)];
      const Box area{x - reach, y - reach, x + reach + Uniform(0, reach), y + reach};
      const std::vector<std::string> plain = PlainMeeting(canvas, area);
      ASSERT_EQ(IndexedMeeting(canvas, area, Canvas::StackOrder::BackToFront), plain)
          << when << ": area around " << x << "," << y << " reaching " << reach;
      const std::vector<std::string> reversed(plain.rbegin(), plain.rend());
      ASSERT_EQ(IndexedMeeting(canvas, area, Canvas::StackOrder::FrontToBack), reversed) << when;
    }
    Box indexed, plain;
    const bool anyIndexed = canvas.PaintedExtent(indexed);
    ASSERT_EQ(anyIndexed, PlainExtent(canvas, plain)) << when;
    if (anyIndexed) {
      ASSERT_EQ(indexed, plain) << when;
    }
  }

  std::vector<std::string> names;
};

TEST_F(SpatialDrawing, AnswersFollowEveryKindOfEdit) {
  for (int n = 0; n < 3000; ++n) CreateObject(n);
  ExpectAnswersMatchThePlainOnes("after creating");
  if (HasFatalFailure()) return;
  for (int round = 0; round < 12; ++round) {
    for (int edit = 0; edit < 150; ++edit) {
      EditSomething();
      if (HasFatalFailure()) return;
    }
    for (int more = 0; more < 20; ++more) CreateObject(10000 + round * 100 + more);
    ExpectAnswersMatchThePlainOnes("after edits");
    if (HasFatalFailure()) return;
  }
}

TEST_F(SpatialDrawing, AnswersHoldForAnOpenedDrawingAndBeforeItsDataRow) {
  for (int n = 0; n < 1500; ++n) CreateObject(n);
  const flow::testing::TestFolder folder("spatial_test");
  const std::string path = folder.file("drawing.psr");
  ASSERT_EQ(canvas.SaveAs(path), "");
  ExpectAnswersMatchThePlainOnes("before the save");  // builds the index of the old drawing
  if (HasFatalFailure()) return;

  // Opened drawings come with their rows; a fresh layout has none, so its detail band and
  // with it most objects are neither painted nor hit until a row is added.
  ASSERT_EQ(canvas.SetDataObject(path), "");
  ExpectAnswersMatchThePlainOnes("opened");
  if (HasFatalFailure()) return;
  for (int edit = 0; edit < 200; ++edit) {
    EditSomething();
    if (HasFatalFailure()) return;
  }
  ExpectAnswersMatchThePlainOnes("opened and edited");
  if (HasFatalFailure()) return;

  // A fresh layout has no row yet: its detail band, where every object lives, shows only
  // once one is added.
  Canvas fresh;
  ASSERT_EQ(fresh.SetDataObject("d_flow_design_draw"), "");
  ASSERT_EQ(fresh.Modify("create rectangle(name=r x=4000 y=100 width=50 height=50)"), "");
  Box extent;
  EXPECT_FALSE(fresh.PaintedExtent(extent));
  EXPECT_EQ(fresh.ObjectAt(4020, 120), "");
  fresh.InsertRow(0);
  EXPECT_EQ(fresh.ObjectAt(4020, 120), "r");
  ASSERT_TRUE(fresh.PaintedExtent(extent));
  EXPECT_EQ(extent.right, 4050 + engine::kHairlineReach);
}

}  // namespace
