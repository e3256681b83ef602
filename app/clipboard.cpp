// The clipboard: copy, cut, paste and duplicate of the selected blocks with the connectors
// between them, and plain text pasted as a text block. What a paste reads comes from outside
// and is checked whole before anything of it reaches the drawing (clipboard/fragment_text.h).

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "app/designer.h"
#include "clipboard/fragment_paste.h"
#include "clipboard/fragment_text.h"
#include "core/block_commands.h"
#include "core/edit_step.h"
#include "engine/properties.h"
#include "shapes/picture_path.h"

namespace flow {
namespace {

// The most plain text one paste makes into a text block.
constexpr std::size_t kMaxPastedTextBytes = std::size_t{1} << 20;

// Pasted text as a text block holds it: line breaks as the property dialog stores them (a
// lone CR), and no control characters but tabs.
std::string block_text(const std::string& text) {
  std::string stored;
  stored.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      stored += '\r';
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else if (c == '\t' || static_cast<unsigned char>(c) >= 0x20) {
      stored += c;
    }
  }
  return stored;
}

std::string blocks_named(std::size_t count) { return std::to_string(count) + " 个块"; }

}  // namespace

Fragment w_flow_design::wf_selected_fragment(bool for_clipboard) const {
  // A picture's file is named whole on the clipboard, for a designer in another folder.
  return copy_fragment(model_, selection_.nodes(), for_clipboard ? ws_.currentDirectory() : std::string());
}

void w_flow_design::ue_copy() {
  const Fragment fragment = wf_selected_fragment(true);
  if (fragment.empty()) return;
  ws_.putOnClipboard(fragment_text(fragment));
  pasted_in_place_ = 0;
}

void w_flow_design::ue_cut() {
  const Fragment fragment = wf_selected_fragment(true);
  if (fragment.empty()) return;
  ws_.putOnClipboard(fragment_text(fragment));
  pasted_in_place_ = 0;
  wf_delete_selection("剪切 " + blocks_named(fragment.blocks.size()));
}

void w_flow_design::ue_paste(bool at_pointer) {
  const ClipboardContent content = ws_.clipboardContent();
  if (!content.fragment.empty()) {
    wf_paste_fragment(content.fragment, at_pointer);
  } else if (!content.text.empty()) {
    wf_paste_text(content.text, at_pointer);
  }
}

void w_flow_design::ue_duplicate() {
  const Fragment fragment = wf_selected_fragment(false);
  if (fragment.empty()) return;
  const PastedFragment pasted = paste_fragment(edits_, fragment, ii_grid_size_, ii_grid_size_,
                                               "再制 " + blocks_named(fragment.blocks.size()));
  if (!pasted.refusal.empty()) {
    ws_.messageBox("再制", pasted.refusal, Icon::Exclamation, Buttons::Ok);
    return;
  }
  wf_select_set(pasted.nodes, pasted.edges);
}

void w_flow_design::wf_corner_at_pointer(const engine::Box& box, std::int64_t& dx, std::int64_t& dy) {
  int x = 0, y = 0;
  dw_drawing_.PointerPoint(x, y);
  // Centred on the pointer and on the grid, as a block placed there would be.
  const int width = static_cast<int>(std::clamp<std::int64_t>(box.Width(), 0, INT32_MAX));
  const int height = static_cast<int>(std::clamp<std::int64_t>(box.Height(), 0, INT32_MAX));
  centre_on_point(x, y, width, height);
  wf_set_grid_position(x, y);
  // Nothing lands left of or above the canvas's edge, where the scroll bars cannot reach.
  x = std::max(x, 0);
  y = std::max(y, 0);
  dx = x - box.left;
  dy = y - box.top;
}

void w_flow_design::wf_paste_fragment(const std::string& bytes, bool at_pointer) {
  FragmentReading reading = read_fragment(bytes);
  if (!reading.fragment) {
    ws_.messageBox("粘贴", reading.refusal, Icon::Exclamation, Buttons::Ok);
    return;
  }
  Fragment& fragment = *reading.fragment;
  // A picture below the current folder is named from it, as a picture placed here would be.
  const std::string directory = ws_.currentDirectory();
  for (engine::Object& object : fragment.objects)
    if (object.type == engine::ObjectType::Bitmap)
      fragment.set_text(object, engine::PropId::Filename, relative_image_path(object.filename, directory));
  std::int64_t dx = 0, dy = 0;
  if (at_pointer) {
    wf_corner_at_pointer(fragment.extent(), dx, dy);
  } else {
    // Each paste of the same fragment one step further, so that none hides the one before.
    const std::size_t pasted = std::hash<std::string>()(bytes);
    pasted_in_place_ = pasted == last_pasted_ ? pasted_in_place_ + 1 : 1;
    last_pasted_ = pasted;
    dx = dy = std::int64_t{ii_grid_size_} * pasted_in_place_;
  }
  const PastedFragment result =
      paste_fragment(edits_, fragment, dx, dy, "粘贴 " + blocks_named(fragment.blocks.size()));
  if (!result.refusal.empty()) {
    ws_.messageBox("粘贴", result.refusal, Icon::Exclamation, Buttons::Ok);
    return;
  }
  wf_select_set(result.nodes, result.edges);
}

void w_flow_design::wf_paste_text(const std::string& text, bool at_pointer) {
  if (text.size() > kMaxPastedTextBytes) {
    ws_.messageBox("粘贴", "剪贴板中的文字太长（超过 1 MB），没有粘贴。", Icon::Exclamation, Buttons::Ok);
    return;
  }
  const Kind& kind = kind_row(NodeKind::Text);
  auto [width, height] = placing_.size_for(dw_drawing_, kind);
  wf_set_grid_position(width, height);
  std::int64_t dx = 0, dy = 0;
  if (at_pointer) {
    wf_corner_at_pointer(engine::Box::OfSize(0, 0, width, height), dx, dy);
  } else {
    // The middle of what the canvas shows.
    dx = static_cast<std::int64_t>(dw_drawing_.HorizontalScrollPosition() + dw_drawing_.Width() / 2.0 / ir_zoom_ - width / 2);
    dy = static_cast<std::int64_t>(dw_drawing_.VerticalScrollPosition() + dw_drawing_.Height() / 2.0 / ir_zoom_ - height / 2);
    int x = static_cast<int>(dx), y = static_cast<int>(dy);
    wf_set_grid_position(x, y);
    dx = x;
    dy = y;
  }
  NodeId node;
  {
    const edit_step step(edits_, "粘贴文字");
    BlockLook look;
    look.font_size = placing_.font_size;
    look.border = placing_.text_border;
    node = edits_.add_block(kind, engine::Box::OfSize(dx, dy, width, height), look);
    edits_.set_text(node, block_text(text), "");
  }
  placing_.last_block(kind.kind) = model_.name_of(node);
  wf_select_set({node}, {});
}

}  // namespace flow
