#include "interaction/selection_menus.h"

#include <span>
#include <string>

#include "interaction/alignment.h"

namespace flow {
namespace {

struct Entry {
  std::string_view command;  // "": a separator
  std::string_view caption;
};

constexpr Entry kClipboardEntries[] = {
    {"copy", "复制"}, {"cut", "剪切"}, {"paste", "粘贴"}, {"duplicate", "再制"}};

// The item that stands for `command`: its name is the command's with "m_" before it.
MenuItem item(std::string_view command, std::string_view caption) {
  MenuItem made;
  made.name = "m_" + std::string(command);
  made.caption = std::string(caption);
  return made;
}

MenuItem separator(int number) {
  MenuItem made;
  made.name = "m_-" + std::to_string(number);
  made.caption = "-";
  return made;
}

void add_entries(MenuItem& popup, std::span<const Entry> entries) {
  for (const Entry& entry : entries) popup.items.push_back(item(entry.command, entry.caption));
}

// The alignment commands between `first` and `last` (in the table's order).
void add_alignments(MenuItem& popup, Alignment first, Alignment last) {
  for (const AlignmentCommand& command : alignment_commands())
    if (command.alignment >= first && command.alignment <= last)
      popup.items.push_back(item(command.id, command.caption));
}

}  // namespace

MenuItem selection_menu() {
  MenuItem popup;
  popup.name = "m_selection";
  popup.caption = "Selection";
  add_entries(popup, kClipboardEntries);
  popup.items.push_back(item("delete", "删除"));
  popup.items.push_back(separator(0));
  add_alignments(popup, Alignment::Left, Alignment::Right);
  popup.items.push_back(separator(1));
  add_alignments(popup, Alignment::Top, Alignment::Bottom);
  popup.items.push_back(separator(2));
  add_alignments(popup, Alignment::DistributeX, Alignment::DistributeY);
  popup.items.push_back(separator(3));
  add_alignments(popup, Alignment::SameWidth, Alignment::SameHeight);
  return popup;
}

MenuItem canvas_menu() {
  MenuItem popup;
  popup.name = "m_canvas";
  popup.caption = "Canvas";
  popup.items.push_back(item("paste", "粘贴"));
  popup.items.push_back(item("select_all", "全选"));
  return popup;
}

void add_clipboard_items(MenuItem& popup) {
  popup.items.push_back(separator(9));
  add_entries(popup, kClipboardEntries);
}

std::string_view selection_command(std::string_view item) {
  if (item.substr(0, 2) != "m_") return {};
  const std::string_view command = item.substr(2);
  for (const Entry& entry : kClipboardEntries)
    if (entry.command == command) return entry.command;
  for (std::string_view own : {std::string_view("delete"), std::string_view("select_all")})
    if (own == command) return own;
  if (const AlignmentCommand* alignment = alignment_command_named(command)) return alignment->id;
  return {};
}

}  // namespace flow
