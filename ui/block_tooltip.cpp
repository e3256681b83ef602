#include "ui/block_tooltip.h"

#include <string_view>

#include "core/object_kinds.h"
#include "render/line_breaks.h"
#include "render/pixel_clamp.h"

namespace flow::ui {
namespace {

// A tip is read at a glance: a name or description of thousands of lines (a text block may
// hold megabytes) would take the window seconds to lay out. The rest is marked with "…".
constexpr qsizetype kMostCharacters = 500;
constexpr int kMostLines = 20;
// Enough UTF-8 for that many characters, so that a huge text is never converted whole.
constexpr std::size_t kMostBytes = 4 * kMostCharacters;

// Keeps the first `lines` lines of `text`; answers whether there were more.
bool keepLines(QString& text, int lines) {
  qsizetype at = -1;
  for (int breaks = 0; breaks < lines; ++breaks) {
    at = text.indexOf(QLatin1Char('\n'), at + 1);
    if (at < 0) return false;
  }
  text.truncate(at);
  return true;
}

QString shownPart(const std::string& text) {
  // Cut in the middle of a character, the bytes end in a replacement character, which the
  // character limit takes away: before it, kMostBytes hold kMostCharacters whole ones.
  QString shown = withNewlineBreaks(std::string_view(text).substr(0, kMostBytes));
  bool cut = text.size() > kMostBytes;
  if (shown.size() > kMostCharacters) {
    shown.truncate(kMostCharacters);
    // A pair that makes one character is never split.
    if (shown.back().isHighSurrogate()) shown.chop(1);
    cut = true;
  }
  cut = keepLines(shown, kMostLines) || cut;
  return cut ? shown + QChar(0x2026) : shown;
}

// A paragraph that keeps the text's own line breaks and blanks; the text is escaped, so a name
// such as "<b>" shows as typed.
QString paragraph(const std::string& text, bool bold) {
  const QString escaped = shownPart(text).toHtmlEscaped();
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
