#include "interaction/context_menus.h"

#include <stdexcept>

namespace flow {

namespace {

struct ItemDefinition {
  const char* name;
  const char* caption;
  const char* action;  // "" for items without a handler
  bool visible;
};

constexpr ItemDefinition kTextItems[] = {
    {"m_text_dialog", "编辑文字", "text", true},
    {"m_r", "字体设定", "font", true},
    {"m_-", "-", "", true},
    {"m_borderoptions", "边框形式", "", true},
    {"m_-0", "-", "", true},
    {"m_bc", "背景颜色", "bkcolor", true},
    {"m_bk", "边框颜色", "bordercolor", false},
    {"m_tm", "背景透明", "bktr", true},
    {"m_-1", "-", "", true},
    {"m_totop", "置于顶层", "totop", true},
    {"m_tobt", "置于底层", "tobt", true},
};

constexpr ItemDefinition kBorderItems[] = {
    {"m_box", "方框", "box", true},
    {"m_none", "无边框", "none", true},
    {"m_shadow", "阴影", "shadow", true},
    {"m_underline", "下划线 ", "underline", true},
};

constexpr ItemDefinition kLineItems[] = {
    {"m_bend0", "直线", "0", true},
    {"m_bend1", "一边折线", "1", true},
    {"m_bend2", "两边折线", "2", true},
    {"m_1", "-", "", true},
    {"m_dashed", "虚线", "dotted", true},
    {"m_solid", "实线", "solid", true},
    {"m_-", "-", "", true},
    {"m_lc", "线条颜色", "linecolor", true},
    {"m_-0", "-", "", true},
    {"m_condition", "设置条件...", "condition", true},
};

MenuItem makeItem(const ItemDefinition& definition) {
  MenuItem item;
  item.name = definition.name;
  item.caption = definition.caption;
  item.visible = definition.visible;
  return item;
}

template <std::size_t N>
void appendItems(MenuItem& parent, const ItemDefinition (&definitions)[N]) {
  for (const auto& definition : definitions) parent.items.push_back(makeItem(definition));
}

MenuItem* findItem(MenuItem& parent, std::string_view name) {
  for (auto& child : parent.items) {
    if (child.name == name) return &child;
    if (MenuItem* found = findItem(child, name)) return found;
  }
  return nullptr;
}

MenuItem& itemOrThrow(MenuItem& top, std::string_view name) {
  if (MenuItem* found = findItem(top, name)) return *found;
  throw std::out_of_range("no menu item " + std::string(name));
}

template <std::size_t N>
const char* actionWord(const ItemDefinition (&definitions)[N], std::string_view name) {
  for (const auto& definition : definitions) {
    if (definition.name == name) return definition.action;
  }
  return "";
}

void recordAction(std::string& action, const char* word) {
  if (*word != '\0') action = word;
}

}  // namespace

std::string item_caption(MenuItem& popup, std::string_view name) {
  const MenuItem* found = name.empty() ? nullptr : findItem(popup, name);
  if (!found) return {};
  std::string caption = found->caption;
  while (!caption.empty() && caption.back() == ' ') caption.pop_back();
  // An item that opens a dialog says so with "..."; the step is named for what it does.
  if (caption.size() > 3 && caption.compare(caption.size() - 3, 3, "...") == 0) caption.resize(caption.size() - 3);
  return caption;
}

m_flow_design_text::m_flow_design_text() {
  m_text_options.name = "m_text_options";
  m_text_options.caption = "Text Options";
  appendItems(m_text_options, kTextItems);
  appendItems(item("m_borderoptions"), kBorderItems);
}

MenuItem& m_flow_design_text::item(std::string_view name) {
  return itemOrThrow(m_text_options, name);
}

void m_flow_design_text::clicked(std::string_view item_name) {
  const char* word = actionWord(kTextItems, item_name);
  if (*word == '\0') word = actionWord(kBorderItems, item_name);
  recordAction(action, word);
}

m_flow_design_line::m_flow_design_line() {
  m_linestyles.name = "m_linestyles";
  m_linestyles.caption = "line styles";
  appendItems(m_linestyles, kLineItems);
}

MenuItem& m_flow_design_line::item(std::string_view name) {
  return itemOrThrow(m_linestyles, name);
}

void m_flow_design_line::clicked(std::string_view item_name) {
  recordAction(action, actionWord(kLineItems, item_name));
}

void m_flow_design_line::clicked() { action = "11"; }

}  // namespace flow
