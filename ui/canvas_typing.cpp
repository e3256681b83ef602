// The canvas view's typing: a key typed on the selected block, an input method's first
// preedit or commit, F2 or Enter start the editor over the block's text (ui/in_place_editor.h);
// the view hands it the keys, the input method's events and the mouse, paints it over the
// drawing, and answers the input method's questions for it. Enter, a click elsewhere, the
// focus going to another control or a command of the window commit what was typed, as one
// step; Esc gives it up.

#include <QFocusEvent>
#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

#include "core/connector_label.h"
#include "render/canvas_painter.h"
#include "ui/canvas_view.h"
#include "ui/cursors.h"

namespace flow::ui {
namespace {

using Start = InPlaceEditor::Start;

// Leaving for a popup or another window keeps the text being typed: the user comes back to it.
bool keepsTyping(Qt::FocusReason reason) {
  return reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason;
}

}  // namespace

void CanvasView::setTyping(TypingHooks hooks) {
  typingHooks_ = std::move(hooks);
  // The answer to the input method's "enabled?" changes with the selection (inputMethodQuery).
  setAttribute(Qt::WA_InputMethodEnabled, true);
  tellInputMethod();
}

std::unique_ptr<InPlaceEditor> CanvasView::editorFor(const TypingTarget& target, Start start) const {
  const engine::Object* object = canvas_.Find(target.object);
  if (!object) return nullptr;
  if (target.is_condition()) return conditionEditor(*object, target.text, start);
  return std::make_unique<InPlaceEditor>(*object, target.text, start);
}

// A condition is typed where its label is painted, in the label's letters on its white ground:
// one line as wide as a label's longest, centred on the middle of the connector's longest leg.
std::unique_ptr<InPlaceEditor> CanvasView::conditionEditor(const engine::Object& firstSegment,
                                                           const std::string& condition, Start start) const {
  const std::optional<LabelPlace> place = label_place_for(canvas_, firstSegment, condition);
  if (!place) return nullptr;
  engine::Style look = engine::DefaultStyle(engine::ObjectType::Text);
  look.font_height = kLabelFontUnits;  // window units
  look.alignment = 2;                  // centred
  look.color = 0;
  look.background_mode = 2;  // opaque, white
  look.background_color = 16777215;
  engine::Object box;
  box.type = engine::ObjectType::Text;
  box.style = &look;
  box.x = static_cast<int>(place->x) - kMostLabelLineUnits / 2;
  box.y = static_cast<int>(place->y) - kLabelLineUnits / 2;
  box.width = kMostLabelLineUnits;
  box.height = kLabelLineUnits;
  return std::make_unique<InPlaceEditor>(box, condition, start);
}

bool CanvasView::beginTyping(Start start) {
  if (!typingHooks_.target) return false;
  std::optional<TypingTarget> target = typingHooks_.target();
  if (!target) return false;
  editor_ = editorFor(*target, start);
  if (!editor_) return false;
  typed_ = std::move(target);
  // F2 from anywhere in the window types on the canvas.
  if (!hasFocus()) setFocus(Qt::OtherFocusReason);
  viewport()->update();
  tellInputMethod();
  return true;
}

void CanvasView::endTyping() {
  editor_.reset();
  typed_.reset();
  selectingText_ = false;
  markHoverUnknown();
  viewport()->setCursor(cursorForPointer(canvas_.Pointer()));
  viewport()->update();
  tellInputMethod();
}

bool CanvasView::typeOverSelected() {
  commitTyping();
  return beginTyping(Start::NameSelected);
}

void CanvasView::commitTyping() {
  if (!editor_) return;
  // What the input method is still spelling belongs to the text: it commits it now (to the
  // view, while the view has the focus), or the editor takes it as it shows.
  if (editor_->composing() && hasFocus()) QGuiApplication::inputMethod()->commit();
  if (!editor_) return;
  editor_->keepPreedit();
  const bool changed = editor_->changed();
  const std::string typed = editor_->typedName();
  const TypingTarget target = *typed_;
  endTyping();
  if (changed && typingHooks_.write) typingHooks_.write(target, typed);
}

void CanvasView::cancelTyping() {
  if (!editor_) return;
  const bool composing = editor_->composing();
  endTyping();
  if (composing && hasFocus()) QGuiApplication::inputMethod()->reset();
}

// ---- Keys and the input method ------------------------------------------------------------------

bool CanvasView::event(QEvent* event) {
  if (event->type() == QEvent::ShortcutOverride) {
    // The keys the editor uses are its own, not the window's (Enter, Esc, Delete, the arrows);
    // a printable key on a selected block starts typing.
    const auto* key = static_cast<QKeyEvent*>(event);
    if (editor_ ? InPlaceEditor::usesKey(*key) : InPlaceEditor::startsTyping(*key)) {
      event->accept();
      return true;
    }
  }
  return QAbstractScrollArea::event(event);
}

void CanvasView::keyPressEvent(QKeyEvent* event) {
  // The key that starts typing is the first one typed.
  if (!editor_ && InPlaceEditor::startsTyping(*event)) beginTyping(Start::ReplacingName);
  if (editor_) {
    switch (editor_->keyPress(*event)) {
      case InPlaceEditor::KeyResult::Typed:
        viewport()->update();
        tellInputMethod();
        event->accept();
        return;
      case InPlaceEditor::KeyResult::Commit:
        commitTyping();
        event->accept();
        return;
      case InPlaceEditor::KeyResult::Cancel:
        cancelTyping();
        event->accept();
        return;
      case InPlaceEditor::KeyResult::Unused: break;
    }
  }
  QAbstractScrollArea::keyPressEvent(event);
}

void CanvasView::inputMethodEvent(QInputMethodEvent* event) {
  const bool brings = !event->commitString().isEmpty() || !event->preeditString().isEmpty();
  // An input method speaking to the view after it lost the focus speaks of typing already
  // committed; with nothing to type over there is nothing to start.
  if (!editor_ && (!brings || !hasFocus() || !beginTyping(Start::ReplacingName))) {
    event->ignore();
    return;
  }
  editor_->inputMethod(*event);
  viewport()->update();
  tellInputMethod();
  event->accept();
}

QVariant CanvasView::inputMethodQuery(Qt::InputMethodQuery query) const {
  // Asked at every change of the selection: answered without laying anything out.
  if (query == Qt::ImEnabled) return editor_ || (typingHooks_.target && typingHooks_.target());
  // Before the first key, the answers are those of the editor that typing would start, so
  // that an input method that spells the first letters shows them where they will stand.
  std::unique_ptr<InPlaceEditor> wouldType;
  const InPlaceEditor* editor = editor_.get();
  if (!editor && typingHooks_.target) {
    if (std::optional<TypingTarget> target = typingHooks_.target())
      wouldType = editorFor(*target, Start::ReplacingName);
    editor = wouldType.get();
  }
  if (!editor) return QAbstractScrollArea::inputMethodQuery(query);
  switch (query) {
    case Qt::ImCursorRectangle:
    case Qt::ImAnchorRectangle: {
      QRectF box = viewRect(editor->query(query).toRectF());
      box.setWidth(std::max<qreal>(box.width(), 1));
      return box;
    }
    case Qt::ImInputItemClipRectangle:
      return viewRect(editor->query(query).toRectF()).intersected(QRectF(viewport()->geometry()));
    case Qt::ImFont: return editor->screenFont(scale_.zoom());
    default: return editor->query(query);
  }
}

QRectF CanvasView::viewRect(const QRectF& units) const {
  const qreal pixelsPerUnit = scale_.zoom() / kUnitsPerPixel;
  const QPointF topLeft = (units.topLeft() - QPointF(scale_.scroll())) * pixelsPerUnit;
  return QRectF(topLeft + QPointF(viewport()->geometry().topLeft()), units.size() * pixelsPerUnit);
}

void CanvasView::tellInputMethod() {
  if (!hasFocus()) return;
  // Whether it may spell on the canvas at all is told at once: the next key may be its first.
  QGuiApplication::inputMethod()->update(Qt::ImEnabled);
  if (inputMethodPending_) return;
  // Where the cursor is, once after a burst of changes.
  inputMethodPending_ = true;
  QTimer::singleShot(0, this, [this] {
    inputMethodPending_ = false;
    if (hasFocus()) QGuiApplication::inputMethod()->update(Qt::ImQueryAll);
  });
}

void CanvasView::focusOutEvent(QFocusEvent* event) {
  // The focus going to another control of the window ends typing, as a click elsewhere does.
  if (editor_ && !keepsTyping(event->reason())) commitTyping();
  QAbstractScrollArea::focusOutEvent(event);
}

void CanvasView::noteTypedChange(const engine::Change& change) {
  if (!typed_) return;
  const bool gone = change.kind == engine::Change::Kind::Replaced ||
                    (change.kind == engine::Change::Kind::Destroying && change.object &&
                     change.object->name == typed_->object);
  // The text typed over is no more (another drawing, the block deleted): nothing to write it
  // into. Typing ends once the canvas has finished its change.
  if (gone) QTimer::singleShot(0, this, [this] { cancelTyping(); });
}

// ---- The mouse --------------------------------------------------------------------------------------

bool CanvasView::pressWhileTyping(QMouseEvent* event) {
  if (!editor_) return false;
  const QPointF point = scale_.exactDrawingPoint(event->position());
  if (event->button() == Qt::LeftButton && editor_->contains(point)) {
    if (editor_->composing() && hasFocus()) QGuiApplication::inputMethod()->commit();
    editor_->keepPreedit();
    editor_->pressAt(point, event->modifiers() & Qt::ShiftModifier);
    selectingText_ = true;
    viewport()->update();
    tellInputMethod();
    return true;
  }
  commitTyping();
  return false;
}

bool CanvasView::dragWhileTyping(QMouseEvent* event) {
  if (!editor_) return false;
  const QPointF point = scale_.exactDrawingPoint(event->position());
  if (selectingText_) {
    editor_->dragTo(point);
    viewport()->update();
    tellInputMethod();
    return true;
  }
  if (event->buttons() == Qt::NoButton && editor_->contains(point)) {
    viewport()->setCursor(Qt::IBeamCursor);
    markHoverUnknown();
    return true;
  }
  return false;
}

bool CanvasView::releaseWhileTyping(QMouseEvent* event) {
  if (!selectingText_ || event->button() != Qt::LeftButton) return false;
  selectingText_ = false;
  return true;
}

bool CanvasView::doubleClickWhileTyping(QMouseEvent* event) {
  if (!editor_) return false;
  const QPointF point = scale_.exactDrawingPoint(event->position());
  if (event->button() != Qt::LeftButton || !editor_->contains(point)) return false;
  editor_->selectWordAt(point);
  viewport()->update();
  tellInputMethod();
  return true;
}

void CanvasView::paintTyping(QPainter& painter) {
  if (!editor_) return;
  CanvasPainter::beginUnits(painter, QPointF(scale_.scroll()), scale_.zoom());
  // The cursor one device pixel wide at every scale.
  editor_->paint(painter, kUnitsPerPixel / scale_.zoom() / viewport()->devicePixelRatioF());
}

}  // namespace flow::ui
