#include "ui/in_place_editor.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPalette>
#include <QPen>
#include <QTextBoundaryFinder>
#include <algorithm>
#include <cmath>

#include "render/colors.h"
#include "render/line_breaks.h"
#include "render/pixel_clamp.h"
#include "render/text_layout.h"
#include "render/text_look.h"
#include "render/window_units.h"

namespace flow::ui {
namespace {

constexpr int kBackgroundOpaque = 2;
// The frame that marks the text being typed (a pale blue, one pixel wide).
const QColor kFrameColor(0x33, 0x77, 0xdd);

enum class Action {
  None, Insert, NewLine, Commit, Cancel,
  Backspace, DeleteForward, DeleteWordBack, DeleteWordForward,
  Left, Right, WordLeft, WordRight, Up, Down, LineStart, LineEnd, TextStart, TextEnd,
  SelectAll, Copy, Cut, Paste, Undo, Redo,
};

struct KeyUse {
  Action action = Action::None;
  bool extend = false;  // the selection follows the cursor
};

bool isReturn(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

bool printable(const QString& text) {
  return !text.isEmpty() &&
         std::all_of(text.begin(), text.end(), [](QChar c) { return c.isPrint(); });
}

// Keys with Ctrl, Alt or Meta are the window's commands, unless they edit text.
bool commandModifiers(const QKeyEvent& event) {
  return event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
}

KeyUse keyUse(const QKeyEvent& event) {
  using K = QKeySequence;
  if (isReturn(event.key()))
    return {(event.modifiers() & Qt::ShiftModifier) ? Action::NewLine : Action::Commit};
  if (event.key() == Qt::Key_Escape) return {Action::Cancel};
  struct Standard {
    K::StandardKey key;
    Action action;
    bool extend;
  };
  static const Standard kStandard[] = {
      {K::MoveToNextChar, Action::Right, false},        {K::SelectNextChar, Action::Right, true},
      {K::MoveToPreviousChar, Action::Left, false},     {K::SelectPreviousChar, Action::Left, true},
      {K::MoveToNextWord, Action::WordRight, false},    {K::SelectNextWord, Action::WordRight, true},
      {K::MoveToPreviousWord, Action::WordLeft, false}, {K::SelectPreviousWord, Action::WordLeft, true},
      {K::MoveToNextLine, Action::Down, false},         {K::SelectNextLine, Action::Down, true},
      {K::MoveToPreviousLine, Action::Up, false},       {K::SelectPreviousLine, Action::Up, true},
      {K::MoveToStartOfLine, Action::LineStart, false}, {K::SelectStartOfLine, Action::LineStart, true},
      {K::MoveToEndOfLine, Action::LineEnd, false},     {K::SelectEndOfLine, Action::LineEnd, true},
      {K::MoveToStartOfDocument, Action::TextStart, false}, {K::SelectStartOfDocument, Action::TextStart, true},
      {K::MoveToEndOfDocument, Action::TextEnd, false}, {K::SelectEndOfDocument, Action::TextEnd, true},
      {K::DeleteStartOfWord, Action::DeleteWordBack, false},
      {K::DeleteEndOfWord, Action::DeleteWordForward, false},
      {K::Delete, Action::DeleteForward, false},        {K::Backspace, Action::Backspace, false},
      {K::SelectAll, Action::SelectAll, false},         {K::Copy, Action::Copy, false},
      {K::Cut, Action::Cut, false},                     {K::Paste, Action::Paste, false},
      {K::Undo, Action::Undo, false},                   {K::Redo, Action::Redo, false},
  };
  for (const Standard& standard : kStandard)
    if (event.matches(standard.key)) return {standard.action, standard.extend};
  // Shift+Backspace deletes backwards too, as in the usual line edits.
  if (event.key() == Qt::Key_Backspace && !commandModifiers(event)) return {Action::Backspace};
  if (!commandModifiers(event) && printable(event.text())) return {Action::Insert};
  return {};
}

// Text from the clipboard as a name holds it: line breaks "\n", no other control characters
// but the tab.
QString pastable(QString text) {
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  text.removeIf([](QChar c) { return c.category() == QChar::Other_Control && c != u'\n' && c != u'\t'; });
  return text;
}

// The text as the layout shows it: a line break is a line separator (one character for one).
QString shownText(const QString& text) {
  QString shown = text;
  shown.replace(QLatin1Char('\n'), QChar::LineSeparator);
  return shown;
}

}  // namespace

InPlaceEditor::InPlaceEditor(const engine::Object& object, const std::string& name, Start start)
    : textBox_(unitBoxF(object.x, object.y, object.width, object.height)),
      font_(textFont(object)),
      alignment_(textAlignment(object.look().alignment)),
      color_(resolveColor(object.look().color)),
      name_(withNewlineBreaks(name)) {
  // Typing must show: a text whose colour is transparent is typed in black.
  if (color_.alpha() == 0) color_ = Qt::black;
  if (object.look().background_mode == kBackgroundOpaque && !isTransparentColor(object.look().background_color))
    background_ = resolveColor(object.look().background_color);
  if (start == Start::NameSelected) {
    text_ = name_;
    anchor_ = 0;
    cursor_ = static_cast<int>(text_.size());
  }
  relayout();
}

InPlaceEditor::~InPlaceEditor() = default;

std::string InPlaceEditor::typedName() const {
  QString name = text_;
  name.replace(QLatin1Char('\n'), QLatin1Char('\r'));
  return name.toStdString();
}

void InPlaceEditor::keepPreedit() {
  if (preedit_.isEmpty()) return;
  const QString spelt = preedit_;
  preedit_.clear();
  preeditFormats_.clear();
  remember();
  replaceSelection(spelt);
}

// ---- Layout ---------------------------------------------------------------------------------

void InPlaceEditor::relayout() {
  layout_ = std::make_unique<QTextLayout>(shownText(text_), font_);
  layout_->setTextOption(boxedTextOption(alignment_));
  QList<QTextLayout::FormatRange> formats;
  if (!preedit_.isEmpty()) {
    layout_->setPreeditArea(cursor_, preedit_);
    // What the input method is spelling is underlined, whatever it asks for besides.
    QTextLayout::FormatRange spelling;
    spelling.start = cursor_;
    spelling.length = static_cast<int>(preedit_.size());
    spelling.format.setFontUnderline(true);
    formats << spelling;
    for (QTextLayout::FormatRange asked : preeditFormats_) {
      asked.start += cursor_;
      formats << asked;
    }
  }
  layout_->setFormats(formats);
  height_ = layOutLines(*layout_, textBox_.width());
}

QPointF InPlaceEditor::origin() const {
  // The lines stand centred in the box, as the painter sets them; more than it holds grow down.
  return {textBox_.left(), textBox_.top() + std::max<qreal>(0, (textBox_.height() - height_) / 2)};
}

int InPlaceEditor::layoutCursor() const {
  return cursor_ + (preedit_.isEmpty() ? 0 : preeditCursor_);
}

QRectF InPlaceEditor::box() const {
  return QRectF(textBox_.topLeft(), QSizeF(textBox_.width(), std::max(textBox_.height(), height_)));
}

QRectF InPlaceEditor::cursorBox(qreal width) const {
  const int position = layoutCursor();
  const QTextLine line = layout_->lineForTextPosition(position);
  if (!line.isValid()) return QRectF(origin(), QSizeF(width, QFontMetricsF(font_).height()));
  const QPointF at = origin() + QPointF(line.cursorToX(position), line.y());
  return QRectF(at, QSizeF(width, line.height()));
}

QFont InPlaceEditor::screenFont(float zoom) const {
  QFont font = font_;
  font.setPixelSize(std::max(1, qRound(font_.pixelSize() * zoom / kUnitsPerPixel)));
  return font;
}

void InPlaceEditor::paint(QPainter& painter, qreal pixel) const {
  const QRectF area = box();
  painter.save();
  // The lines below the box lie over whatever is below it, and must read all the same.
  if (background_) painter.fillRect(area, *background_);
  else if (area.height() > textBox_.height())
    painter.fillRect(QRectF(textBox_.bottomLeft(), area.bottomRight()), Qt::white);
  QPen frame(kFrameColor);
  frame.setCosmetic(true);
  frame.setWidth(1);
  painter.setPen(frame);
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(area);

  QList<QTextLayout::FormatRange> selections;
  if (hasSelection()) {
    const QPalette palette = QGuiApplication::palette();
    QTextLayout::FormatRange selected;
    selected.start = std::min(cursor_, anchor_);
    selected.length = std::abs(cursor_ - anchor_);
    selected.format.setBackground(palette.brush(QPalette::Active, QPalette::Highlight));
    selected.format.setForeground(palette.brush(QPalette::Active, QPalette::HighlightedText));
    selections << selected;
  }
  painter.setPen(color_);
  // Only the lines in view are drawn: a long text has thousands below the window's edge.
  const QRectF shown = painter.clipBoundingRect();
  layout_->draw(&painter, origin(), selections, shown.isEmpty() ? area : shown.intersected(area));
  // The cursor covers whole device pixels: one column, never two half-lit ones.
  painter.setRenderHint(QPainter::Antialiasing, false);
  if (preedit_.isEmpty() || preeditCursorShown_)
    painter.fillRect(cursorBox(pixel), color_);
  painter.restore();
}

// ---- Editing ----------------------------------------------------------------------------------

void InPlaceEditor::remember() {
  undone_.push_back({text_, cursor_, anchor_});
  redone_.clear();
}

void InPlaceEditor::replaceSelection(const QString& with) {
  const int from = std::min(cursor_, anchor_);
  text_.replace(from, std::abs(cursor_ - anchor_), with);
  cursor_ = anchor_ = from + static_cast<int>(with.size());
  relayout();
}

void InPlaceEditor::moveTo(int position, bool extend) {
  cursor_ = std::clamp(position, 0, static_cast<int>(text_.size()));
  if (!extend) anchor_ = cursor_;
}

int InPlaceEditor::lineMove(int lines) const {
  const QTextLine line = layout_->lineForTextPosition(cursor_);
  if (!line.isValid()) return cursor_;
  const int target = line.lineNumber() + lines;
  if (target < 0) return 0;
  if (target >= layout_->lineCount()) return static_cast<int>(text_.size());
  return layout_->lineAt(target).xToCursor(line.cursorToX(cursor_));
}

int InPlaceEditor::lineEdge(bool end) const {
  const QTextLine line = layout_->lineForTextPosition(cursor_);
  if (!line.isValid()) return cursor_;
  if (!end) return line.textStart();
  int edge = line.textStart() + line.textLength();
  // Before the line break that ends the line, not after it.
  if (edge > line.textStart() && edge <= text_.size() && text_.at(edge - 1) == u'\n') --edge;
  return edge;
}

int InPlaceEditor::positionAt(QPointF point) const {
  const QPointF inside = point - origin();
  for (int i = 0; i < layout_->lineCount(); ++i) {
    const QTextLine line = layout_->lineAt(i);
    if (inside.y() < line.y() + line.height() || i + 1 == layout_->lineCount())
      return line.xToCursor(inside.x());
  }
  return 0;
}

QString InPlaceEditor::selectedText() const {
  return text_.mid(std::min(cursor_, anchor_), std::abs(cursor_ - anchor_));
}

void InPlaceEditor::undo(std::vector<Snapshot>& from, std::vector<Snapshot>& to) {
  if (from.empty()) return;
  to.push_back({text_, cursor_, anchor_});
  const Snapshot back = from.back();
  from.pop_back();
  text_ = back.text;
  cursor_ = back.cursor;
  anchor_ = back.anchor;
  relayout();
}

bool InPlaceEditor::usesKey(const QKeyEvent& event) { return keyUse(event).action != Action::None; }

bool InPlaceEditor::startsTyping(const QKeyEvent& event) {
  return keyUse(event).action == Action::Insert;
}

InPlaceEditor::KeyResult InPlaceEditor::keyPress(const QKeyEvent& event) {
  const KeyUse use = keyUse(event);
  auto boundary = [this](int from, bool forward, QTextLayout::CursorMode mode) {
    return forward ? layout_->nextCursorPosition(from, mode) : layout_->previousCursorPosition(from, mode);
  };
  // Deleting: the selection, or from the cursor to `to`.
  auto erase = [this](int to) {
    if (!hasSelection()) anchor_ = to;
    if (!hasSelection()) return;
    remember();
    replaceSelection(QString());
  };
  switch (use.action) {
    case Action::None: return KeyResult::Unused;
    case Action::Commit: return KeyResult::Commit;
    case Action::Cancel: return KeyResult::Cancel;
    case Action::Insert:
    case Action::NewLine:
      remember();
      replaceSelection(use.action == Action::NewLine ? QStringLiteral("\n") : event.text());
      break;
    case Action::Backspace: erase(boundary(cursor_, false, QTextLayout::SkipCharacters)); break;
    case Action::DeleteForward: erase(boundary(cursor_, true, QTextLayout::SkipCharacters)); break;
    case Action::DeleteWordBack: erase(boundary(cursor_, false, QTextLayout::SkipWords)); break;
    case Action::DeleteWordForward: erase(boundary(cursor_, true, QTextLayout::SkipWords)); break;
    case Action::Left:
    case Action::Right: {
      const bool right = use.action == Action::Right;
      // A selection given up by a move leaves the cursor at its edge on that side.
      if (hasSelection() && !use.extend)
        moveTo(right ? std::max(cursor_, anchor_) : std::min(cursor_, anchor_), false);
      else
        moveTo(boundary(cursor_, right, QTextLayout::SkipCharacters), use.extend);
      break;
    }
    case Action::WordLeft: moveTo(boundary(cursor_, false, QTextLayout::SkipWords), use.extend); break;
    case Action::WordRight: moveTo(boundary(cursor_, true, QTextLayout::SkipWords), use.extend); break;
    case Action::Up: moveTo(lineMove(-1), use.extend); break;
    case Action::Down: moveTo(lineMove(1), use.extend); break;
    case Action::LineStart: moveTo(lineEdge(false), use.extend); break;
    case Action::LineEnd: moveTo(lineEdge(true), use.extend); break;
    case Action::TextStart: moveTo(0, use.extend); break;
    case Action::TextEnd: moveTo(static_cast<int>(text_.size()), use.extend); break;
    case Action::SelectAll:
      anchor_ = 0;
      cursor_ = static_cast<int>(text_.size());
      break;
    case Action::Copy:
    case Action::Cut:
      if (!hasSelection()) break;
      QGuiApplication::clipboard()->setText(selectedText());
      if (use.action == Action::Cut) erase(cursor_);
      break;
    case Action::Paste: {
      const QString pasted = pastable(QGuiApplication::clipboard()->text());
      if (pasted.isEmpty()) break;
      remember();
      replaceSelection(pasted);
      break;
    }
    case Action::Undo: undo(undone_, redone_); break;
    case Action::Redo: undo(redone_, undone_); break;
  }
  return KeyResult::Typed;
}

// ---- The input method -----------------------------------------------------------------------

void InPlaceEditor::inputMethod(const QInputMethodEvent& event) {
  const bool replaces = event.replacementLength() > 0 || event.replacementStart() != 0;
  if (!event.commitString().isEmpty() || replaces) {
    remember();
    if (replaces) {
      // The input method replaces text around the cursor with what it commits.
      anchor_ = std::clamp(cursor_ + event.replacementStart(), 0, static_cast<int>(text_.size()));
      cursor_ = std::clamp(anchor_ + event.replacementLength(), 0, static_cast<int>(text_.size()));
    }
    replaceSelection(pastable(event.commitString()));
  }
  preedit_ = event.preeditString();
  preeditCursor_ = static_cast<int>(preedit_.size());
  preeditCursorShown_ = true;
  preeditFormats_.clear();
  for (const QInputMethodEvent::Attribute& attribute : event.attributes()) {
    switch (attribute.type) {
      case QInputMethodEvent::Cursor:
        preeditCursor_ = std::clamp(attribute.start, 0, static_cast<int>(preedit_.size()));
        preeditCursorShown_ = attribute.length != 0;
        break;
      case QInputMethodEvent::TextFormat: {
        const QTextCharFormat format = qvariant_cast<QTextFormat>(attribute.value).toCharFormat();
        if (format.isValid() && attribute.start >= 0 && attribute.length > 0)
          preeditFormats_ << QTextLayout::FormatRange{attribute.start, attribute.length, format};
        break;
      }
      case QInputMethodEvent::Selection:
        // Where the cursor goes in the text itself (not in the preedit).
        anchor_ = std::clamp(attribute.start, 0, static_cast<int>(text_.size()));
        cursor_ = std::clamp(attribute.start + attribute.length, 0, static_cast<int>(text_.size()));
        break;
      default: break;
    }
  }
  relayout();
}

QVariant InPlaceEditor::query(Qt::InputMethodQuery query) const {
  switch (query) {
    case Qt::ImEnabled: return true;
    case Qt::ImCursorRectangle: return cursorBox();
    case Qt::ImAnchorRectangle: {
      const QTextLine line = layout_->lineForTextPosition(anchor_);
      if (!line.isValid()) return cursorBox();
      return QRectF(origin() + QPointF(line.cursorToX(anchor_), line.y()), QSizeF(0, line.height()));
    }
    case Qt::ImInputItemClipRectangle: return box();
    case Qt::ImCursorPosition:
    case Qt::ImAbsolutePosition: return cursor_;
    case Qt::ImAnchorPosition: return anchor_;
    case Qt::ImSurroundingText: return text_;
    case Qt::ImCurrentSelection: return selectedText();
    case Qt::ImTextBeforeCursor: return text_.left(cursor_);
    case Qt::ImTextAfterCursor: return text_.mid(cursor_);
    case Qt::ImMaximumTextLength: return QVariant();
    case Qt::ImHints: return static_cast<int>(Qt::ImhMultiLine);
    case Qt::ImReadOnly: return false;
    case Qt::ImEnterKeyType: return Qt::EnterKeyDone;
    default: return QVariant();
  }
}

// ---- The mouse ----------------------------------------------------------------------------------

void InPlaceEditor::pressAt(QPointF point, bool extend) { moveTo(positionAt(point), extend); }

void InPlaceEditor::selectWordAt(QPointF point) {
  const int at = positionAt(point);
  QTextBoundaryFinder words(QTextBoundaryFinder::Word, text_);
  words.setPosition(at);
  const int start = words.isAtBoundary() && (words.boundaryReasons() & QTextBoundaryFinder::StartOfItem)
                        ? at
                        : std::max<int>(0, static_cast<int>(words.toPreviousBoundary()));
  words.setPosition(start);
  const qsizetype end = words.toNextBoundary();
  anchor_ = start;
  cursor_ = end < 0 ? static_cast<int>(text_.size()) : static_cast<int>(end);
}

}  // namespace flow::ui
