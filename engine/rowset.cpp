#include "engine/rowset.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "engine/escapes.h"
#include "engine/value_index.h"
#include "engine/words.h"

namespace engine {
namespace {

// The layouts a row set can take: a name and its columns. New rows take each column's
// initial value (null where none is given).
struct Layout {
  std::string_view name;
  std::vector<Column> columns;
};

const std::vector<Layout>& Layouts() {
  static const std::vector<Layout> all = {
      {"d_flow_design_flowdata",
       {
           {"obj_name", "对象名", false, std::nullopt},
           {"obj_text", "显示文本", false, std::nullopt},
           {"obj_tag", "TAG值", false, std::nullopt},
           {"obj_preobj", "上级对象", false, std::nullopt},
           {"obj_nextobj", "下级对象", false, std::nullopt},
           {"flow_level", "流程级别", false, std::nullopt},
           {"flow_prop", "属性", true, std::nullopt},
           {"chk", "Chk", true, "0"},
           {"obj_lane", "泳道", false, std::nullopt},
       }},
      // The flows of a drawing: one row per connector, with the condition it carries.
      {"d_flow_design_flows",
       {
           {"connector", "流向", false, std::nullopt},
           {"from", "起点", false, std::nullopt},
           {"to", "终点", false, std::nullopt},
           {"label", "条件", false, std::nullopt},
       }},
  };
  return all;
}

// A whole number written in decimal with an optional sign and surrounding blanks.
std::optional<long> ParseWhole(std::string_view text) {
  text = TrimBlanks(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  long value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// One cell: null, or a text (text columns) or a number (numeric columns).
struct Cell {
  bool null = true;
  long number = 0;
  std::string text;
};

// The key under which a non-null cell is indexed: its text, or the decimal text of its number.
std::string KeyOf(const Cell& cell, bool numeric) {
  return numeric ? std::to_string(cell.number) : cell.text;
}

struct SortKey {
  std::size_t column = 0;  // 0-based
  bool descending = false;
};

}  // namespace

struct RowSet::Impl {
  std::string dataObject;
  std::vector<Column> columns;
  std::vector<std::vector<Cell>> rows;

  // Per column, built on the first Find over it and kept up to date from then on:
  // value -> the row numbers holding it, ascending. Null cells are not indexed.
  using Index = ValueIndex;
  mutable std::vector<std::optional<Index>> indexes;

  std::vector<SortKey> sortKeys;
  std::vector<std::pair<int, Listener>> listeners;
  int nextListenerId = 1;

  void Notify() {
    if (listeners.empty()) return;
    // A copy, so that a listener may subscribe or unsubscribe while being called.
    auto current = listeners;
    for (auto& [id, listener] : current)
      if (listener) listener();
  }

  long RowCount() const { return static_cast<long>(rows.size()); }
  bool ValidRow(long row) const { return row >= 1 && row <= RowCount(); }

  int ColumnIndex(std::string_view name) const {
    for (std::size_t i = 0; i < columns.size(); ++i)
      if (columns[i].name == name) return static_cast<int>(i) + 1;
    return 0;
  }

  void DropIndexes() {
    indexes.assign(columns.size(), std::nullopt);
  }

  Index& BuildIndex(std::size_t column) const {
    auto& slot = indexes[column];
    if (!slot) {
      slot.emplace();
      slot->Reserve(rows.size());
      const bool numeric = columns[column].numeric;
      for (long row = 1; row <= RowCount(); ++row) {
        const Cell& cell = rows[row - 1][column];
        if (!cell.null) slot->Add(KeyOf(cell, numeric), row);  // rows ascend
      }
    }
    return *slot;
  }

  void Unindex(std::size_t column, long row, const Cell& cell) {
    auto& slot = indexes[column];
    if (!slot || cell.null) return;
    slot->Remove(KeyOf(cell, columns[column].numeric), row);
    // Built again on the next search, from the values the rows hold then.
    if (slot->MostlyStale()) slot.reset();
  }

  void Reindex(std::size_t column, long row, const Cell& cell) {
    auto& slot = indexes[column];
    if (!slot || cell.null) return;
    slot->Add(KeyOf(cell, columns[column].numeric), row);
  }

  std::vector<Cell> NewRow() const {
    std::vector<Cell> row(columns.size());
    for (std::size_t i = 0; i < columns.size(); ++i) {
      const auto& initial = columns[i].initial;
      if (!initial) continue;
      row[i].null = false;
      if (columns[i].numeric) {
        row[i].number = ParseWhole(*initial).value_or(0);
      } else {
        row[i].text = *initial;
      }
    }
    return row;
  }

  int Store(long row, std::size_t column, Cell value) {
    Cell& cell = rows[row - 1][column];
    Unindex(column, row, cell);
    cell = std::move(value);
    Reindex(column, row, cell);
    Notify();
    return 1;
  }
};

RowSet::RowSet() : impl_(std::make_unique<Impl>()) {}
RowSet::~RowSet() = default;

std::string RowSet::SetDataObject(std::string_view layout) {
  for (const Layout& known : Layouts()) {
    if (known.name != layout) continue;
    impl_->dataObject = std::string(layout);
    impl_->columns = known.columns;
    impl_->rows.clear();
    impl_->sortKeys.clear();
    impl_->DropIndexes();
    impl_->Notify();
    return {};
  }
  return "unknown layout '" + std::string(layout) + "'";
}

const std::string& RowSet::DataObject() const { return impl_->dataObject; }
const std::vector<Column>& RowSet::Columns() const { return impl_->columns; }
int RowSet::ColumnIndex(std::string_view name) const { return impl_->ColumnIndex(name); }
long RowSet::RowCount() const { return impl_->RowCount(); }

long RowSet::InsertRow(long row) {
  if (impl_->columns.empty()) return -1;  // no layout, no columns to hold a row
  const long count = impl_->RowCount();
  if (row < 0 || row > count + 1) return -1;
  if (row == 0 || row == count + 1) {
    impl_->rows.push_back(impl_->NewRow());
    const long added = count + 1;
    for (std::size_t c = 0; c < impl_->columns.size(); ++c)
      impl_->Reindex(c, added, impl_->rows.back()[c]);
    impl_->Notify();
    return added;
  }
  // A row in the middle renumbers every row after it: the indexes are rebuilt on demand.
  impl_->rows.insert(impl_->rows.begin() + (row - 1), impl_->NewRow());
  impl_->DropIndexes();
  impl_->Notify();
  return row;
}

void RowSet::Reset() {
  impl_->rows.clear();
  impl_->DropIndexes();
  impl_->Notify();
}

std::optional<std::string> RowSet::GetItemString(long row, std::string_view column) const {
  const int c = impl_->ColumnIndex(column);
  if (c == 0 || !impl_->ValidRow(row)) return std::nullopt;
  const Cell& cell = impl_->rows[row - 1][c - 1];
  if (cell.null) return std::nullopt;
  return impl_->columns[c - 1].numeric ? std::to_string(cell.number) : cell.text;
}

std::optional<long> RowSet::GetItemNumber(long row, std::string_view column) const {
  const int c = impl_->ColumnIndex(column);
  if (c == 0 || !impl_->ValidRow(row)) return std::nullopt;
  const Cell& cell = impl_->rows[row - 1][c - 1];
  if (cell.null) return std::nullopt;
  if (impl_->columns[c - 1].numeric) return cell.number;
  return ParseWhole(cell.text);
}

int RowSet::SetItem(long row, std::string_view column, std::optional<std::string> value) {
  const int c = impl_->ColumnIndex(column);
  if (c == 0 || !impl_->ValidRow(row)) return -1;
  Cell cell;
  if (value) {
    cell.null = false;
    if (impl_->columns[c - 1].numeric) {
      auto number = ParseWhole(*value);
      if (!number) return -1;
      cell.number = *number;
    } else {
      cell.text = std::move(*value);
    }
  }
  return impl_->Store(row, c - 1, std::move(cell));
}

int RowSet::SetItem(long row, std::string_view column, long value) {
  const int c = impl_->ColumnIndex(column);
  if (c == 0 || !impl_->ValidRow(row)) return -1;
  Cell cell;
  cell.null = false;
  if (impl_->columns[c - 1].numeric) {
    cell.number = value;
  } else {
    cell.text = std::to_string(value);
  }
  return impl_->Store(row, c - 1, std::move(cell));
}

int RowSet::AppendToItem(long row, std::string_view column, std::string_view text) {
  const int c = impl_->ColumnIndex(column);
  if (c == 0 || !impl_->ValidRow(row) || impl_->columns[c - 1].numeric) return -1;
  Cell& cell = impl_->rows[row - 1][c - 1];
  // Only an index built by a search over this column needs to hear of the change.
  const bool indexed = impl_->indexes[c - 1].has_value();
  if (indexed) impl_->Unindex(c - 1, row, cell);
  cell.null = false;
  cell.text.append(text);
  if (indexed) impl_->Reindex(c - 1, row, cell);
  impl_->Notify();
  return 1;
}

bool RowSet::IsItemEmpty(long row, std::string_view column) const {
  const int c = impl_->ColumnIndex(column);
  if (c == 0 || !impl_->ValidRow(row)) return true;
  const Cell& cell = impl_->rows[row - 1][c - 1];
  return cell.null || (!impl_->columns[c - 1].numeric && cell.text.empty());
}

int RowSet::TakeRows(RowSet& source) {
  if (&source == this) return 1;
  const auto& mine = impl_->columns;
  const auto& theirs = source.impl_->columns;
  const bool same = mine.size() == theirs.size() &&
                    std::equal(mine.begin(), mine.end(), theirs.begin(),
                               [](const Column& a, const Column& b) { return a.name == b.name; });
  if (!same || mine.empty()) return -1;
  impl_->rows = std::move(source.impl_->rows);
  source.impl_->rows.clear();
  impl_->DropIndexes();
  source.impl_->DropIndexes();
  source.impl_->Notify();
  impl_->Notify();
  return 1;
}

namespace {

// Reads "col='value'", "col=\"value\"" or "col=number". Quoted values take the escapes of
// the command grammar (~' ~" ~~ ~r ~n ~t).
bool ParseEquality(std::string_view expression, std::string& column, std::string& value,
                   bool& quoted) {
  expression = TrimBlanks(expression);
  const auto eq = expression.find('=');
  if (eq == std::string_view::npos) return false;
  column = std::string(TrimBlanks(expression.substr(0, eq)));
  if (column.empty()) return false;
  std::string_view rest = TrimBlanks(expression.substr(eq + 1));
  if (rest.empty()) return false;
  value.clear();
  const char quote = rest.front();
  quoted = quote == '\'' || quote == '"';
  if (!quoted) {
    if (!ParseWhole(rest)) return false;
    value = std::string(rest);
    return true;
  }
  bool escaped;
  const std::size_t close = QuoteEndAt(rest, 0, escaped);
  if (close != rest.size() - 1) return false;  // the closing quote ends the expression
  DecodeEscapes(rest.substr(1, close - 1), value);
  return true;
}

}  // namespace

long RowSet::Find(std::string_view expression, long start, long end) const {
  std::string columnName, value;
  bool quoted = false;
  if (!ParseEquality(expression, columnName, value, quoted)) return -1;
  const int c = impl_->ColumnIndex(columnName);
  if (c == 0) return -1;
  const bool numeric = impl_->columns[c - 1].numeric;
  if (numeric) {
    // A number compares by value, whichever way it is written ('07' finds 7).
    auto number = ParseWhole(value);
    if (!number) return quoted ? 0 : -1;
    value = std::to_string(*number);
  } else if (!quoted) {
    return -1;  // a text column is compared with a quoted text
  }

  // A start after the end searches backward, from start down to end.
  const bool backward = start > end;
  const long low = std::max(backward ? end : start, 1L);
  const long high = std::min(backward ? start : end, impl_->RowCount());
  if (low > high) return 0;

  const std::span<const long> rows = impl_->BuildIndex(c - 1).RowsOf(value);
  if (rows.empty()) return 0;
  if (!backward) {
    auto at = std::lower_bound(rows.begin(), rows.end(), low);
    return at != rows.end() && *at <= high ? *at : 0;
  }
  // Searching backward answers the last match at or before `start`.
  auto at = std::upper_bound(rows.begin(), rows.end(), high);
  if (at == rows.begin()) return 0;
  --at;
  return *at >= low ? *at : 0;
}

long RowSet::FindText(std::string_view column, std::string_view text) const {
  const int c = impl_->ColumnIndex(column);
  if (c == 0 || impl_->columns[c - 1].numeric) return -1;
  const std::span<const long> rows = impl_->BuildIndex(c - 1).RowsOf(text);
  return rows.empty() ? 0 : rows.front();
}

int RowSet::SetSort(std::string_view criteria) {
  std::vector<SortKey> keys;
  criteria = TrimBlanks(criteria);
  while (!criteria.empty()) {
    const auto comma = criteria.find(',');
    std::string_view item = TrimBlanks(criteria.substr(0, comma));
    criteria = comma == std::string_view::npos ? std::string_view{} : criteria.substr(comma + 1);
    if (item.empty() || (comma != std::string_view::npos && TrimBlanks(criteria).empty())) return -1;
    std::string_view name = item;
    bool descending = false;
    const auto blank = item.find_first_of(" \t");
    if (blank != std::string_view::npos) {
      name = item.substr(0, blank);
      std::string_view order = TrimBlanks(item.substr(blank));
      if (SameWord(order, "d")) {
        descending = true;
      } else if (!SameWord(order, "a")) {
        return -1;
      }
    }
    int c = 0;
    if (name.size() > 1 && name.front() == '#') {
      auto number = ParseWhole(name.substr(1));
      if (number && *number >= 1 && *number <= static_cast<long>(impl_->columns.size()))
        c = static_cast<int>(*number);
    } else {
      c = impl_->ColumnIndex(name);
    }
    if (c == 0) return -1;
    keys.push_back({static_cast<std::size_t>(c - 1), descending});
  }
  impl_->sortKeys = std::move(keys);
  return 1;
}

int RowSet::Sort() {
  if (impl_->columns.empty()) return -1;
  if (impl_->sortKeys.empty()) return 1;
  const auto& keys = impl_->sortKeys;
  const auto& columns = impl_->columns;
  // Nulls sort before every value in ascending order (after them in descending order);
  // texts compare byte by byte, numbers by value. Equal rows keep their order.
  auto compare = [&](const Cell& a, const Cell& b, bool numeric) {
    if (a.null || b.null) return a.null == b.null ? 0 : (a.null ? -1 : 1);
    if (numeric) return a.number < b.number ? -1 : (a.number > b.number ? 1 : 0);
    int r = a.text.compare(b.text);
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
  };
  std::stable_sort(impl_->rows.begin(), impl_->rows.end(),
                   [&](const std::vector<Cell>& a, const std::vector<Cell>& b) {
                     for (const SortKey& key : keys) {
                       int r = compare(a[key.column], b[key.column], columns[key.column].numeric);
                       if (r != 0) return key.descending ? r > 0 : r < 0;
                     }
                     return false;
                   });
  impl_->DropIndexes();
  impl_->Notify();
  return 1;
}

int RowSet::AcceptText() {
  // Rows are edited only through SetItem, which stores at once: nothing is pending.
  return impl_->columns.empty() ? -1 : 1;
}

int RowSet::Subscribe(Listener listener) {
  const int id = impl_->nextListenerId++;
  impl_->listeners.emplace_back(id, std::move(listener));
  return id;
}

void RowSet::Unsubscribe(int id) {
  auto& listeners = impl_->listeners;
  for (auto it = listeners.begin(); it != listeners.end(); ++it) {
    if (it->first == id) {
      listeners.erase(it);
      return;
    }
  }
}

}  // namespace engine
