#include "ui/block_tooltip.h"

#include "canvas/object_kinds.h"
#include "ui/line_breaks.h"
#include "ui/pixel_clamp.h"

namespace flow::ui {
namespace {

// A paragraph that keeps the text's own line breaks and blanks; the text is escaped, so a name
// such as "<b>" shows as typed.
QString paragraph(const std::string& text, bool bold) {
  const QString escaped = withNewlineBreaks(text).toHtmlEscaped();
  const QString shown = bold ? QStringLiteral("<b>%1</b>").arg(escaped) : escaped;
  return QStringLiteral("<p style=\"white-space:pre-wrap\">%1</p>").arg(shown);
}

}  // namespace

std::optional<BlockTip> blockTipOf(const engine::Canvas& canvas, const std::string& hovered) {
  const engine::Object* object = canvas.Find(hovered);
  if (!object) return std::nullopt;
  const std::string block = kinds::shape_or_self(hovered);
  if (!kinds::is_shape(block) && !kinds::is_text_block(block)) return std::nullopt;
  const engine::Object* holder = canvas.Find(kinds::text_holder_of(block));
  if (!holder || holder->type != engine::ObjectType::Text) return std::nullopt;

  // A description that reads "none" is none, as the property dialog shows it.
  const std::string description = holder->tag == "none" ? std::string() : holder->tag;
  if (holder->text.empty() && description.empty()) return std::nullopt;
  QString text = paragraph(holder->text, true);
  if (!description.empty()) text += paragraph(description, false);
  return BlockTip{text, unitBox(object->x, object->y, object->width, object->height)};
}

}  // namespace flow::ui
