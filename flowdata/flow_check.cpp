// The flow check: reads the drawing beside its flow-data table and lists what would make the
// table wrong or surprising.
#include "flowdata/flow_check.h"

#include <algorithm>
#include <deque>
#include <utility>
#include <string_view>
#include <unordered_set>

#include "flowdata/box_grid.h"
#include "flowdata/process_graph.h"
#include "flowdata/shown_name.h"

namespace flow {
namespace {

// A new block keeps the text "none" until the user names it.
bool is_unnamed(const FlowBlock& block) {
  const std::string name = shown_name(block);
  return name.empty() || name == "none";
}

// How a message names a block: its shown name and its canvas name, “审批”（oval_1）; a
// block without a name by its canvas name alone, set off by blanks as Chinese text sets a
// Latin word (the blanks at the ends of a message are trimmed).
std::string block_label(const FlowBlock& block) {
  if (is_unnamed(block)) return " " + block.name + " ";
  return "“" + shown_name(block) + "”（" + block.name + "）";
}

class Checker {
 public:
  explicit Checker(const FlowDrawing& drawing)
      : drawing_(drawing), touched_(drawing.blocks.size(), 0) {}

  std::vector<FlowFinding> run() {
    check_connectors();
    check_texts_in_chains();
    check_start_and_reach();
    check_several_starts();
    check_branches();
    check_unconnected();
    check_names();
    check_overlaps();
    check_lanes();
    std::vector<FlowFinding> all = std::move(errors_);
    all.insert(all.end(), std::make_move_iterator(warnings_.begin()),
               std::make_move_iterator(warnings_.end()));
    return all;
  }

 private:
  std::size_t position_of(const FlowBlock& block) const {
    return static_cast<std::size_t>(&block - drawing_.blocks.data());
  }

  void add(Severity severity, const char* code, std::vector<std::string> objects,
           std::string message) {
    auto& list = severity == Severity::Error ? errors_ : warnings_;
    list.push_back({severity, code, std::move(objects), std::string(trimmed(message))});
  }

  void check_connectors() {
    for (const FlowConnector& connector : drawing_.connectors) {
      const FlowBlock* start = drawing_.block_at(connector.start_block);
      const FlowBlock* end = drawing_.block_at(connector.end_block);
      if (start) touched_[position_of(*start)] = 1;
      if (end) touched_[position_of(*end)] = 1;
      if (!start) report_missing(connector, connector.start, "起点");
      if (!end) report_missing(connector, connector.end, "终点");
      if (start && start == end) {
        add(Severity::Error, check_code::kSelfLoop, {connector.name, start->name},
            "流向 " + connector.name + " 从" + block_label(*start) + "连回它自身");
      }
      for (const FlowBlock* block : {start, end}) {
        if (!block || !block->is_text_block() || (block == end && start == end)) continue;
        add(Severity::Warning, check_code::kTextConnector, {connector.name, block->name},
            "流向 " + connector.name + " 连接了文本块 " + block->name +
                "：解析数据会把文本块当作流程节点");
      }
    }
  }

  // A text block that a connector enters from one object and leaves for another: the export
  // makes it a note and bridges the flow over it.
  void check_texts_in_chains() {
    std::vector<std::vector<std::size_t>> before(drawing_.blocks.size()), after(drawing_.blocks.size());
    for (const FlowConnector& connector : drawing_.connectors) {
      if (connector.start_block == FlowConnector::kNoBlock || connector.end_block == FlowConnector::kNoBlock)
        continue;
      if (drawing_.blocks[connector.end_block].is_text_block()) before[connector.end_block].push_back(connector.start_block);
      if (drawing_.blocks[connector.start_block].is_text_block()) after[connector.start_block].push_back(connector.end_block);
    }
    for (std::size_t b = 0; b < drawing_.blocks.size(); ++b) {
      if (before[b].empty() || after[b].empty()) continue;
      const bool one_block_both_ways = std::all_of(before[b].begin(), before[b].end(), [&](std::size_t x) {
        return std::all_of(after[b].begin(), after[b].end(), [&](std::size_t y) { return x == y; });
      });
      if (one_block_both_ways) continue;
      const std::string from = shape_list(before[b]), to = shape_list(after[b]);
      add(Severity::Warning, check_code::kTextInChain, {drawing_.blocks[b].name},
          "文本块 " + drawing_.blocks[b].name + " 处在流程中间：导出 BPMN 时文本块只作注释，" +
              (from.empty() || to.empty() ? std::string("它前后的对象直接相连")
                                          : from + "直接流向" + to));
    }
  }

