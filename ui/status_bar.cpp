#include "ui/status_bar.h"

#include <QEvent>
#include <QLabel>
#include <QStatusBar>
#include <QTime>
#include <QTimer>

#include "app/designer.h"
#include "core/connector_tag.h"
#include "core/flow_model.h"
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

// What each kind of block is called where the user sees it (as its button calls it); a kind
// not named here is called by its button's caption.
struct KindWord {
  NodeKind kind;
  const char* word;
};

constexpr KindWord kKindWords[] = {
    {NodeKind::Ellipse, "任务"}, {NodeKind::RoundRectangle, "过程"},
    {NodeKind::Rectangle, "转填任务"}, {NodeKind::Picture, "图片"},
    {NodeKind::Text, "文本"},
};

QString kindWord(const Kind& kind) {
  for (const KindWord& entry : kKindWords)
    if (entry.kind == kind.kind) return QString::fromUtf8(entry.word);
  return QString::fromUtf8(kind.button_caption.data(), static_cast<int>(kind.button_caption.size()));
}

// The first line of a block's text, cut to a length that leaves room for the rest.
QString shortName(std::string_view text) {
  QString name = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()))
                     .section(QLatin1Char('\n'), 0, 0)
                     .trimmed();
  name.remove(QLatin1Char('\r'));
  if (name.size() > kLongestName) name = name.left(kLongestName) + QStringLiteral("…");
  return name;
}

// The text a block shows: its caption's for a shape, its own for a text block.
QString blockName(const FlowModel& model, NodeId id) {
  const std::optional<Node> node = id ? model.node(id) : std::nullopt;
  return node ? shortName(node->caption()) : QString();
}

QString boxText(const engine::Box& box) {
  auto pixels = [](std::int64_t units) { return QString::number(unitsToPixels(units)); };
  return QStringLiteral("位置 %1, %2 · 大小 %3 × %4")
      .arg(pixels(box.left), pixels(box.top), pixels(box.right - box.left),
           pixels(box.bottom - box.top));
}

QString connectorText(const FlowModel& model, EdgeId id) {
  const std::optional<Edge> edge = model.edge(id);
  if (!edge) return {};
  engine::Box box;
  bool any = false;
  for (const engine::Object* segment : model.segments(id)) {
    const engine::Box piece = engine::FootprintOf(*segment);
    if (any) box.Unite(piece); else box = piece;
    any = true;
  }
  const QString from = blockName(model, edge->from);
  const QString to = blockName(model, edge->to);
  const QString ends = from.isEmpty() && to.isEmpty()
                           ? QString()
                           : QStringLiteral("「%1 → %2」").arg(from, to);
  return QStringLiteral("流向%1 %2 · %3")
      .arg(ends, QString::fromStdString(segment_name(id.value, 0)), boxText(box));
}

QString blockText(const FlowModel& model, NodeId id) {
  const std::optional<Node> node = model.node(id);
  if (!node) return {};
  const QString name = blockName(model, id);
  return QStringLiteral("%1%2 %3 · %4")
      .arg(kindWord(*node->kind), name.isEmpty() ? QString() : QStringLiteral("「%1」").arg(name),
           QString::fromUtf8(node->name.data(), static_cast<qsizetype>(node->name.size())),
           boxText(node->box()));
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

QString selectionText(const FlowModel& model, const SelectedItems& items) {
  if (items.size() == 0) return {};
  if (items.size() > 1) return QStringLiteral("已选中 %1 个对象").arg(items.size());
  return items.nodes.empty() ? connectorText(model, items.edges.front())
                             : blockText(model, items.nodes.front());
}

DesignerStatusBar::DesignerStatusBar(MainWindow& window, QtWindowSystem& windowSystem)
    : QObject(&window),
      window_(window),
      windowSystem_(windowSystem),
      canvas_(window.designer().canvas()),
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
  // Selecting changes the view alone, not the drawing.
  selectionSubscription_ = window.designer().selection().subscribe([this] { scheduleUpdate(); });
  connect(window.canvasView(), &CanvasView::pointerMoved, this, [this](QPoint units) { showPointer(units); });
  viewport_->installEventFilter(this);
  windowSystem_.setDoneListener([this](const QString& what) { showDone(what); });
  showSelectionAndCounts();
}

DesignerStatusBar::~DesignerStatusBar() {
  windowSystem_.setDoneListener(nullptr);
  viewport_->removeEventFilter(this);
  canvas_.Unsubscribe(subscription_);
  window_.designer().selection().unsubscribe(selectionSubscription_);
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
  const w_flow_design& designer = window_.designer();
  const QString selected = selectionText(designer.model(), selectedItems(designer));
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
