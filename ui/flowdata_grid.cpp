#include "ui/flowdata_grid.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QMetaObject>
#include <QPointer>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

#include "ui/flow_check_list.h"
#include "ui/units.h"

namespace flow::ui {
namespace {

constexpr int kGridX = 1093, kGridY = 868, kGridWidth = 3003, kGridHeight = 1116;
// The flows and the findings of the flow check take this much of the window's height each,
// below the table (pixels); the user can move the splits.
constexpr int kFlowsHeight = 120;
constexpr int kCheckListHeight = 110;

QFont headerFont() { return QFont(QStringLiteral("宋体"), 9); }

QTableView* readOnlyTable(QAbstractItemModel* model, const QString& name, QWidget* parent) {
  auto* view = new QTableView(parent);
  view->setObjectName(name);
  view->setModel(model);
  view->setEditTriggers(QAbstractItemView::NoEditTriggers);
  view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  view->setFrameShadow(QFrame::Sunken);
  view->horizontalHeader()->setFont(headerFont());
  return view;
}

// Where the layout's own title of a column is not Chinese, the grid shows a Chinese one (the
// row set, and what flowtool writes, keep the layout's).
struct ShownTitle {
  const char* column;
  const char* title;
};
constexpr ShownTitle kShownTitles[] = {
    {"obj_tag", "描述"},  // "TAG值": a block's description is its caption's tag
    {"chk", "标记"},      // "Chk": the mark the level computation leaves at 0
};

QString shownTitle(const engine::Column& column) {
  for (const ShownTitle& shown : kShownTitles)
    if (column.name == shown.column) return QString::fromUtf8(shown.title);
  return QString::fromStdString(column.header);
}

}  // namespace

QString flowPropText(long code) {
  switch (code) {
    case 1: return QStringLiteral("开始节点");
    case 2: return QStringLiteral("中间节点");
    case 3: return QStringLiteral("结束节点");
    case 9: return QStringLiteral("独立对象");
    default: return QString();
  }
}

FlowDataModel::FlowDataModel(engine::RowSet& rows, QObject* parent)
    : QAbstractTableModel(parent), rows_(rows) {
  rowCount_ = int(rows_.RowCount());
  columns_ = rows_.Columns();
  subscription_ = rows_.Subscribe([this] { scheduleRefresh(); });
}

FlowDataModel::~FlowDataModel() { rows_.Unsubscribe(subscription_); }

void FlowDataModel::scheduleRefresh() {
  if (refreshPending_) return;
  refreshPending_ = true;
  QMetaObject::invokeMethod(
      this, [this] { refresh(); }, Qt::QueuedConnection);
}

void FlowDataModel::refresh() {
  refreshPending_ = false;
  beginResetModel();
  rowCount_ = int(rows_.RowCount());
  columns_ = rows_.Columns();
  endResetModel();
}

int FlowDataModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : rowCount_;
}

int FlowDataModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : int(columns_.size());
}

QVariant FlowDataModel::data(const QModelIndex& index, int role) const {
  if (role != Qt::DisplayRole || !index.isValid() || index.column() >= int(columns_.size()))
    return {};
  // The row set may have changed since the last reset: read only rows that still exist.
  const long row = index.row() + 1;
  if (row > rows_.RowCount()) return {};
  const engine::Column& column = columns_[index.column()];
  if (column.name == "flow_prop") {
    const auto code = rows_.GetItemNumber(row, column.name);
    return code ? QVariant(flowPropText(*code)) : QVariant();
  }
  if (column.numeric) {
    const auto number = rows_.GetItemNumber(row, column.name);
    return number ? QVariant(qlonglong(*number)) : QVariant();
  }
  const auto text = rows_.GetItemString(row, column.name);
  return text ? QVariant(QString::fromStdString(*text)) : QVariant();
}

QVariant FlowDataModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation == Qt::Horizontal && section >= 0 && section < int(columns_.size())) {
    if (role == Qt::DisplayRole) return shownTitle(columns_[section]);
    if (role == Qt::FontRole) return headerFont();
  }
  if (orientation == Qt::Vertical && role == Qt::DisplayRole) return section + 1;
  return {};
}

FlowDataGrid::FlowDataGrid(ReportControl& control, QWidget* anchor)
    : QWidget(anchor, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint),
      control_(control),
      anchor_(anchor) {
  setObjectName(QStringLiteral("dw_1"));
  setWindowTitle(QStringLiteral("解析流程图为数据"));
  resize(unitsRectToPixels(0, 0, kGridWidth, kGridHeight).size());

  model_ = new FlowDataModel(control.rows(), this);
  view_ = readOnlyTable(model_, QStringLiteral("dw_1_table"), this);
  flowsModel_ = new FlowDataModel(control.flows(), this);
  flowsView_ = readOnlyTable(flowsModel_, QStringLiteral("dw_1_flows"), this);
  flowsView_->horizontalHeader()->setStretchLastSection(true);  // the condition
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  checkList_ = new FlowCheckList(control, this);
  auto* split = new QSplitter(Qt::Vertical, this);
  split->addWidget(view_);
  split->addWidget(flowsView_);
  split->addWidget(checkList_);
  split->setStretchFactor(0, 1);
  split->setSizes({unitsRectToPixels(0, 0, 0, kGridHeight).height() - kFlowsHeight - kCheckListHeight,
                   kFlowsHeight, kCheckListHeight});
  layout->addWidget(split);

  // The control may outlive this widget (it belongs to the designer).
  QPointer<FlowDataGrid> self(this);
  control.onVisibilityChanged([self](bool on) {
    if (!self) return;
    if (on)
      self->showAtPlace();
    else
      self->hide();
  });
  setVisible(false);
}

void FlowDataGrid::showAtPlace() {
  model_->refresh();
  flowsModel_->refresh();
  if (!placed_ && anchor_) {
    // First showing: at the grid's place relative to the main window's client area.
    move(anchor_->mapToGlobal(unitsRectToPixels(kGridX, kGridY, 0, 0).topLeft()));
    placed_ = true;
  }
  show();
  raise();
}

void FlowDataGrid::closeEvent(QCloseEvent* event) {
  QWidget::closeEvent(event);
  if (control_.visible()) control_.setVisible(false);
}

}  // namespace flow::ui
