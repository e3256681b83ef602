#pragma once
// The flow-data grid dw_1 as the designer sees it: a row set it fills and a visibility flag.
// The Qt grid widget shows the row set and follows its change notifications.

#include <functional>
#include <vector>

#include "engine/rowset.h"

namespace flow {

class ReportControl {
 public:
  engine::RowSet& rows() { return rows_; }
  const engine::RowSet& rows() const { return rows_; }

  bool visible() const { return visible_; }
  void setVisible(bool on) {
    visible_ = on;
    for (auto& listener : visibilityListeners_) listener(on);
  }
  void onVisibilityChanged(std::function<void(bool)> listener) {
    visibilityListeners_.push_back(std::move(listener));
  }

 private:
  engine::RowSet rows_;
  bool visible_ = false;
  std::vector<std::function<void(bool)>> visibilityListeners_;
};

}  // namespace flow
