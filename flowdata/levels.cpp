// Flow levels: from each start node the flow is walked forward, and every block reached
// gets the level of its arrival appended to its level list.
//
// The walk follows the recursive definition exactly, with changes that leave every result the
// same:
// - It runs on an explicit stack instead of recursing, so a long chain of blocks cannot
//   exhaust the call stack.
// - At the end of every call all marks (chk) are cleared. A mark is set only when a row is
//   entered, so after a clear the rows that can hold a mark are exactly those entered since
//   the last clear; the walk remembers these and resets only them. Clearing the whole table
//   at the end of every call would make the walk quadratic in the number of rows.
// - A block that is already on the current path is not entered again. Clearing marks when a
//   call returns would otherwise let a loop that is entered after a branch (A -> B, B -> E,
//   B -> D, D -> B) lead the walk round the loop without end; in drawings without such a
//   loop the marks already keep the walk out of every block on the path.
// - Names, successor lists and marks do not change while the walk runs, so each row's
//   successor list is turned into row numbers once, and the marks are kept beside the table
//   (the table's own chk stays 0, which is all anyone sees once the walk is done). Each level
//   is appended in place. A level entry then costs the same however long the lists have grown,
//   and the time follows the size of the table the walk writes.
#include <charconv>
#include <string>
#include <vector>

#include "core/tokens.h"
#include "flowdata/flow_levels.h"
#include "flowdata/name_lookup.h"

namespace flow {
namespace {

// How many level entries are written between two looks at the cancel flag (and two reports).
constexpr long kEntriesPerCancelCheck = 4096;

class LevelWalk {
 public:
  LevelWalk(engine::RowSet& rows, long max_levels, WorkProgress* progress)
      : rows_(rows),
        max_levels_(max_levels),
        progress_(progress),
        successors_(rows.RowCount() + 1),
        resolved_(rows.RowCount() + 1, 0),
        marked_(rows.RowCount() + 1, 0),
        on_path_(rows.RowCount() + 1, 0) {}

  // Counts one more level entry; false when it would pass the cap.
  bool count_entry() { return ++entries_ <= max_levels_; }

  // Rows whose chk the table brought as set (null counts as set): they keep the walk out until
  // the first call returns, and are then cleared in the table too.
  void take_table_marks() {
    for (long row = 1; row <= rows_.RowCount(); ++row) {
      if (rows_.GetItemNumber(row, "chk") == 0L) continue;
      marked_[row] = 1;
      pending_.push_back(row);
      table_marks_.push_back(row);
    }
  }

  const std::vector<long>& successors_of(long row) {
    if (!resolved_[row]) {
      successors_[row] = resolve(rows_.GetItemString(row, "obj_nextobj").value_or(""));
      resolved_[row] = 1;
    }
    return successors_[row];
  }

  // The rows a successor list names, in list order; empty elements and names without a row
  // are left out, as the walk skips them.
  std::vector<long> resolve(const std::string& list) const {
    std::vector<std::string> names;
    wf_parse(list, ",", names);
    std::vector<long> found;
    for (const std::string& name : names)
      if (!name.empty())
        if (long row = find_flow_row(rows_, name)) found.push_back(row);
    return found;
  }

  // The walk from one outermost call: `first` at `level`.
  FlowDataResult walk(const std::vector<long>& first, long level) {
    std::vector<Call> stack;
    stack.push_back({&first, 0, level, 0});
    FlowDataResult result = FlowDataResult::Complete;
    while (!stack.empty() && result == FlowDataResult::Complete) {
      Call& call = stack.back();
      if (call.next == call.rows->size()) {
        clear_marks();  // the call returns: every mark is 0 again
        on_path_[call.entered_row] = 0;
        stack.pop_back();
        continue;
      }
      const long row = (*call.rows)[call.next++];
      if (marked_[row] || on_path_[row]) continue;
      // The running level is not reset between the elements of one list.
      const long entered_level = ++call.level;
      result = append_level(row, entered_level);
      if (result != FlowDataResult::Complete) break;
      marked_[row] = 1;
      pending_.push_back(row);
      on_path_[row] = 1;
      stack.push_back({&successors_of(row), 0, entered_level, row});  // `call` is stale now
    }
    if (result != FlowDataResult::Complete) clear_marks();  // a stopped walk leaves no marks
    return result;
  }