  // The shape blocks among `blocks`, as a message names them, each once.
  std::string shape_list(const std::vector<std::size_t>& blocks) const {
    std::string list;
    std::vector<std::size_t> named;
    for (std::size_t b : blocks) {
      if (drawing_.blocks[b].is_text_block() || std::find(named.begin(), named.end(), b) != named.end()) continue;
      named.push_back(b);
      list += (list.empty() ? "" : "、") + block_label(drawing_.blocks[b]);
    }
    return list;
  }

  void check_several_starts() {
    const std::vector<std::size_t> starts = start_nodes(process_graph(drawing_));
    if (starts.size() < 2) return;
    std::vector<std::string> objects;
    for (std::size_t b : starts) objects.push_back(drawing_.blocks[b].name);
    add(Severity::Warning, check_code::kSeveralStarts, std::move(objects),
        "流程有 " + std::to_string(starts.size()) + " 个开始节点：" + shape_list(starts) +
            "。导出 BPMN 时各有一个开始事件，流程从其中任何一个开始");
  }

  // What the connectors leaving each block say: a decision needs two branches at least, and
  // conditions on all but one of them (the one left is the default); two branches of one
  // block with the same condition cannot both be meant.
  void check_branches() {
    std::vector<std::vector<const FlowConnector*>> leaving(drawing_.blocks.size());
    for (const FlowConnector& connector : drawing_.connectors)
      if (connector.start_block != FlowConnector::kNoBlock && connector.end_block != FlowConnector::kNoBlock)
        leaving[connector.start_block].push_back(&connector);
    for (std::size_t b = 0; b < drawing_.blocks.size(); ++b) {
      const FlowBlock& block = drawing_.blocks[b];
      if (block.is_decision()) check_decision(block, leaving[b]);
      check_same_conditions(block, leaving[b]);
    }
  }

  void check_decision(const FlowBlock& block, const std::vector<const FlowConnector*>& leaving) {
    if (leaving.size() < 2) {
      std::vector<std::string> objects = {block.name};
      for (const FlowConnector* c : leaving) objects.push_back(c->name);
      add(Severity::Warning, check_code::kFewBranches, std::move(objects),
          "判断" + block_label(block) + (leaving.empty() ? std::string("没有流出的流向")
                                                       : "只有 1 条流出的流向") +
              "：判断至少要有两个分支");
      return;
    }
    std::vector<std::string> unlabelled;
    for (const FlowConnector* c : leaving)
      if (trimmed(c->label).empty()) unlabelled.push_back(c->name);
    if (unlabelled.size() < 2) return;
    std::string names;
    for (const std::string& name : unlabelled) names += (names.empty() ? "" : "、") + name;
    std::vector<std::string> objects = {block.name};
    objects.insert(objects.end(), unlabelled.begin(), unlabelled.end());
    add(Severity::Warning, check_code::kUnlabelledBranches, std::move(objects),
        "判断" + block_label(block) + "有 " + std::to_string(unlabelled.size()) +
            " 条流出的流向没有条件（" + names + "）：只有一条可以是不带条件的默认分支");
  }

  void check_same_conditions(const FlowBlock& block, const std::vector<const FlowConnector*>& leaving) {
    std::vector<bool> told(leaving.size(), false);
    for (std::size_t i = 0; i < leaving.size(); ++i) {
      const std::string_view condition = trimmed(leaving[i]->label);
      if (condition.empty() || told[i]) continue;
      std::vector<std::string> objects = {block.name, leaving[i]->name};
      for (std::size_t j = i + 1; j < leaving.size(); ++j) {
        if (trimmed(leaving[j]->label) != condition) continue;
        told[j] = true;
        objects.push_back(leaving[j]->name);
      }
      if (objects.size() < 3) continue;
      std::string names;
      for (std::size_t k = 1; k < objects.size(); ++k) names += (k > 1 ? "、" : "") + objects[k];
      add(Severity::Warning, check_code::kSameCondition, std::move(objects),
          block_label(block) + "流出的 " + names + " 条件相同：“" + std::string(condition) + "”");
    }
  }

