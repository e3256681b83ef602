#include "ui/zoom_field.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <cmath>

#include "ui/canvas_view.h"

namespace flow::ui {

std::optional<float> typedZoom(const QString& text) {
  QString number = text.trimmed();
  if (number.endsWith(QLatin1Char('%')) || number.endsWith(QChar(0xFF05)))  // % or ％
    number.chop(1);
  bool ok = false;
  const double percent = number.trimmed().toDouble(&ok);
  if (!ok || !(percent > 0) || !std::isfinite(percent)) return std::nullopt;
  return static_cast<float>(percent / 100.0);
}

QString zoomText(float zoom) {
  // Steps are whole percentages; a fitted scale shows one decimal at most.
  const double percent = std::round(zoom * 1000.0) / 10.0;
  return QString::number(percent, 'f', percent == std::round(percent) ? 0 : 1) + QLatin1Char('%');
}

ZoomField::ZoomField(CanvasView& view, QWidget* parent) : QComboBox(parent), view_(view) {
  setObjectName(QStringLiteral("status_zoom"));
  setEditable(true);
  setInsertPolicy(QComboBox::NoInsert);
  // Typed "15" means 15 %, not the 150 % a completion would make of it.
  setCompleter(nullptr);
  setToolTip(QStringLiteral("显示比例：单击后输入 10% 到 400% 之间的比例，按回车键应用"));
  for (float zoom = ViewScale::kMinimumZoom;; zoom = ViewScale::stepUp(zoom)) {
    addItem(zoomText(zoom));
    if (zoom >= ViewScale::kMaximumZoom) break;
  }
  setMaxVisibleItems(count());
  lineEdit()->installEventFilter(this);
  showZoom(view_.zoom());
  connect(&view_, &CanvasView::zoomChanged, this, [this](float zoom) { showZoom(zoom); });
  // A step chosen from the list, or a scale typed and confirmed with Enter.
  connect(this, &QComboBox::textActivated, this, [this](const QString& text) { apply(text); });
  connect(lineEdit(), &QLineEdit::returnPressed, this, [this] { apply(lineEdit()->text()); });
}

void ZoomField::apply(const QString& text) {
  const std::optional<float> zoom = typedZoom(text);
  if (zoom && ViewScale::clampZoom(*zoom) != view_.zoom())
    view_.zoomAt(*zoom, view_.viewport()->rect().center());
  // Also when the scale stayed (a text that is no scale, or the scale it was).
  showZoom(view_.zoom());
  // The keys go back to the drawing: Delete, the arrows and Enter act on the selection again.
  view_.setFocus();
}

void ZoomField::showZoom(float zoom) {
  const QString text = zoomText(zoom);
  const int step = findText(text);
  if (step >= 0) setCurrentIndex(step);
  setEditText(text);
}

bool ZoomField::eventFilter(QObject* watched, QEvent* event) {
  if (watched == lineEdit() && event->type() == QEvent::ShortcutOverride) {
    // While a scale is typed, Enter, Esc and the arrow keys belong to the field, not to the
    // window's keys for the selected block.
    switch (static_cast<QKeyEvent*>(event)->key()) {
      case Qt::Key_Return:
      case Qt::Key_Enter:
      case Qt::Key_Escape:
      case Qt::Key_Up:
      case Qt::Key_Down:
      case Qt::Key_Left:
      case Qt::Key_Right:
      case Qt::Key_Home:
      case Qt::Key_End:
        event->accept();
        return true;
      default: break;
    }
  }
  if (watched == lineEdit() && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
    showZoom(view_.zoom());  // the typing is given up
    view_.setFocus();
    return true;
  }
  return QComboBox::eventFilter(watched, event);
}

}  // namespace flow::ui
