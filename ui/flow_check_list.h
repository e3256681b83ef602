#pragma once
// The flow check's findings under the flow-data grid: a heading ("流程检查：3 个问题", or
// "流程检查：没有发现问题") and one line per finding. Double clicking a line (or Enter on
// it) chooses the finding's object, which the main window selects on the canvas.

#include <QWidget>
#include <functional>
#include <string>

#include "app/report_control.h"

class QLabel;
class QListWidget;

namespace flow::ui {

class FlowCheckList : public QWidget {
 public:
  FlowCheckList(ReportControl& control, QWidget* parent);

  // Called with the name of the object a chosen finding is about.
  void onObjectChosen(std::function<void(const std::string&)> chosen) { chosen_ = std::move(chosen); }

  QLabel* heading() const { return heading_; }
  QListWidget* list() const { return list_; }

  // The heading for `count` findings.
  static QString headingText(std::size_t count);

 private:
  void showFindings();
  void choose(int row);

  ReportControl& control_;
  QLabel* heading_;
  QListWidget* list_;
  std::function<void(const std::string&)> chosen_;
};

}  // namespace flow::ui
