// 整理布局: the automatic layout of the drawing, run off the window thread while a progress
// dialog lets the user give it up, and written back as one step.
#include <optional>
#include <vector>

#include "app/designer.h"
#include "layout/cancellable_layout.h"
#include "layout/tidy_drawing.h"

namespace flow {
namespace {

constexpr const char* kProgressLabel = "正在整理布局……";
constexpr const char* kFailure = "无法整理布局，流程图没有改变。";

}  // namespace

void w_flow_design::cb_19_clicked() { ue_tidy_layout(layout::Direction::TopToBottom); }

void w_flow_design::ue_tidy_layout(layout::Direction direction) {
  layout::TidyRequest request;
  request.direction = direction;
  request.grid = ii_grid_size_;
  // Several blocks selected: those alone, the rest of the drawing staying where it is.
  if (selection_.highlighted_nodes().size() > 1) request.only = selection_.highlighted_nodes();

  const auto off_the_window_thread = [this](const layout::LayoutGraph& graph) {
    std::optional<layout::LayoutResult> result;
    const bool finished = ws_.runWithProgress(kProgressLabel, [&](WorkProgress& progress) {
      result = layout::lay_out_unless_cancelled(graph, progress);
    });
    return finished ? result : std::nullopt;
  };
  // The style the next new connector gets stays the user's, not the last one the layout drew.
  const int next_style = connectors_.current_style();
  const layout::TidyResult outcome = layout::tidy_drawing(edits_, request, off_the_window_thread);
  connectors_.set_current_style(next_style);

  switch (outcome) {
    case layout::TidyResult::Cancelled:
      return;
    case layout::TidyResult::Failed:
      ws_.messageBox("流程设计器", kFailure, Icon::Exclamation, Buttons::Ok, 1);
      return;
    case layout::TidyResult::Done:
    case layout::TidyResult::Unchanged:
      // A drawing laid out wider or longer takes the background along.
      fit_background_if_outgrown();
      ws_.showWholeDrawing();
      return;
  }
}

}  // namespace flow