  // Appends `level` to the row's level list; null and "" count as ",".
  FlowDataResult append_level(long row, long level) {
    if (!count_entry()) return FlowDataResult::TooManyLevels;
    if (progress_ && entries_ % kEntriesPerCancelCheck == 0) {
      if (progress_->cancelled()) return FlowDataResult::Cancelled;
      // How much of the cap is used: the walk ends at the latest when the bar is full.
      progress_->report(entries_, max_levels_);
    }
    char text[24];
    char* at = text;
    if (rows_.IsItemEmpty(row, "flow_level")) *at++ = ',';
    at = std::to_chars(at, text + sizeof text - 1, level).ptr;
    *at++ = ',';
    rows_.AppendToItem(row, "flow_level", std::string_view(text, at - text));
    return FlowDataResult::Complete;
  }

 private:
  // One call of the walk: the successor rows being worked through and the running level.
  struct Call {
    const std::vector<long>* rows;
    std::size_t next;
    long level;
    long entered_row;  // the row whose successors these are; 0 for the outermost call
  };

  void clear_marks() {
    for (long row : pending_) marked_[row] = 0;
    pending_.clear();
    for (long row : table_marks_) rows_.SetItem(row, "chk", 0L);
    table_marks_.clear();
  }

  engine::RowSet& rows_;
  const long max_levels_;
  WorkProgress* const progress_;
  long entries_ = 0;
  std::vector<std::vector<long>> successors_;  // by row, once resolved
  std::vector<char> resolved_;
  std::vector<char> marked_;
  std::vector<char> on_path_;
  std::vector<long> pending_;      // rows marked since the last clear
  std::vector<long> table_marks_;  // rows whose chk the table brought
};

}  // namespace

std::string too_many_flow_levels_message(long cap) {
  return "流程分支过多：层级数超过 " + std::to_string(cap) + "，已停止解析";
}

FlowDataResult walk_flow_levels(engine::RowSet& rows, const std::string& next, long level,
                                long max_levels) {
  LevelWalk walk(rows, max_levels, nullptr);
  walk.take_table_marks();
  const std::vector<long> first = walk.resolve(next);
  return walk.walk(first, level);
}

FlowDataResult mark_flow_nodes(engine::RowSet& rows, long max_levels, WorkProgress* progress) {
  // Every row of this table was inserted with chk 0 and every walk leaves the marks at 0, so
  // the walk needs no look for stale marks.
  LevelWalk walk(rows, max_levels, progress);
  const long count = rows.RowCount();
  for (long row = 1; row <= count; ++row) {
    if (progress && progress->cancelled()) return FlowDataResult::Cancelled;
    const bool has_pre = !rows.IsItemEmpty(row, "obj_preobj");
    const bool has_next = !rows.IsItemEmpty(row, "obj_nextobj");
    if (has_pre && has_next) {
      rows.SetItem(row, "flow_prop", 2L);
    } else if (has_pre) {
      rows.SetItem(row, "flow_prop", 3L);
    } else if (!has_next) {
      rows.SetItem(row, "flow_prop", 9L);
    } else {
      rows.SetItem(row, "flow_prop", 1L);
      if (!walk.count_entry()) return FlowDataResult::TooManyLevels;
      rows.SetItem(row, "flow_level", std::string(",1,"));
      const FlowDataResult result = walk.walk(walk.successors_of(row), 1);
      if (result != FlowDataResult::Complete) return result;
    }
  }
  return FlowDataResult::Complete;
}

}  // namespace flow
