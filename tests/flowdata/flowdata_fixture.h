#pragma once
// A designer on a real canvas with the drawing layout, a builder for drawings and a compact
// text form of the flow-data table for comparing whole tables.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/flowdata/drawing_builder.h"
#include "tests/support/designer_fixture.h"

namespace flow::testing {

class FlowDataTest : public OpenedDesigner {
 protected:
  FlowDataTest() : draw(canvas) {}

  // One row as "name pre next level prop"; null shows as "-", the empty text as "''".
  static std::string row_text(const engine::RowSet& rows, long row) {
    auto item = [&](const char* column) {
      auto value = rows.GetItemString(row, column);
      if (!value) return std::string("-");
      return value->empty() ? std::string("''") : *value;
    };
    return item("obj_name") + " " + item("obj_preobj") + " " + item("obj_nextobj") + " " +
           item("flow_level") + " " + item("flow_prop");
  }
  static std::vector<std::string> table(const engine::RowSet& rows) {
    std::vector<std::string> out;
    for (long row = 1; row <= rows.RowCount(); ++row) out.push_back(row_text(rows, row));
    return out;
  }
  // Runs the store variant and answers its table.
  std::vector<std::string> extract() {
    EXPECT_EQ(draw.error(), "");
    designer.wf_getflowdata(store);
    EXPECT_TRUE(store);
    return store ? table(*store) : std::vector<std::string>{};
  }

  DrawingBuilder draw;
  std::unique_ptr<engine::RowSet> store;
};

}  // namespace flow::testing
