// Row sets: the flow-data layout, items with null, indexed find, stable sort, notifications.
#include "engine/rowset.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

using engine::RowSet;

class FlowDataRows : public ::testing::Test {
 protected:
  FlowDataRows() { EXPECT_EQ(rows.SetDataObject("d_flow_design_flowdata"), ""); }

  // Appends a row with obj_name = name and answers its number.
  long add(const std::string& name) {
    const long row = rows.InsertRow(0);
    EXPECT_EQ(rows.SetItem(row, "obj_name", name), 1);
    return row;
  }
  std::vector<std::string> names() {
    std::vector<std::string> out;
    for (long r = 1; r <= rows.RowCount(); ++r)
      out.push_back(rows.GetItemString(r, "obj_name").value_or("<null>"));
    return out;
  }

  RowSet rows;
};

TEST_F(FlowDataRows, LayoutHasTheFlowDataColumnsHeadersAndKinds) {
  struct Expected {
    const char* name;
    const char* header;
    bool numeric;
  };
  const Expected expected[] = {
      {"obj_name", "对象名", false},     {"obj_text", "显示文本", false},
      {"obj_tag", "TAG值", false},       {"obj_preobj", "上级对象", false},
      {"obj_nextobj", "下级对象", false}, {"flow_level", "流程级别", false},
      {"flow_prop", "属性", true},       {"chk", "Chk", true},
      {"obj_lane", "泳道", false},
  };
  ASSERT_EQ(rows.Columns().size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_EQ(rows.Columns()[i].name, expected[i].name);
    EXPECT_EQ(rows.Columns()[i].header, expected[i].header);
    EXPECT_EQ(rows.Columns()[i].numeric, expected[i].numeric) << expected[i].name;
    EXPECT_EQ(rows.ColumnIndex(expected[i].name), static_cast<int>(i) + 1);
  }
  EXPECT_EQ(rows.DataObject(), "d_flow_design_flowdata");
  EXPECT_EQ(rows.ColumnIndex("nope"), 0);
}

TEST_F(FlowDataRows, UnknownLayoutIsRefusedAndKeepsTheRows) {
  add("a");
  EXPECT_NE(rows.SetDataObject("d_no_such_layout"), "");
  EXPECT_EQ(rows.RowCount(), 1);
  EXPECT_EQ(rows.DataObject(), "d_flow_design_flowdata");
  // Setting the layout again empties the rows.
  EXPECT_EQ(rows.SetDataObject("d_flow_design_flowdata"), "");
  EXPECT_EQ(rows.RowCount(), 0);
}

TEST(RowSetWithoutLayout, HoldsNoRows) {
  RowSet rows;
  EXPECT_EQ(rows.InsertRow(0), -1);
  EXPECT_EQ(rows.RowCount(), 0);
  EXPECT_EQ(rows.Find("obj_name='a'", 1, 0), -1);
}

TEST_F(FlowDataRows, NewRowsAreNullExceptChkWhichIsZero) {
  const long row = rows.InsertRow(0);
  ASSERT_EQ(row, 1);
  for (const char* column : {"obj_name", "obj_text", "obj_tag", "obj_preobj", "obj_nextobj",
                             "flow_level", "flow_prop"})
    EXPECT_FALSE(rows.GetItemString(row, column).has_value()) << column;
  EXPECT_EQ(rows.GetItemNumber(row, "chk"), 0);
}

TEST_F(FlowDataRows, NullAndEmptyTextAreDistinct) {
  const long row = add("a");
  rows.SetItem(row, "obj_text", std::string());
  EXPECT_EQ(rows.GetItemString(row, "obj_text"), std::string());
  rows.SetItem(row, "obj_text", std::nullopt);
  EXPECT_FALSE(rows.GetItemString(row, "obj_text").has_value());
  // Find for '' matches the empty text, never null.
  EXPECT_EQ(rows.Find("obj_text=''", 1, rows.RowCount()), 0);
  rows.SetItem(row, "obj_text", std::string());
  EXPECT_EQ(rows.Find("obj_text=''", 1, rows.RowCount()), row);
}

