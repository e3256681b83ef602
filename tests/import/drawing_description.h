#pragma once
// A drawing told as a reader of its flow data sees it: each block by the button that places
// its kind and the text it shows, and each connector from block to block by those texts; so
// that a test says what a drawing must hold in the user's terms.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/flow_model.h"
#include "core/kinds.h"
#include "engine/canvas.h"
#include "engine/rowset.h"
#include "flowdata/extraction.h"
#include "flowdata/flow_levels.h"

namespace flow::testing {

struct DrawingDescription {
  std::vector<std::string> blocks;  // "转填任务 审批"
  std::vector<std::string> flows;   // "申请 → 审批", once per pair
  // In any order.
  bool operator==(const DrawingDescription& other) const {
    const auto sorted = [](std::vector<std::string> v) {
      std::sort(v.begin(), v.end());
      return v;
    };
    return sorted(blocks) == sorted(other.blocks) && sorted(flows) == sorted(other.flows);
  }
};

inline void PrintTo(const DrawingDescription& d, std::ostream* os) {
  *os << "blocks:";
  for (const std::string& b : d.blocks) *os << " [" << b << "]";
  *os << " flows:";
  for (const std::string& f : d.flows) *os << " [" << f << "]";
}

// The flow-data table of `canvas`, complete; null (after a failure) when it is not.
inline std::unique_ptr<engine::RowSet> flow_table(engine::Canvas& canvas) {
  const FlowModel model(canvas);
  std::unique_ptr<engine::RowSet> rows;
  EXPECT_EQ(flow_data_store(model, rows, kDefaultMaxFlowLevels), FlowDataResult::Complete);
  return rows;
}

// Line breaks shown as "/", so that a name reads on one line of a test.
inline std::string one_line(std::string text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    out += text[i] == '\n' || text[i] == '\r' ? '/' : text[i];
  }
  return out;
}

inline DrawingDescription describe_drawing(engine::Canvas& canvas) {
  DrawingDescription d;
  const std::unique_ptr<engine::RowSet> rows = flow_table(canvas);
  if (!rows) return d;
  const auto text_of = [&](const std::string& name) {
    const long row = rows->Find("obj_name='" + name + "'", 1, rows->RowCount());
    return row > 0 ? one_line(rows->GetItemString(row, "obj_text").value_or("")) : "?" + name;
  };
  for (long row = 1; row <= rows->RowCount(); ++row) {
    const std::string name = rows->GetItemString(row, "obj_name").value_or("");
    const Kind* kind = kind_of_name(name);
    d.blocks.push_back(std::string(kind ? kind->button_caption : "?") + " " + text_of(name));
    std::string next = rows->GetItemString(row, "obj_nextobj").value_or("");
    for (std::size_t at = 1; at < next.size();) {
      const std::size_t comma = next.find(',', at);
      if (comma == std::string::npos) break;
      d.flows.push_back(text_of(name) + " → " + text_of(next.substr(at, comma - at)));
      at = comma + 1;
    }
  }
  std::sort(d.blocks.begin(), d.blocks.end());
  std::sort(d.flows.begin(), d.flows.end());
  return d;
}

}  // namespace flow::testing
