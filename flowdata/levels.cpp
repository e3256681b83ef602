// Flow levels: from each start node the flow is walked forward, and every block reached
// gets the level of its arrival appended to its level list.
//
// The walk follows the recursive definition exactly, with three changes that leave every
// result the same:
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
#include <string>
#include <unordered_set>
#include <vector>

#include "app/designer.h"
#include "flowdata/name_lookup.h"

namespace flow {
namespace {

// One call of the walk: the successor list being worked through and the running level.
struct Call {
  std::vector<std::string> names;
  std::size_t next = 0;
  int level = 0;
  long entered_row = 0;  // the row whose successors these are; 0 for the outermost call
};

Call make_call(const std::string& list, int level, long row) {
  Call call;
  wf_parse(list, ",", call.names);
  call.level = level;
  call.entered_row = row;
  return call;
}

}  // namespace

void w_flow_design::wf_setflowlevel(const std::string& as_nextobject,
                                    engine::RowSet& ads_flowdata, int ai_level) {
  // Marks that the table brings with it are cleared at the end of the first call, as every
  // call clears all marks; until then they keep the walk out of their rows.
  std::vector<long> marked;
  for (long row = 1; row <= ads_flowdata.RowCount(); ++row)
    if (ads_flowdata.GetItemNumber(row, "chk") != 0L) marked.push_back(row);
  wf_walk_flowlevels(as_nextobject, ads_flowdata, ai_level, std::move(marked));
}

void w_flow_design::wf_walk_flowlevels(const std::string& as_nextobject, engine::RowSet& rows,
                                       int ai_level, std::vector<long> pending_marks) {
  std::vector<Call> stack;
  std::unordered_set<long> on_path;
  stack.push_back(make_call(as_nextobject, ai_level, 0));
  while (!stack.empty()) {
    Call& call = stack.back();
    if (call.next == call.names.size()) {
      // The call returns: every mark is 0 again.
      for (long row : pending_marks) rows.SetItem(row, "chk", 0L);
      pending_marks.clear();
      on_path.erase(call.entered_row);
      stack.pop_back();
      continue;
    }
    const std::string& name = call.names[call.next++];
    if (name.empty()) continue;  // the commas at both ends of the list
    const long row = find_flow_row(rows, name);
    if (row == 0) continue;
    if (rows.GetItemNumber(row, "chk") != 0L) continue;  // marked, or null
    if (on_path.count(row)) continue;

    // The running level is not reset between the elements of one list.
    ++call.level;
    const int level = call.level;
    rows.SetItem(row, "flow_level", list_or_comma(rows, row, "flow_level") +
                                        std::to_string(level) + ",");
    const std::string next = rows.GetItemString(row, "obj_nextobj").value_or("");
    rows.SetItem(row, "chk", 1L);
    pending_marks.push_back(row);
    on_path.insert(row);
    stack.push_back(make_call(next, level, row));  // `call` is not used after this
  }
}

}  // namespace flow
