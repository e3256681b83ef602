#pragma once
// Looking up a block's row in the flow-data table by its name.

#include <string>

#include "engine/rowset.h"

namespace flow {

// The row whose obj_name is `name` ("obj_name='<name>'" over all rows), 0 when there is none.
// The name is compared as it is, so nothing in it can be read as part of an expression.
inline long find_flow_row(const engine::RowSet& rows, const std::string& name) {
  const long row = rows.FindText("obj_name", name);
  return row > 0 ? row : 0;
}

// A name or level list read from the table; null and "" both count as the empty list ",".
inline std::string list_or_comma(const engine::RowSet& rows, long row, const char* column) {
  auto value = rows.GetItemString(row, column);
  if (!value || value->empty()) return ",";
  return std::move(*value);
}

}  // namespace flow
