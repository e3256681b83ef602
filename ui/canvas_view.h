#pragma once
// The canvas control dw_drawing on screen: paints the engine's objects, scrolls over the
// drawing area, turns mouse input into the engine's pointer position, drags and resizes
// moveable objects, and reports the canvas events as signals (the main window connects them
// to the designer). It shows the drawing at a scale of its own (zoom, see view_scale.h and
// canvas_zoom.cpp), which the designer reads as ir_zoom and the engine never sees.

#include <QAbstractScrollArea>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/canvas.h"
#include "interaction/selection.h"
#include "interaction/typing.h"
#include "ui/in_place_editor.h"
#include "ui/view_scale.h"
#include "render/window_units.h"

class QLabel;
class QTimer;

namespace flow::ui {

class CanvasPainter;

class CanvasView : public QAbstractScrollArea {
  Q_OBJECT
 public:
  explicit CanvasView(engine::Canvas& canvas, QWidget* parent = nullptr);
  ~CanvasView() override;

  engine::Canvas& canvas() { return canvas_; }
  // The selection the view shows, over the drawing's model: its highlight and its handles are
  // painted over the drawing, and a press on a handle grabs the block's corner.
  void showSelection(Selection* selection, const FlowModel* model);

  // How many frames have been painted from the engine's objects (not counting repeats of the
  // last frame while the engine's redraw is off).
  int framesPainted() const;
  // The drawing area the scroll bars cover, in window units.
  QSize drawingSize() const;
  // Brings the scroll ranges up to date with the engine's objects now; changes of the engine
  // otherwise do it once the event loop runs.
  void updateDrawingArea();

  // ---- Zoom: a property of the view, never saved and never an edit of the drawing ----------
  float zoom() const { return scale_.zoom(); }
  // Shows the drawing at `zoom` (clamped to 10 % .. 400 %), keeping the drawing point under
  // the viewport pixel `anchor` where it is on the screen as far as scrolling allows.
  void zoomAt(float zoom, QPoint anchor);
  void zoomIn();     // one step, around the middle of the viewport
  void zoomOut();
  void resetZoom();  // back to 100 %, around the middle
  // The zoom at which every drawn object (not the empty background) fits into the viewport,
  // scrolled so that they are in view.
  void fitDrawing();
  // Drawing units that `pixels` viewport pixels span at the present scale.
  int unitsOfPixels(int pixels) const { return scale_.unitsOf(pixels); }
  // The file of the drawing shown ("" for a new one): pictures with relative paths are found
  // beside it.
  void setDrawingFile(const std::string& drawingFile);
  // The label at the viewport's corner that shows the scale for a moment after each change.
  QLabel* scaleLabel() const { return scaleLabel_; }

  // ---- Typing on the canvas (canvas_typing.cpp) -------------------------------------------
  // A key typed on the selected block types its name anew where it stands; an input method's
  // first preedit or commit does the same. While it types the view keeps the keyboard focus
  // and is the input method's client: from the moment a block is selected it answers where
  // the typed text will stand, so no key of an input method is lost when typing starts.
  struct TypingHooks {
    std::function<std::optional<TypingTarget>()> target;  // what typing edits now
    std::function<void(const TypingTarget&, const std::string&)> write;  // a typed name, one step
  };
  void setTyping(TypingHooks hooks);
  // F2 or Enter: types over the selected block's name, all of it selected; false when nothing
  // selected has a name to type.
  bool typeOverSelected();
  // Ends typing: what was typed is written as one step (nothing when it is unchanged), or
  // given up. Either does nothing while nothing is being typed.
  void commitTyping();
  void cancelTyping();
  bool typing() const { return editor_ != nullptr; }
  // The editor while typing (null otherwise), for what the view shows of it.
  const InPlaceEditor* editor() const { return editor_.get(); }

 signals:
  void clicked();          // left press (after the engine's pointer is set)
  void doubleClicked();    // left double click
  void rightButtonDown();  // right press
  void leftButtonUp();     // left release
  void zoomChanged(float zoom);
  // The pointer moved over the drawing, to this point (drawing units), a button held or not.
  void pointerMoved(QPoint drawingUnits);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  bool viewportEvent(QEvent* event) override;
  // Typing (canvas_typing.cpp).
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void onCanvasChanged();
  void scheduleDrawingAreaUpdate();
  void renderFrame(const QRect& dirty);
  // The four handles, black squares over everything else.
  void paintHandles(QPainter& painter);
  void sendScrollPosition();
  void setPointerPosition(const QPoint& pixel);
  QPoint drawingPoint(const QPoint& pixel) const;
  void holdEdgeAtPointer(const QPoint& pixel);
  void beginDrag(const QPoint& pixel);
  void continueDrag(const QPoint& pixel);
  void updateCursor(const QPoint& pixel);
  // The tooltip of the block under `pixel`: its whole name and description (block_tooltip.h).
  void showBlockTip(const QPoint& pixel, const QPoint& globalPixel);
  // Zoom (canvas_zoom.cpp): the scroll ranges for the scale, a new scale with the drawing
  // point wanted at the viewport's corner, the scale label.
  void updateScrollRanges();
  void applyScale(float zoom, QPointF scrollUnits);
  void showScaleLabel();
  void placeScaleLabel();
  // The drawing point at the viewport's corner after the user moved a scroll bar.
  void takeScrollFromBars();
  // Typing (canvas_typing.cpp): the editor started over the selected block's text, and
  // closed; the editor that typing would start (for the input method's questions before the
  // first key); a box of units in the view's own coordinates, as an input method takes them;
  // the input method told again where the cursor is, once the event loop runs.
  bool beginTyping(InPlaceEditor::Start start);
  void endTyping();
  std::unique_ptr<InPlaceEditor> editorFor(const TypingTarget& target, InPlaceEditor::Start start) const;
  std::unique_ptr<InPlaceEditor> conditionEditor(const engine::Object& firstSegment,
                                                 const std::string& condition, InPlaceEditor::Start start) const;
  QRectF viewRect(const QRectF& units) const;
  void tellInputMethod();
  void noteTypedChange(const engine::Change& change);
  // The mouse while typing: a press in the editor places its cursor (true: used); a press
  // elsewhere commits what was typed and goes on as a press.
  bool pressWhileTyping(QMouseEvent* event);
  bool dragWhileTyping(QMouseEvent* event);
  bool releaseWhileTyping(QMouseEvent* event);
  bool doubleClickWhileTyping(QMouseEvent* event);
  void paintTyping(QPainter& painter);
  // The cursor over the canvas is worked out afresh at the next move.
  void markHoverUnknown();

  engine::Canvas& canvas_;
  Selection* selection_ = nullptr;
  const FlowModel* model_ = nullptr;
  int selectionSubscription_ = -1;
  struct State;
  State* state_;
  ViewScale scale_;
  bool settingScroll_ = false;  // the scroll bars are being set from scale_, not by the user
  int wheelZoomDelta_ = 0;      // wheel turns not yet a whole zoom step
  QLabel* scaleLabel_ = nullptr;
  QTimer* scaleLabelTimer_ = nullptr;
  TypingHooks typingHooks_;
  std::unique_ptr<InPlaceEditor> editor_;
  std::optional<TypingTarget> typed_;  // what the editor types over
  bool selectingText_ = false;         // the left button is down in the editor
  bool inputMethodPending_ = false;
};

}  // namespace flow::ui