TEST_F(FlowDataRows, ItemsByColumnNameAndBadArgumentsAreRefused) {
  const long row = add("流程_1");
  EXPECT_EQ(rows.SetItem(row, "flow_prop", 2L), 1);
  EXPECT_EQ(rows.GetItemNumber(row, "flow_prop"), 2);
  EXPECT_EQ(rows.GetItemString(row, "flow_prop"), "2");
  EXPECT_EQ(rows.SetItem(row, "flow_prop", std::string("3")), 1);
  EXPECT_EQ(rows.GetItemNumber(row, "flow_prop"), 3);
  EXPECT_EQ(rows.GetItemString(row, "obj_name"), "流程_1");

  EXPECT_EQ(rows.SetItem(row, "flow_prop", std::string("x")), -1);  // not a number
  EXPECT_EQ(rows.GetItemNumber(row, "flow_prop"), 3);
  EXPECT_EQ(rows.SetItem(row, "no_column", std::string("x")), -1);
  EXPECT_EQ(rows.SetItem(0, "obj_name", std::string("x")), -1);
  EXPECT_EQ(rows.SetItem(2, "obj_name", std::string("x")), -1);
  EXPECT_FALSE(rows.GetItemString(2, "obj_name").has_value());
  EXPECT_FALSE(rows.GetItemNumber(row, "no_column").has_value());
}

TEST_F(FlowDataRows, InsertBeforeARowAndAppend) {
  add("a");
  add("c");
  EXPECT_EQ(rows.InsertRow(2), 2);
  rows.SetItem(2, "obj_name", std::string("b"));
  EXPECT_EQ(rows.InsertRow(4), 4);  // one past the end appends too
  rows.SetItem(4, "obj_name", std::string("d"));
  EXPECT_EQ(rows.InsertRow(6), -1);
  EXPECT_EQ(rows.InsertRow(-1), -1);
  EXPECT_EQ(names(), (std::vector<std::string>{"a", "b", "c", "d"}));
  // The index follows the renumbered rows.
  EXPECT_EQ(rows.Find("obj_name='c'", 1, rows.RowCount()), 3);
}

