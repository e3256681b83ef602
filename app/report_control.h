#pragma once
// The flow-data grid dw_1 as the designer sees it: a row set it fills, the flows with their
// conditions beside it, the flow check's findings listed under them, and a visibility flag. The Qt grid widget shows the row set and
// the findings and follows their change notifications.

#include <functional>
#include <vector>

#include "engine/rowset.h"
#include "flowdata/flow_finding.h"

namespace flow {

class ReportControl {
 public:
  engine::RowSet& rows() { return rows_; }
  const engine::RowSet& rows() const { return rows_; }
  // One row per connector: its ends and its condition (flowdata/flows.h).
  engine::RowSet& flows() { return flows_; }
  const engine::RowSet& flows() const { return flows_; }

  bool visible() const { return visible_; }
  void setVisible(bool on) {
    visible_ = on;
    for (auto& listener : visibilityListeners_) listener(on);
  }
  void onVisibilityChanged(std::function<void(bool)> listener) {
    visibilityListeners_.push_back(std::move(listener));
  }

  // What the flow check found in the drawing the rows were read from.
  const std::vector<FlowFinding>& findings() const { return findings_; }
  void setFindings(std::vector<FlowFinding> findings) {
    findings_ = std::move(findings);
    for (auto& listener : findingsListeners_) listener();
  }
  void onFindingsChanged(std::function<void()> listener) {
    findingsListeners_.push_back(std::move(listener));
  }

 private:
  engine::RowSet rows_;
  engine::RowSet flows_;
  bool visible_ = false;
  std::vector<std::function<void(bool)>> visibilityListeners_;
  std::vector<FlowFinding> findings_;
  std::vector<std::function<void()>> findingsListeners_;
};

}  // namespace flow
