// 解析数据: the flow-data table of the drawing, read after the selection is dropped (neither the
// highlight nor the handles are part of the drawing), its levels worked out off the window
// thread while a progress dialog lets the user cancel.

#include "app/designer.h"
#include "flowdata/extraction.h"
#include "flowdata/flows.h"

namespace flow {
namespace {

constexpr const char* kProgressLabel = "正在解析流程数据……";

}  // namespace

FlowDataResult w_flow_design::wf_getflowdata(ReportControl& dw) {
  ue_cancelselect();
  const FlowDataResult result = flow_data_for_grid(model_, dw.rows(), il_max_flow_levels_,
                                                   [this](const std::function<void(WorkProgress&)>& work) {
                                                     return ws_.runWithProgress(kProgressLabel, work);
                                                   });
  // The flows go with a complete table only, as the rows do.
  if (result == FlowDataResult::Complete) {
    read_flows(model_, dw.flows());
  } else {
    dw.flows().SetDataObject(kFlowsLayout);
  }
  return result;
}

FlowDataResult w_flow_design::wf_getflowdata(std::unique_ptr<engine::RowSet>& ds) {
  ue_cancelselect();
  return flow_data_store(model_, ds, il_max_flow_levels_,
                         [this](const std::function<void(WorkProgress&)>& work) {
                           return ws_.runWithProgress(kProgressLabel, work);
                         });
}

void w_flow_design::wf_setflowlevel(const std::string& as_nextobject,
                                    engine::RowSet& ads_flowdata, int ai_level) {
  walk_flow_levels(ads_flowdata, as_nextobject, ai_level, il_max_flow_levels_);
}

}  // namespace flow