  void report_missing(const FlowConnector& connector, const std::string& name,
                      const char* which) {
    std::vector<std::string> objects = {connector.name};
    if (name.empty()) {
      add(Severity::Error, check_code::kMissingObject, std::move(objects),
          "流向 " + connector.name + " 没有" + which + "对象");
      return;
    }
    objects.push_back(name);
    add(Severity::Error, check_code::kMissingObject, std::move(objects),
        "流向 " + connector.name + " 的" + which + "对象 " + name + " 不存在");
  }

  // The flow-data rows of start nodes (flow_prop 1), also of connector ends that do not
  // exist: the table walks the flow from them.
  std::vector<const FlowBlock*> start_rows() const {
    std::vector<const FlowBlock*> starts;
    for (const auto* rows : {&drawing_.blocks, &drawing_.phantoms})
      for (const FlowBlock& row : *rows)
        if (row.flow_prop == 1) starts.push_back(&row);
    return starts;
  }

  void check_start_and_reach() {
    std::vector<const FlowBlock*> in_flow;  // shapes with a predecessor
    for (const FlowBlock& block : drawing_.blocks)
      if (!block.is_text_block() && (block.flow_prop == 2 || block.flow_prop == 3))
        in_flow.push_back(&block);
    const std::vector<const FlowBlock*> starts = start_rows();
    if (starts.empty()) {
      if (in_flow.empty()) return;
      std::vector<std::string> objects;
      for (const FlowBlock* block : in_flow) objects.push_back(block->name);
      add(Severity::Error, check_code::kNoStart, std::move(objects),
          "流程没有开始节点：每个相连的对象都有上级对象");
      return;
    }
    const std::vector<char> reached = reached_from(starts);
    for (const FlowBlock* block : in_flow) {
      if (reached[position_of(*block)]) continue;
      add(Severity::Warning, check_code::kUnreachable, {block->name},
          block_label(*block) + "不能从任何开始节点到达");
    }
  }

  // By block: whether the flow reaches it from `starts` along the successor lists (also
  // through the rows of connector ends that do not exist).
  std::vector<char> reached_from(const std::vector<const FlowBlock*>& starts) const {
    std::unordered_map<std::string_view, const FlowBlock*> phantom;
    for (const FlowBlock& row : drawing_.phantoms) phantom.emplace(row.name, &row);
    std::vector<char> reached(drawing_.blocks.size(), 0);
    std::unordered_set<const FlowBlock*> phantoms_reached;
    std::deque<const FlowBlock*> queue;
    auto visit = [&](std::string_view name) {
      if (const FlowBlock* block = drawing_.find(name)) {
        if (!std::exchange(reached[position_of(*block)], 1)) queue.push_back(block);
      } else if (auto it = phantom.find(name); it != phantom.end()) {
        if (phantoms_reached.insert(it->second).second) queue.push_back(it->second);
      }
    };
    for (const FlowBlock* start : starts) visit(start->name);
    while (!queue.empty()) {
      const FlowBlock* row = queue.front();
      queue.pop_front();
      for_each_list_item(row->successors, visit);
    }
    return reached;
  }

  void check_unconnected() {
    for (const FlowBlock& block : drawing_.blocks) {
      if (block.is_text_block() || touched_[position_of(block)]) continue;
      add(Severity::Warning, check_code::kUnconnected, {block.name},
          block_label(block) + "没有连接任何流向");
    }
  }

