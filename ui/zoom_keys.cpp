#include "ui/zoom_keys.h"

#include <QKeySequence>
#include <QShortcut>

#include "ui/canvas_view.h"

namespace flow::ui {

void addZoomKeys(QWidget* window, CanvasView* view) {
  struct Key {
    QKeyCombination keys;
    void (CanvasView::*action)();
  };
  // The keypad's plus and minus zoom as well; on most layouts "+" needs Shift, so Ctrl+= is
  // the unshifted way to zoom in.
  const Key keys[] = {
      {Qt::CTRL | Qt::Key_Equal, &CanvasView::zoomIn},
      {Qt::CTRL | Qt::Key_Plus, &CanvasView::zoomIn},
      {QKeyCombination(Qt::ControlModifier | Qt::KeypadModifier, Qt::Key_Plus), &CanvasView::zoomIn},
      {Qt::CTRL | Qt::Key_Minus, &CanvasView::zoomOut},
      {QKeyCombination(Qt::ControlModifier | Qt::KeypadModifier, Qt::Key_Minus), &CanvasView::zoomOut},
      {Qt::CTRL | Qt::Key_0, &CanvasView::resetZoom},
      {Qt::CTRL | Qt::SHIFT | Qt::Key_0, &CanvasView::fitDrawing},
  };
  for (const Key& key : keys) {
    auto* shortcut = new QShortcut(QKeySequence(key.keys), window);
    shortcut->setContext(Qt::WindowShortcut);
    QObject::connect(shortcut, &QShortcut::activated, view, key.action);
  }
}

}  // namespace flow::ui
