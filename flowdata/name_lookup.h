#pragma once
// Looking up a block's row in the flow-data table by its name.

#include <string>

#include "canvas/quoting.h"
#include "engine/rowset.h"

namespace flow {

// The row whose obj_name is `name` ("obj_name='<name>'" over all rows), 0 when there is none.
// The name is quoted with the escapes, so that nothing in it can end the value early.
inline long find_flow_row(const engine::RowSet& rows, const std::string& name) {
  const long row = rows.Find("obj_name=" + quote_value(name), 1, rows.RowCount());
  return row > 0 ? row : 0;
}

// A name or level list read from the table; null and "" both count as the empty list ",".
inline std::string list_or_comma(const engine::RowSet& rows, long row, const char* column) {
  auto value = rows.GetItemString(row, column);
  if (!value || value->empty()) return ",";
  return std::move(*value);
}

}  // namespace flow
