#pragma once
// The editor that types over a text of the drawing where it stands: a block's caption or a
// text block. It sets its lines as the painter sets the text's (the same font, size, colour,
// alignment, wrapping and line spacing, from render/), so that it lies exactly over the text
// at every scale; it grows downward when the text needs more lines than its box holds.
//
// It is no widget of its own: the canvas view keeps the keyboard focus while it types, so an
// input method that is spelling the first letters keeps its client and loses nothing. The view
// hands it the keys and the input method's events and paints it over the drawing. Everything
// here is in window units; the view's painter and scale turn them into pixels.

#include <QColor>
#include <QFont>
#include <QList>
#include <QRectF>
#include <QString>
#include <QTextLayout>
#include <QVariant>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/object.h"

class QInputMethodEvent;
class QKeyEvent;
class QPainter;

namespace flow::ui {

class InPlaceEditor {
 public:
  enum class Start {
    ReplacingName,  // a key typed on the block: the name typed anew, from nothing
    NameSelected,   // F2 or Enter: the whole name there, selected, so that a key replaces it
  };
  // Types over the text object `object`, whose name (as the drawing holds it) is `name`.
  InPlaceEditor(const engine::Object& object, const std::string& name, Start start);
  ~InPlaceEditor();
  InPlaceEditor(const InPlaceEditor&) = delete;
  InPlaceEditor& operator=(const InPlaceEditor&) = delete;

  // ---- What is typed -----------------------------------------------------------------------
  // The text, line breaks "\n", without what an input method is still spelling.
  const QString& text() const { return text_; }
  // The text as the drawing takes a name: UTF-8, line breaks CR.
  std::string typedName() const;
  // Whether the text differs from the name it started on.
  bool changed() const { return text_ != name_; }
  // Whether an input method is spelling something (its preedit text shows at the cursor).
  bool composing() const { return !preedit_.isEmpty(); }
  // What the input method was spelling is taken as typed (the editor closes while it spells).
  void keepPreedit();

  // ---- Keys and the input method -------------------------------------------------------------
  enum class KeyResult { Typed, Commit, Cancel, Unused };
  // Acts on a key: an edit of the text or of the cursor, or the end of typing.
  KeyResult keyPress(const QKeyEvent& event);
  // Whether the editor acts on the key (a shortcut of the window must then leave it alone).
  static bool usesKey(const QKeyEvent& event);
  // Whether a key typed on a selected block starts typing: a printable character.
  static bool startsTyping(const QKeyEvent& event);
  // The preedit text shown underlined at the cursor, the commit string inserted.
  void inputMethod(const QInputMethodEvent& event);
  // The answers an input method asks for; rectangles in window units.
  QVariant query(Qt::InputMethodQuery query) const;

  // ---- The mouse (window units) ---------------------------------------------------------------
  bool contains(QPointF point) const { return box().contains(point); }
  // A press puts the cursor under the point (with `extend`, the selection reaches it).
  void pressAt(QPointF point, bool extend);
  void dragTo(QPointF point) { pressAt(point, true); }
  // A double click selects the word under the point.
  void selectWordAt(QPointF point);

  // ---- Where it lies and how it shows (window units) --------------------------------------------
  // What it covers: the text's box, grown downward to hold every line.
  QRectF box() const;
  // The cursor: as high as its line, `width` wide.
  QRectF cursorBox(qreal width = 0) const;
  // Paints it with `painter` set up in window units; `pixel` is one device pixel in units.
  void paint(QPainter& painter, qreal pixel) const;
  // The font as the screen shows it at `zoom`.
  QFont screenFont(float zoom) const;

 private:
  struct Snapshot {
    QString text;
    int cursor, anchor;
  };
  void relayout();
  QPointF origin() const;
  // Layout positions count the preedit text; the text's positions do not.
  int layoutCursor() const;
  void remember();
  void replaceSelection(const QString& with);
  void moveTo(int position, bool extend);
  int lineMove(int lines) const;
  int lineEdge(bool end) const;
  int positionAt(QPointF point) const;
  bool hasSelection() const { return cursor_ != anchor_; }
  QString selectedText() const;
  void undo(std::vector<Snapshot>& from, std::vector<Snapshot>& to);

  // The text object's look.
  QRectF textBox_;
  QFont font_;
  Qt::Alignment alignment_;
  QColor color_;
  std::optional<QColor> background_;

  QString name_;  // the name it started on, line breaks "\n"
  QString text_;
  int cursor_ = 0;
  int anchor_ = 0;
  QString preedit_;
  int preeditCursor_ = 0;
  bool preeditCursorShown_ = true;
  QList<QTextLayout::FormatRange> preeditFormats_;
  std::vector<Snapshot> undone_, redone_;

  std::unique_ptr<QTextLayout> layout_;
  qreal height_ = 0;  // of all lines
};

}  // namespace flow::ui
