#pragma once
// Looking up a block's row in the flow-data table by its name.

#include <string>

#include "engine/rowset.h"

namespace flow {

// The row whose obj_name is `name` ("obj_name='<name>'" over all rows), 0 when there is none.
// Quotes and tildes in the name are escaped so that they cannot end the value early.
inline long find_flow_row(const engine::RowSet& rows, const std::string& name) {
  std::string expression = "obj_name='";
  for (char c : name) {
    if (c == '\'' || c == '~') expression += '~';
    expression += c;
  }
  expression += '\'';
  const long row = rows.Find(expression, 1, rows.RowCount());
  return row > 0 ? row : 0;
}

// A name or level list read from the table; null and "" both count as the empty list ",".
inline std::string list_or_comma(const engine::RowSet& rows, long row, const char* column) {
  auto value = rows.GetItemString(row, column);
  if (!value || value->empty()) return ",";
  return std::move(*value);
}

}  // namespace flow
