#include "ui/status_bar.h"

#include <QEvent>
#include <QLabel>
#include <QStatusBar>
#include <QTime>
#include <QTimer>

#include "app/designer.h"
#include "canvas/object_kinds.h"
#include "connectors/line_tag.h"
#include "engine/object_box.h"
#include "ui/canvas_view.h"
#include "ui/drawing_counts.h"
#include "ui/main_window.h"
#include "ui/qt_window_system.h"
#include "ui/units.h"
#include "ui/view_selection.h"
#include "ui/zoom_field.h"

namespace flow::ui {
namespace {

// A name longer than this is cut, so that the fields after it stay in view.
constexpr int kLongestName = 16;

struct Kind {
  engine::ObjectType type;
  const char* word;
};

// What each kind of block is called where the user sees it (as its button calls it).
constexpr Kind kKinds[] = {
    {engine::ObjectType::Ellipse, "任务"},      {engine::ObjectType::RoundRectangle, "过程"},
    {engine::ObjectType::Rectangle, "转填任务"}, {engine::ObjectType::Bitmap, "图片"},
    {engine::ObjectType::Text, "文本"},
};

QString kindWord(engine::ObjectType type) {
  for (const Kind& kind : kKinds)
    if (kind.type == type) return QString::fromUtf8(kind.word);
  return {};
}

// The first line of a block's text, cut to a length that leaves room for the rest.
QString shortName(const std::string& text) {
  QString name = QString::fromStdString(text).section(QLatin1Char('\n'), 0, 0).trimmed();
  name.remove(QLatin1Char('\r'));
  if (name.size() > kLongestName) name = name.left(kLongestName) + QStringLiteral("…");
  return name;
}

// The text a block shows: its caption's for a shape, its own for a text block.
QString blockName(const engine::Canvas& canvas, const std::string& block) {
  const engine::Object* holder = canvas.Find(kinds::text_holder_of(block));
  return holder ? shortName(holder->text) : QString();
}

QString boxText(const engine::Box& box) {
  auto pixels = [](std::int64_t units) { return QString::number(unitsToPixels(units)); };
  return QStringLiteral("位置 %1, %2 · 大小 %3 × %4")
      .arg(pixels(box.left), pixels(box.top), pixels(box.right - box.left),
           pixels(box.bottom - box.top));
}

QString connectorText(const engine::Canvas& canvas, const std::string& connector) {
  engine::Box box;
  bool any = false;
  for (const std::string& name : kinds::segment_names_of(connector)) {
    const engine::Object* segment = canvas.Find(name);
    if (!segment) continue;
    const engine::Box piece = engine::FootprintOf(*segment);
    if (any) box.Unite(piece); else box = piece;
    any = true;
  }
  if (!any) return {};
  const engine::Object* first = canvas.Find(connector);
  const line_tag tag = parse_line_tag_text(first ? first->tag : std::string());
  const QString from = blockName(canvas, kinds::shape_or_self(tag.is_start_object));
  const QString to = blockName(canvas, kinds::shape_or_self(tag.is_end_object));
  const QString ends = from.isEmpty() && to.isEmpty()
                           ? QString()
                           : QStringLiteral("「%1 → %2」").arg(from, to);
  return QStringLiteral("流向%1 %2 · %3")
      .arg(ends, QString::fromStdString(connector), boxText(box));
}

QString blockText(const engine::Canvas& canvas, const std::string& block) {
  const engine::Object* object = canvas.Find(block);
  if (!object) return {};
  const QString name = blockName(canvas, block);
  return QStringLiteral("%1%2 %3 · %4")
      .arg(kindWord(object->type), name.isEmpty() ? QString() : QStringLiteral("「%1」").arg(name),
           QString::fromStdString(block), boxText(engine::FootprintOf(*object)));
}

QString countsText(const DrawingTally& tally) {
  QString text = QStringLiteral("%1 个块 · %2 条流向").arg(tally.blocks).arg(tally.connectors);
  if (tally.texts > 0) text += QStringLiteral(" · %1 个文本").arg(tally.texts);
  return text;
}

QLabel* field(QStatusBar& bar, const char* name, bool permanent) {
  auto* label = new QLabel(&bar);
  label->setObjectName(QString::fromUtf8(name));
  if (permanent)
    bar.addPermanentWidget(label);
  else
    bar.addWidget(label, 1);
  return label;
}

}  // namespace

QString selectionText(const engine::Canvas& canvas, const std::vector<std::string>& names) {
  if (names.empty()) return {};
  if (names.size() > 1) return QStringLiteral("已选中 %1 个对象").arg(names.size());
  const std::string& name = names.front();
  return kinds::is_connector_segment(name) ? connectorText(canvas, name) : blockText(canvas, name);
}

DesignerStatusBar::DesignerStatusBar(MainWindow& window, QtWindowSystem& windowSystem)
    : QObject(&window),
      window_(window),
      windowSystem_(windowSystem),
      canvas_(window.designer().dw_drawing),
      viewport_(window.canvasView()->viewport()) {
  QStatusBar& bar = *window.statusBar();
  bar.setObjectName(QStringLiteral("status_bar"));
  message_ = field(bar, "status_message", false);
  selection_ = field(bar, "status_selection", true);
  pointer_ = field(bar, "status_pointer", true);
  counts_ = field(bar, "status_counts", true);
  zoom_ = new ZoomField(*window.canvasView(), &bar);
  bar.addPermanentWidget(zoom_);
  // Wide enough for any pointer position, so that the fields beside it do not jump.
  pointer_->setMinimumWidth(pointer_->fontMetrics().horizontalAdvance(QStringLiteral("指针 -88888, -88888")));

  tally_ = std::make_unique<DrawingCounts>(canvas_, [this] { scheduleUpdate(); });
  subscription_ = canvas_.Subscribe([this] { scheduleUpdate(); });
  connect(window.canvasView(), &CanvasView::pointerMoved, this, [this](QPoint units) { showPointer(units); });
  viewport_->installEventFilter(this);
  windowSystem_.setDoneListener([this](const QString& what) { showDone(what); });
  showSelectionAndCounts();
}

DesignerStatusBar::~DesignerStatusBar() {
  windowSystem_.setDoneListener(nullptr);
  viewport_->removeEventFilter(this);
  canvas_.Unsubscribe(subscription_);
}

// An edit is a burst of changes (a connector is a dozen commands): the fields are read once
// after it, when the event loop runs again.
void DesignerStatusBar::scheduleUpdate() {
  if (updatePending_) return;
  updatePending_ = true;
  QTimer::singleShot(0, this, [this] {
    updatePending_ = false;
    showSelectionAndCounts();
  });
}

void DesignerStatusBar::showSelectionAndCounts() {
  const QString selected = selectionText(canvas_, selectedObjects(window_.designer()));
  selection_->setText(selected);
  selection_->setVisible(!selected.isEmpty());
  counts_->setText(countsText(tally_->tally()));
}

void DesignerStatusBar::showPointer(QPoint units) {
  pointer_->setText(QStringLiteral("指针 %1, %2").arg(unitsToPixels(units.x())).arg(unitsToPixels(units.y())));
}

void DesignerStatusBar::showDone(const QString& what) {
  message_->setText(QStringLiteral("%1（%2）").arg(what, QTime::currentTime().toString(QStringLiteral("HH:mm"))));
}

bool DesignerStatusBar::eventFilter(QObject* watched, QEvent* event) {
  if (watched == viewport_ && event->type() == QEvent::Leave)
    pointer_->clear();
  return QObject::eventFilter(watched, event);
}

}  // namespace flow::ui
