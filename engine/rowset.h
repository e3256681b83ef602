#pragma once
// Row sets: in-memory tables with a named layout (the report store of the flow data).
// Rows and columns are numbered from 1; row 0 in InsertRow appends. Items may be null,
// which is distinct from the empty text.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct Column {
  std::string name;
  std::string header;  // header text shown above the column
  bool numeric = false;
  // Value of the column in a new row (text; a numeric column reads it as a whole number);
  // none: a new row holds null.
  std::optional<std::string> initial;
};

class RowSet {
 public:
  RowSet();
  ~RowSet();
  RowSet(const RowSet&) = delete;
  RowSet& operator=(const RowSet&) = delete;

  // Gives the row set a layout by name ("d_flow_design_flowdata"); removes all rows.
  // Answers "" on success, an error text for an unknown layout.
  std::string SetDataObject(std::string_view layout);
  const std::string& DataObject() const;
  const std::vector<Column>& Columns() const;
  int ColumnIndex(std::string_view name) const;  // 1-based, 0 when unknown

  long RowCount() const;
  // Inserts an empty row before `row`; 0 appends. Answers the new row's number, -1 on error.
  long InsertRow(long row);
  void Reset();  // removes all rows

  std::optional<std::string> GetItemString(long row, std::string_view column) const;
  std::optional<long> GetItemNumber(long row, std::string_view column) const;
  // Answer 1 on success, -1 for a bad row, column or (numeric column) value.
  int SetItem(long row, std::string_view column, std::optional<std::string> value);
  int SetItem(long row, std::string_view column, long value);
  // Appends `text` to a text item in place (null counts as ""), so that a list that grows by
  // one entry at a time costs time in proportion to what is appended, not to its length.
  // Answers 1, or -1 for a bad row or a numeric column.
  int AppendToItem(long row, std::string_view column, std::string_view text);
  // Whether an item is null or the empty text; -1 for a bad row or column is answered as true.
  bool IsItemEmpty(long row, std::string_view column) const;

  // Moves every row of `source`, which has the same layout, into this row set in place of its
  // own rows; `source` is left without rows. Answers 1, or -1 when the layouts differ.
  int TakeRows(RowSet& source);

  // First row in [start, end] matching `expression` ("col='value'"); 0 when none, -1 for a
  // malformed expression. Answered from an index of the column, not a scan.
  long Find(std::string_view expression, long start, long end) const;
  // First row whose text column `column` holds exactly `text`, over all rows: what Find with
  // the text quoted answers, without an expression to build and read for each look-up.
  // 0 when none, -1 for an unknown column or one of numbers.
  long FindText(std::string_view column, std::string_view text) const;

  // "flow_level A" (ascending) or "col D"; several keys separated by commas.
  int SetSort(std::string_view criteria);
  int Sort();
  int AcceptText();

  using Listener = std::function<void()>;
  int Subscribe(Listener listener);
  void Unsubscribe(int id);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
