#pragma once
// The flow-data grid dw_1 ("解析流程图为数据"): a tool window showing the report control's row
// set and, under it, the flows with their conditions, hidden until the designer makes the
// control visible.

#include <QAbstractTableModel>
#include <QWidget>

#include "app/report_control.h"

class QTableView;

namespace flow::ui {

class FlowCheckList;

// A read-only table over a row set. It follows the row set's change notifications; a burst of
// changes (one extraction sets thousands of items) is taken in as one reset once control is
// back in the event loop.
class FlowDataModel : public QAbstractTableModel {
 public:
  explicit FlowDataModel(engine::RowSet& rows, QObject* parent = nullptr);
  ~FlowDataModel() override;

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;

  // Takes in pending changes of the row set now.
  void refresh();

 private:
  void scheduleRefresh();

  engine::RowSet& rows_;
  int subscription_ = 0;
  bool refreshPending_ = false;
  int rowCount_ = 0;
  std::vector<engine::Column> columns_;
};

// The text the flow_prop code table shows for a node-kind code ("" for codes it lacks).
QString flowPropText(long code);

class FlowDataGrid : public QWidget {
 public:
  // `anchor` is the main window: the grid opens at its place relative to that window.
  FlowDataGrid(ReportControl& control, QWidget* anchor);

  FlowDataModel* model() const { return model_; }
  QTableView* view() const { return view_; }
  // The flows: one row per connector, its ends and its condition.
  FlowDataModel* flowsModel() const { return flowsModel_; }
  QTableView* flowsView() const { return flowsView_; }
  // The flow check's findings, under the table.
  FlowCheckList* checkList() const { return checkList_; }

 protected:
  // Closing the window hides the control, so the designer's visibility flag stays true to
  // what is on screen.
  void closeEvent(QCloseEvent* event) override;

 private:
  void showAtPlace();

  ReportControl& control_;
  QWidget* anchor_;
  FlowDataModel* model_;
  QTableView* view_;
  FlowDataModel* flowsModel_;
  QTableView* flowsView_;
  FlowCheckList* checkList_;
  bool placed_ = false;
};

}  // namespace flow::ui