  void check_names() {
    // Blocks by the name they show, each group in block order, the groups in the order of
    // their first block; a group's blocks are chained through `next`.
    struct Group {
      std::string name;
      std::size_t first, last, count;
    };
    std::vector<Group> groups;
    std::vector<std::size_t> next(drawing_.blocks.size(), NameTable::kNone);
    NameTable group_of;
    group_of.reserve(drawing_.blocks.size());
    const auto group_name = [&](std::size_t g) -> std::string_view { return groups[g].name; };
    for (std::size_t b = 0; b < drawing_.blocks.size(); ++b) {
      const FlowBlock& block = drawing_.blocks[b];
      if (block.is_text_block()) continue;
      std::string name = shown_name(block);
      if (name.empty() || name == "none") {
        add(Severity::Warning, check_code::kUnnamed, {block.name},
            name.empty() ? block.name + " 的名称为空" : block.name + " 还没有命名（名称仍是“none”）");
        continue;
      }
      const std::size_t g = group_of.insert(name, groups.size(), group_name);
      if (g == groups.size()) {
        groups.push_back({std::move(name), b, b, 1});
      } else {
        next[groups[g].last] = b;
        groups[g].last = b;
        ++groups[g].count;
      }
    }
    for (const Group& group : groups) {
      if (group.count < 2) continue;
      std::vector<std::string> objects;
      std::string list;
      for (std::size_t b = group.first; b != NameTable::kNone; b = next[b]) {
        objects.push_back(drawing_.blocks[b].name);
        list += (list.empty() ? "" : "、") + drawing_.blocks[b].name;
      }
      add(Severity::Warning, check_code::kDuplicateName, std::move(objects),
          std::to_string(group.count) + " 个对象同名“" + group.name + "”：" + list);
    }
  }

  void check_overlaps() {
    std::vector<const FlowBlock*> shapes;
    std::vector<Box> boxes;
    for (const FlowBlock& block : drawing_.blocks) {
      if (block.is_text_block()) continue;
      shapes.push_back(&block);
      boxes.push_back(block.box);
    }
    BoxGrid grid(boxes);
    for (const Box& box : boxes) grid.add(box);
    std::size_t listed = 0;
    grid.for_each_overlap([&](std::size_t i, std::size_t j) {
      if (listed == kMostOverlapsListed) {
        add(Severity::Warning, check_code::kOverlap, {},
            "重叠的对象过多，只列出了前 " + std::to_string(kMostOverlapsListed) + " 处");
        return false;
      }
      ++listed;
      add(Severity::Warning, check_code::kOverlap, {shapes[i]->name, shapes[j]->name},
          block_label(*shapes[i]) + "与" + block_label(*shapes[j]) + "重叠");
      return true;
    });
  }

  // Where the drawing has lanes, every step of it is someone's: a block in no lane, and a
  // lane no block is in, are told.
  void check_lanes() {
    if (drawing_.lanes.empty()) return;
    std::vector<char> used(drawing_.lanes.size(), 0);
    for (const FlowBlock& block : drawing_.blocks) {
      if (block.lane != FlowBlock::kNoLane) {
        used[block.lane] = 1;
      } else if (!block.is_text_block()) {
        add(Severity::Warning, check_code::kOutsideLanes, {block.name},
            block_label(block) + "不在任何泳道里");
      }
    }
    for (std::size_t i = 0; i < drawing_.lanes.size(); ++i) {
      if (used[i]) continue;
      const FlowLane& lane = drawing_.lanes[i];
      add(Severity::Warning, check_code::kEmptyLane, {lane.name},
          "泳道“" + lane.title + "”（" + lane.name + "）里没有块");
    }
  }

  const FlowDrawing& drawing_;
  std::vector<char> touched_;  // by block: a connector starts or ends at it
  std::vector<FlowFinding> errors_, warnings_;
};

}  // namespace

std::vector<FlowFinding> check_flow(const FlowDrawing& drawing) {
  return Checker(drawing).run();
}

std::vector<FlowFinding> check_flow(const DrawingSource& drawing, const engine::RowSet& flowdata) {
  return check_flow(read_flow_drawing(drawing, flowdata));
}

bool has_errors(const std::vector<FlowFinding>& findings) {
  for (const FlowFinding& finding : findings)
    if (finding.severity == Severity::Error) return true;
  return false;
}

}  // namespace flow
