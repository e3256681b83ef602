#include "ui/flow_check_list.h"

#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QVBoxLayout>

namespace flow::ui {
namespace {

QString severityText(Severity severity) {
  return severity == Severity::Error ? QStringLiteral("错误") : QStringLiteral("警告");
}

QListWidgetItem* findingItem(const FlowFinding& finding) {
  auto* item = new QListWidgetItem(QStringLiteral("[%1] %2").arg(
      severityText(finding.severity), QString::fromStdString(finding.message)));
  QStringList objects;
  for (const std::string& object : finding.objects) objects << QString::fromStdString(object);
  item->setToolTip(QStringLiteral("%1  %2").arg(QString::fromStdString(finding.code),
                                                objects.join(QStringLiteral(", "))));
  if (finding.severity == Severity::Error) item->setForeground(QColor(176, 0, 0));
  return item;
}

}  // namespace

QString FlowCheckList::headingText(std::size_t count) {
  if (count == 0) return QStringLiteral("流程检查：没有发现问题");
  return QStringLiteral("流程检查：%1 个问题").arg(count);
}

FlowCheckList::FlowCheckList(ReportControl& control, QWidget* parent)
    : QWidget(parent), control_(control) {
  setObjectName(QStringLiteral("flow_check"));
  heading_ = new QLabel(this);
  heading_->setObjectName(QStringLiteral("flow_check_heading"));
  list_ = new QListWidget(this);
  list_->setObjectName(QStringLiteral("flow_check_list"));
  list_->setUniformItemSizes(true);  // thousands of lines stay quick
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->addWidget(heading_);
  layout->addWidget(list_);
  connect(list_, &QListWidget::itemActivated, this,
          [this](QListWidgetItem* item) { choose(list_->row(item)); });

  // The control belongs to the designer and may outlive this widget.
  QPointer<FlowCheckList> self(this);
  control.onFindingsChanged([self] {
    if (self) self->showFindings();
  });
  showFindings();
}

void FlowCheckList::showFindings() {
  const std::vector<FlowFinding>& findings = control_.findings();
  heading_->setText(headingText(findings.size()));
  list_->clear();
  for (const FlowFinding& finding : findings) list_->addItem(findingItem(finding));
}

void FlowCheckList::choose(int row) {
  const std::vector<FlowFinding>& findings = control_.findings();
  if (row < 0 || row >= int(findings.size()) || !chosen_) return;
  // The first object is the one the finding is about (a connector before its ends).
  if (!findings[row].objects.empty()) chosen_(findings[row].objects.front());
}

}  // namespace flow::ui