TEST_F(FlowDataRows, FindAnswersTheFirstMatchInTheRange) {
  for (const char* name : {"r_1", "r_11", "r_1", "oval_1", "r_1"}) add(name);
  struct Case {
    const char* expression;
    long start, end, expected;
  };
  const Case cases[] = {
      {"obj_name='r_1'", 1, 5, 1},
      {"obj_name='r_1'", 2, 5, 3},
      {"obj_name='r_1'", 4, 5, 5},
      {"obj_name='r_1'", 4, 4, 0},
      {"obj_name='r_11'", 1, 5, 2},
      {"obj_name='r_'", 1, 5, 0},       // whole values only
      {"obj_name='R_1'", 1, 5, 0},      // case-sensitive
      {"obj_name = 'oval_1' ", 1, 5, 4},  // blanks around
      {"obj_name=\"oval_1\"", 1, 5, 4},
      {"obj_name='r_1'", 1, 100, 1},    // end past the rows
      {"obj_name='r_1'", 5, 1, 5},      // backward from 5
      {"obj_name='r_1'", 4, 2, 3},
      {"obj_name='r_1'", 6, 9, 0},
      {"chk=0", 3, 5, 3},
      {"chk='0'", 2, 5, 2},
      {"chk=1", 1, 5, 0},
      {"obj_name=", 1, 5, -1},
      {"obj_name='r_1", 1, 5, -1},
      {"obj_name='r_1' and", 1, 5, -1},
      {"nope='r_1'", 1, 5, -1},
      {"obj_name=r_1", 1, 5, -1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(rows.Find(c.expression, c.start, c.end), c.expected)
        << c.expression << " " << c.start << ".." << c.end;
}

TEST_F(FlowDataRows, FindFollowsEditsAfterTheIndexWasBuilt) {
  add("a");
  add("b");
  ASSERT_EQ(rows.Find("obj_name='b'", 1, 2), 2);  // builds the index
  rows.SetItem(2, "obj_name", std::string("c"));
  rows.SetItem(1, "obj_name", std::string("b"));
  const long third = add("b");
  EXPECT_EQ(rows.Find("obj_name='c'", 1, 3), 2);
  EXPECT_EQ(rows.Find("obj_name='b'", 1, 3), 1);
  EXPECT_EQ(rows.Find("obj_name='b'", 2, 3), third);
  EXPECT_EQ(rows.Find("obj_name='a'", 1, 3), 0);
  rows.SetItem(1, "obj_name", std::nullopt);
  EXPECT_EQ(rows.Find("obj_name='b'", 1, 3), third);
  rows.SetItem(3, "chk", 1L);
  EXPECT_EQ(rows.Find("chk=1", 1, 3), 3);
  EXPECT_EQ(rows.Find("chk=0", 3, 3), 0);
}

// A long seeded run of appends, a few inserts in the middle, renames, clears and appended text,
// over a few values held by several rows each, values that come back after being given up and
// values used once (which pile up as given-up values until the index is built afresh), each
// edit followed by searches forward and backward over random ranges, compared with a plain
// scan of the rows.
TEST_F(FlowDataRows, FindAgreesWithAScanThroughLongSequencesOfEdits) {
  std::mt19937 random(20261224);
  auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  int fresh = 0;
  auto value = [&] {
    switch (below(3)) {
      case 0: return "v" + std::to_string(below(8));
      case 1: return "v" + std::to_string(below(400));
      default: return "once" + std::to_string(++fresh);
    }
  };
  auto scan = [&](const std::string& wanted, long start, long end) -> long {
    const bool backward = start > end;
    for (long r = start; backward ? r >= end : r <= end; r += backward ? -1 : 1) {
      if (r < 1 || r > rows.RowCount()) continue;
      if (rows.GetItemString(r, "obj_name") == wanted) return r;
    }
    return 0;
  };
  for (int step = 0; step < 3000; ++step) {
    const int what = below(40);
    switch (what < 1 ? 0 : what < 8 ? 1 : what < 11 ? 2 : what < 14 ? 3 : 4) {
      case 1: add(value()); break;
      case 0: {
        const long at = rows.RowCount() > 0 ? 1 + below(static_cast<int>(rows.RowCount())) : 0;
        const long row = rows.InsertRow(at);
        ASSERT_GT(row, 0);
        ASSERT_EQ(rows.SetItem(row, "obj_name", value()), 1);
        break;
      }
      case 2:
        if (rows.RowCount() > 0)
          rows.SetItem(1 + below(static_cast<int>(rows.RowCount())), "obj_name", std::nullopt);
        break;
      case 3:
        if (rows.RowCount() > 0)
          rows.AppendToItem(1 + below(static_cast<int>(rows.RowCount())), "obj_name", "x");
        break;
      default:
        if (rows.RowCount() > 0) {
          ASSERT_EQ(rows.SetItem(1 + below(static_cast<int>(rows.RowCount())), "obj_name", value()), 1);
        }
        break;
    }
    for (int probe = 0; probe < 3; ++probe) {
      const std::string wanted = probe == 0 && rows.RowCount() > 0
          ? rows.GetItemString(1 + below(static_cast<int>(rows.RowCount())), "obj_name").value_or("v0")
          : value();
      const long count = rows.RowCount();
      const long start = below(static_cast<int>(count) + 2), end = below(static_cast<int>(count) + 2);
      ASSERT_EQ(rows.Find("obj_name='" + wanted + "'", start, end), scan(wanted, start, end))
          << "step " << step << ": " << wanted << " " << start << ".." << end;
      ASSERT_EQ(rows.FindText("obj_name", wanted), scan(wanted, 1, count))
          << "step " << step << ": " << wanted;
    }
  }
}

TEST_F(FlowDataRows, FindTextTakesTheTextAsItIsAndOnlyInTextColumns) {
  EXPECT_EQ(rows.FindText("obj_name", "a"), 0);  // no rows yet
  add("x");
  const long quoted = add("it's ~n 'a'");
  EXPECT_EQ(rows.FindText("obj_name", "it's ~n 'a'"), quoted);
  EXPECT_EQ(rows.FindText("obj_name", "it's"), 0);
  EXPECT_EQ(rows.FindText("chk", "0"), -1);
  EXPECT_EQ(rows.FindText("nope", "x"), -1);
}

TEST_F(FlowDataRows, AppendToItemGrowsTheTextInPlaceAndFindFollowsIt) {
  const long row = add("a");
  EXPECT_TRUE(rows.IsItemEmpty(row, "flow_level"));  // null
  EXPECT_EQ(rows.AppendToItem(row, "flow_level", ",1,"), 1);
  EXPECT_FALSE(rows.IsItemEmpty(row, "flow_level"));
  ASSERT_EQ(rows.Find("flow_level=',1,'", 1, 1), row);  // builds the index
  EXPECT_EQ(rows.AppendToItem(row, "flow_level", "2,"), 1);
  EXPECT_EQ(rows.GetItemString(row, "flow_level"), ",1,2,");
  EXPECT_EQ(rows.Find("flow_level=',1,'", 1, 1), 0);
  EXPECT_EQ(rows.Find("flow_level=',1,2,'", 1, 1), row);
  rows.SetItem(row, "obj_text", std::string());
  EXPECT_TRUE(rows.IsItemEmpty(row, "obj_text"));  // the empty text
  // Numbers, unknown columns and rows are refused and change nothing.
  EXPECT_EQ(rows.AppendToItem(row, "chk", "1"), -1);
  EXPECT_EQ(rows.AppendToItem(row, "nope", "x"), -1);
  EXPECT_EQ(rows.AppendToItem(row + 1, "flow_level", "x"), -1);
  EXPECT_EQ(rows.GetItemNumber(row, "chk"), 0);
}

TEST_F(FlowDataRows, TakeRowsMovesEveryRowFromARowSetOfTheSameLayout) {
  add("old");
  RowSet source;
  source.SetDataObject("d_flow_design_flowdata");
  for (const char* name : {"x", "y"}) source.SetItem(source.InsertRow(0), "obj_name", name);
  ASSERT_EQ(rows.Find("obj_name='old'", 1, 1), 1);  // an index that must not outlive the rows
  int heard = 0;
  rows.Subscribe([&] { ++heard; });
  EXPECT_EQ(rows.TakeRows(source), 1);
  EXPECT_EQ(names(), (std::vector<std::string>{"x", "y"}));
  EXPECT_EQ(source.RowCount(), 0);
  EXPECT_EQ(rows.Find("obj_name='old'", 1, 2), 0);
  EXPECT_EQ(rows.Find("obj_name='y'", 1, 2), 2);
  EXPECT_GT(heard, 0);
  RowSet without_layout;
  EXPECT_EQ(rows.TakeRows(without_layout), -1);
  EXPECT_EQ(rows.RowCount(), 2);
}

TEST_F(FlowDataRows, FindTakesQuotesAndTildeEscapesInTheValue) {
  const long row = add("it's");
  rows.SetItem(row, "obj_text", std::string("a\tb"));
  EXPECT_EQ(rows.Find("obj_name='it~'s'", 1, 1), row);
  EXPECT_EQ(rows.Find("obj_name=\"it's\"", 1, 1), row);
  EXPECT_EQ(rows.Find("obj_text='a~tb'", 1, 1), row);
  // The escapes are those of the command grammar: upper-case letters too, and a tilde
  // before any other character stands for itself.
  EXPECT_EQ(rows.Find("obj_text='a~Tb'", 1, 1), row);
  rows.SetItem(row, "obj_tag", std::string("50~x"));
  EXPECT_EQ(rows.Find("obj_tag='50~x'", 1, 1), row);
}

TEST_F(FlowDataRows, SortIsStableAscendingWithNullsFirst) {
  struct Row {
    const char* name;
    std::optional<std::string> level;
  };
  const Row input[] = {{"a", ",3,"}, {"b", std::nullopt}, {"c", ",1,"}, {"d", ",2,2,"},
                       {"e", ",1,"}, {"f", std::string()}, {"g", std::nullopt}};
  for (const Row& r : input) rows.SetItem(add(r.name), "flow_level", r.level);
  ASSERT_EQ(rows.SetSort("flow_level A"), 1);
  ASSERT_EQ(rows.Sort(), 1);
  EXPECT_EQ(names(), (std::vector<std::string>{"b", "g", "f", "c", "e", "d", "a"}));
  // The index is rebuilt for the new row numbers.
  EXPECT_EQ(rows.Find("obj_name='a'", 1, rows.RowCount()), 7);

  ASSERT_EQ(rows.SetSort("flow_level D, obj_name A"), 1);
  rows.Sort();
  EXPECT_EQ(names(), (std::vector<std::string>{"a", "d", "c", "e", "f", "b", "g"}));
}

TEST_F(FlowDataRows, SortCriteriaAreCheckedAndNumbersCompareByValue) {
  EXPECT_EQ(rows.SetSort("nope A"), -1);
  EXPECT_EQ(rows.SetSort("flow_level X"), -1);
  EXPECT_EQ(rows.SetSort("flow_level A,"), -1);
  for (long prop : {9L, 10L, 2L}) rows.SetItem(add(std::to_string(prop)), "flow_prop", prop);
  ASSERT_EQ(rows.SetSort("#7 a"), 1);
  rows.Sort();
  EXPECT_EQ(names(), (std::vector<std::string>{"2", "9", "10"}));
  EXPECT_EQ(rows.AcceptText(), 1);
}

TEST_F(FlowDataRows, ListenersHearEveryChangeUntilUnsubscribed) {
  int heard = 0;
  const int id = rows.Subscribe([&] { ++heard; });
  const long row = rows.InsertRow(0);
  rows.SetItem(row, "obj_name", std::string("a"));
  rows.SetSort("obj_name A");
  rows.Sort();
  EXPECT_EQ(heard, 3);
  rows.Unsubscribe(id);
  rows.SetItem(row, "obj_name", std::string("b"));
  rows.SetDataObject("d_flow_design_flowdata");
  EXPECT_EQ(heard, 3);
}

}  // namespace
