// BPMN files as a modeler writes them (made in the set-up with the BPMN model library and
// bpmn-auto-layout, tests/bpmn/make_bpmn.mjs) opened as drawings: each is read through its
// flow data (its blocks by kind and name, its connectors from block to block) and through
// the drawing file it is saved as, which opens again as the same drawing; each case checks
// what it is made for (a decision, a fork and join, lanes, pools, annotations, left-out
// elements, a file without a diagram ...).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <set>

#include "bpmn/bpmn_reader.h"
#include "core/flow_model.h"
#include "core/grid_size.h"
#include "core/object_kinds.h"
#include "engine/canvas.h"
#include "import/bpmn_model_file.h"
#include "import/windowless_edits.h"
#include "layout/tidy_drawing.h"
#include "tests/bpmn/generated_models.h"
#include "tests/import/drawing_description.h"
#include "tests/support/saved_text.h"
#include "tests/support/test_folder.h"

namespace flow::testing {
namespace {

using bpmn::testing::GeneratedModels;

struct Opened {
  engine::Canvas canvas;
  BpmnModelOpening opening;
};

// What the drawing holds of a block: its text, description and box, by the text it shows.
struct BlockSeen {
  std::string kind, description;
  engine::Box box;
  std::string name;  // the shape's, or the text block's
};
std::multimap<std::string, BlockSeen> blocks_by_text(const engine::Canvas& canvas) {
  std::multimap<std::string, BlockSeen> blocks;
  for (const engine::Object* object : canvas.CreationOrder()) {
    const Kind* kind = kind_of_name(object->name);
    if (!kind || object->name.ends_with("_text")) continue;
    const engine::Object* text =
        kind->caption == CaptionRule::OwnText ? object : canvas.Find(object->name + "_text");
    if (!text) continue;
    blocks.emplace(one_line(text->text),
                   BlockSeen{std::string(kind->button_caption), text->tag, engine::FootprintOf(*object),
                             object->name});
  }
  return blocks;
}

BlockSeen block_named(const engine::Canvas& canvas, const std::string& text) {
  const std::multimap<std::string, BlockSeen> seen = blocks_by_text(canvas);
  const auto found = seen.find(text);
  if (found == seen.end()) throw std::runtime_error("no block shows " + text);
  return found->second;
}

// The tags of the connectors, once each (by their first segment).
std::vector<std::string> connector_tags(const engine::Canvas& canvas) {
  std::vector<std::string> tags;
  for (const engine::Object* object : canvas.CreationOrder())
    if (object->type == engine::ObjectType::Line && kinds::connector_of_segment(object->name) == object->name)
      tags.push_back(object->tag);
  return tags;
}

// What the connectors say, once each, in any order.
std::multiset<std::string> connector_labels(engine::Canvas& canvas) {
  const FlowModel model(canvas);
  std::multiset<std::string> labels;
  for (const EdgeId edge : model.edges())
    if (const std::optional<Edge> e = model.edge(edge); e && !e->label.empty()) labels.insert(e->label);
  return labels;
}

struct ModelCase {
  const char* name;
  DrawingDescription drawing;
  std::vector<std::string> notes;  // each note a line of its own, in order: words it holds
  std::function<void(Opened&)> check = [](const Opened&) {};
};
void PrintTo(const ModelCase& c, std::ostream* os) { *os << c.name; }

class EachModel : public GeneratedModels, public ::testing::WithParamInterface<ModelCase> {
 protected:
  std::unique_ptr<Opened> open(const std::string& name) {
    auto opened = std::make_unique<Opened>();
    opened->opening = open_bpmn_model(opened->canvas, model_file(name).string());
    return opened;
  }
  TestFolder folder_of_test_{"flow_opened_models"};
};

TEST_P(EachModel, OpensAsADrawingOfItsBlocksAndFlows) {
  const ModelCase& c = GetParam();
  const std::unique_ptr<Opened> opened = open(c.name);
  ASSERT_TRUE(opened->opening.opened) << opened->opening.reason;
  EXPECT_EQ(describe_drawing(opened->canvas), c.drawing);
  ASSERT_EQ(opened->opening.notes.size(), c.notes.size()) << ::testing::PrintToString(opened->opening.notes);
  for (std::size_t i = 0; i < c.notes.size(); ++i)
    EXPECT_NE(opened->opening.notes[i].find(c.notes[i]), std::string::npos) << opened->opening.notes[i];
  c.check(*opened);
}

TEST_P(EachModel, ShapesStandWhereTheDiagramPutsThemAtFourUnitsAPixelOrApartWithoutOne) {
  const ModelCase& c = GetParam();
  const std::unique_ptr<Opened> opened = open(c.name);
  ASSERT_TRUE(opened->opening.opened) << opened->opening.reason;
  const bpmn::BpmnReading reading = bpmn::read_bpmn_file(model_file(c.name).string());
  ASSERT_TRUE(reading.process);
  if (!reading.process->has_diagram) {
    std::vector<engine::Box> boxes;
    for (const auto& [text, block] : blocks_by_text(opened->canvas)) boxes.push_back(block.box);
    ASSERT_FALSE(boxes.empty());
    for (std::size_t i = 0; i < boxes.size(); ++i)
      for (std::size_t j = i + 1; j < boxes.size(); ++j) EXPECT_FALSE(boxes[i].Meets(boxes[j])) << i << " " << j;
    return;
  }
  // Diagrams that reach above or left of their origin are shifted as a whole: by the first
  // named block, the same for all.
  std::optional<std::pair<long long, long long>> shift;
  const std::multimap<std::string, BlockSeen> blocks = blocks_by_text(opened->canvas);
  std::size_t compared = 0;
  for (const bpmn::FlowNode& node : reading.process->nodes) {
    if (node.name.empty() || !node.bounds || blocks.count(one_line(node.name)) != 1) continue;
    const engine::Box& box = blocks.find(one_line(node.name))->second.box;
    const long long x = std::llround(node.bounds->x * 4), y = std::llround(node.bounds->y * 4);
    if (!shift) shift = std::pair{box.left - x, box.top - y};
    EXPECT_EQ(box, engine::Box::OfSize(x + shift->first, y + shift->second,
                                       std::llround(node.bounds->width * 4),
                                       std::llround(node.bounds->height * 4)))
        << node.id;
    ++compared;
  }
  EXPECT_GT(compared, 0u);
  EXPECT_GE(shift->first, 0);
  EXPECT_GE(shift->second, 0);
}

TEST_P(EachModel, SavedAsADrawingFileOpensAgainAsTheSameDrawing) {
  const ModelCase& c = GetParam();
  const std::unique_ptr<Opened> opened = open(c.name);
  ASSERT_TRUE(opened->opening.opened) << opened->opening.reason;
  const std::string file = folder_of_test_.file("模型.PSR");
  const std::string saved = saved_text(opened->canvas, file);
  engine::Canvas again;
  ASSERT_EQ(again.SetDataObject(file), "");
  EXPECT_EQ(describe_drawing(again), c.drawing);
  EXPECT_EQ(saved_text(again, folder_of_test_.file("又一次.PSR")), saved);
}

const ModelCase kModels[] = {
    {"chain",
     {{"新建任务 开始", "新建任务 申请", "新建任务 结束", "转填任务 审批", "转填任务 归档"},
      {"审批 → 归档", "开始 → 申请", "申请 → 审批", "归档 → 结束"}},
     {},
     [](const Opened& o) {
       EXPECT_EQ(block_named(o.canvas, "归档").description, "类型：手工任务");
       EXPECT_EQ(block_named(o.canvas, "审批").description, "");
       // Modelers line a chain up: every connector runs straight.
       for (const std::string& tag : connector_tags(o.canvas)) EXPECT_TRUE(tag.ends_with("@0")) << tag;
     }},
    {"exclusive",  // the exclusive gateway is the decision itself
     {{"新建任务 开始", "新建任务 归档", "新建判断 是否同意", "新建任务 结束", "新建任务 驳回",
       "转填任务 提交申请"},
      {"归档 → 结束", "开始 → 提交申请", "提交申请 → 是否同意", "是否同意 → 归档", "是否同意 → 驳回",
       "驳回 → 结束"}},
     {"显示了名称，没有显示条件：1 条"},
     [](Opened& o) {
       // Each branch says its name, or its condition where it has no name.
       EXPECT_EQ(connector_labels(o.canvas), (std::multiset<std::string>{"同意", "不同意", "${urgent == true}"}));
       // A decision is what an exclusive gateway is: nothing more to tell.
       EXPECT_EQ(block_named(o.canvas, "是否同意").description, "");
       // Two flows of the file run from the decision to 归档: two connectors.
       const std::vector<std::string> tags = connector_tags(o.canvas);
       const std::string both_ends = block_named(o.canvas, "是否同意").name + "|" + block_named(o.canvas, "归档").name + "@";
       EXPECT_EQ(std::count_if(tags.begin(), tags.end(), [&](const std::string& tag) { return tag.starts_with(both_ends); }), 2);
     }},
    {"parallel",  // an unnamed fork and join: the connectors run straight through them
     {{"新建任务 开始", "新建任务 盖章", "新建任务 结束", "转填任务 法务审核", "转填任务 财务审核"},
      {"开始 → 法务审核", "开始 → 财务审核", "法务审核 → 盖章", "盖章 → 结束", "财务审核 → 盖章"}},
     {}},
    {"loop",
     {{"新建任务 开始", "新建任务 结束", "新建判断 通过?", "转填任务 填写", "转填任务 审核"},
      {"审核 → 通过?", "填写 → 审核", "开始 → 填写", "通过? → 填写", "通过? → 结束"}},
     {"显示了名称，没有显示条件：2 条"}},
    {"events",  // named events keep their names; what they are goes into the description
     {{"新建任务 ", "新建任务 每月一日", "新建任务 等待回复", "新建任务 终止", "新建任务 通知"},
      {"等待回复 → 通知", "每月一日 → 等待回复", "通知 → ", " → 终止"}},
     {},
     [](const Opened& o) {
       EXPECT_EQ(block_named(o.canvas, "每月一日").description, "类型：开始事件（定时）");
       EXPECT_EQ(block_named(o.canvas, "等待回复").description, "类型：中间捕获事件（消息）");
       EXPECT_EQ(block_named(o.canvas, "终止").description, "类型：结束事件（终止）");
     }},
    {"annotation",
     {{"新建任务 开始", "新建任务 申请", "新建任务 审批", "新建任务 结束", "新建文本 三个工作日内/办结"},
      {"审批 → 三个工作日内/办结", "审批 → 结束", "开始 → 申请", "申请 → 审批"}},
     {},
     [](const Opened& o) {
       // The note lies above the diagram's origin: the whole diagram moved down, into sight.
       for (const engine::Object* object : o.canvas.CreationOrder())
         if (kind_of_name(object->name)) EXPECT_GE(engine::FootprintOf(*object).top, 0) << object->name;
     }},
    {"lanes",
     {{"新建任务 开始", "新建任务 结束", "转填任务 初审", "转填任务 复审", "转填任务 申请"},
      {"初审 → 复审", "复审 → 结束", "开始 → 申请", "申请 → 初审"}},
     {},
     [](const Opened& o) {
       EXPECT_EQ(block_named(o.canvas, "申请").description, "泳道：申请人");
       EXPECT_EQ(block_named(o.canvas, "复审").description, "泳道：审批部门 / 科长");
       EXPECT_EQ(block_named(o.canvas, "结束").description, "泳道：审批部门");
     }},
    {"two_pools",
     {{"新建任务 下订单", "新建任务 开始", "新建任务 结束"}, {"下订单 → 结束", "开始 → 下订单"}},
     {"只打开了第一个“客户”；没有打开：“供应商”、“Bank”", "消息流 2 个"}},
    {"no_diagram",
     {{"新建任务 乙", "新建任务 开始", "新建任务 甲", "新建任务 结束"},
      {"乙 → 结束", "开始 → 甲", "甲 → 乙"}},
     {"没有图形信息"},
     [](Opened& o) {
       // Laid out along the flow, left to right, nothing over anything else.
       const char* chain[] = {"开始", "甲", "乙", "结束"};
       for (std::size_t i = 1; i < std::size(chain); ++i) {
         const engine::Box before = block_named(o.canvas, chain[i - 1]).box;
         const engine::Box after = block_named(o.canvas, chain[i]).box;
         EXPECT_LT(before.right, after.left) << chain[i];
       }
       // As 整理布局 from left to right lays a drawing out: laying it out again moves nothing.
       WindowlessEdits edits(o.canvas);
       layout::TidyRequest again;
       again.direction = layout::Direction::LeftToRight;
       again.grid = kInitialGridSize;
       EXPECT_EQ(layout::tidy_drawing(edits.edits(), again), layout::TidyResult::Unchanged);
     }},
    {"camunda",  // the engine's own attributes and extensions are read past
     {{"新建判断 ", "新建任务 发通知", "新建任务 开始", "新建任务 结束", "新建任务 结束", "转填任务 经理审批"},
      {" → 发通知", " → 结束", "发通知 → 结束", "开始 → 经理审批", "经理审批 → "}},
     {}},
    {"flowable",
     {{"新建判断 ", "新建任务 发通知", "新建任务 开始", "新建任务 结束", "新建任务 结束", "转填任务 经理审批"},
      {" → 发通知", " → 结束", "发通知 → 结束", "开始 → 经理审批", "经理审批 → "}},
     {}},
    {"chinese_text",
     {{"新建任务 \xE2\x80\x9C审批\xE2\x80\x9D/\"甲\" & '乙' <丙>", "新建任务 开 始", "新建任务 结束",
       "转填任务 a]]>b &#10; 末尾 "},
      {"\xE2\x80\x9C审批\xE2\x80\x9D/\"甲\" & '乙' <丙> → a]]>b &#10; 末尾 ",
       "a]]>b &#10; 末尾  → 结束", "开 始 → \xE2\x80\x9C审批\xE2\x80\x9D/\"甲\" & '乙' <丙>"}},
     {"显示了名称，没有显示条件：1 条"},
     [](const Opened& o) {
       EXPECT_EQ(block_named(o.canvas, "\xE2\x80\x9C审批\xE2\x80\x9D/\"甲\" & '乙' <丙>").description,
                 "说明：<b>&amp;</b> \"全部\" '所有'");
     }},
    {"every_kind",
     {{"新建任务 BusinessRuleTask 任务", "新建判断 ComplexGateway 网关", "新建判断 EventBasedGateway 网关",
       "新建判断 InclusiveGateway 网关", "新建任务 ReceiveTask 任务", "新建任务 ScriptTask 任务",
       "新建任务 SendTask 任务", "新建任务 ServiceTask 任务", "新建任务 Task 任务", "新建任务 开始",
       "新建任务 结束", "新建过程 事务", "新建过程 展开的子流程", "新建过程 折叠的子流程",
       "新建过程 调用子流程", "转填任务 ManualTask 任务", "转填任务 UserTask 任务"},
      {"BusinessRuleTask 任务 → SendTask 任务", "ComplexGateway 网关 → 结束",
       "EventBasedGateway 网关 → ComplexGateway 网关", "InclusiveGateway 网关 → EventBasedGateway 网关",
       "ManualTask 任务 → ServiceTask 任务", "ReceiveTask 任务 → 折叠的子流程",
       "ScriptTask 任务 → BusinessRuleTask 任务", "SendTask 任务 → ReceiveTask 任务",
       "ServiceTask 任务 → ScriptTask 任务", "Task 任务 → UserTask 任务", "UserTask 任务 → ManualTask 任务",
       "事务 → InclusiveGateway 网关", "展开的子流程 → 调用子流程", "开始 → Task 任务",
       "折叠的子流程 → 展开的子流程", "调用子流程 → 事务"}},
     {"只取一条分支的判断块：包容网关 1 个，事件网关 1 个，复杂网关 1 个"},
     [](const Opened& o) {
       // What the decision does not tell stays with it.
       EXPECT_EQ(block_named(o.canvas, "InclusiveGateway 网关").description, "类型：包容网关");
       EXPECT_EQ(block_named(o.canvas, "展开的子流程").description,
                 "子流程内的元素：\r\n  （开始事件）\r\n  内部任务（任务）\r\n  再内一层（子流程）\r\n"
                 "    最里面（用户任务）");
       EXPECT_EQ(block_named(o.canvas, "ServiceTask 任务").description, "类型：服务任务");
     }},
    {"left_out",
     {{"新建任务 上报", "新建任务 开始", "新建任务 结束", "转填任务 处理"},
      {"上报 → 结束", "处理 → 结束", "开始 → 处理"}},
     {"数据输入关联 1 个，多实例标记 1 个，边界事件 1 个，数据对象 1 个，分组 1 个"}},
};

INSTANTIATE_TEST_SUITE_P(Bpmn, EachModel, ::testing::ValuesIn(kModels),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace flow::testing
