// The command buttons. "新建任务", "新建流程", "解析数据" and "显示网格" do their work
// inside the click; the others post their event so that it runs after the click has returned.
#include "app/designer.h"
#include "flowdata/flow_check.h"

namespace flow {

void w_flow_design::cb_1_clicked() { ue_create_oval(); }
void w_flow_design::cb_2_clicked() { ws_.post([this] { ue_create_join(); }); }
void w_flow_design::cb_3_clicked() { ws_.post([this] { ue_create_rr(); }); }
void w_flow_design::cb_8_clicked() { ws_.post([this] { ue_create_r(); }); }
void w_flow_design::cb_7_clicked() { ws_.post([this] { ue_create_text(); }); }
void w_flow_design::cb_11_clicked() { ws_.post([this] { ue_create_p(); }); }
void w_flow_design::cb_18_clicked() { ws_.post([this] { ue_create_decision(); }); }
void w_flow_design::cb_4_clicked() { ws_.post([this] { ue_delete_object(); }); }
void w_flow_design::cb_13_clicked() { wf_new_flow(); }
void w_flow_design::cb_9_clicked() { ws_.post([this] { ue_load(); }); }
void w_flow_design::cb_5_clicked() { ws_.post([this] { ue_save(); }); }

void w_flow_design::cb_12_clicked() {
  const FlowDataResult result = wf_getflowdata(dw_1_);
  if (result == FlowDataResult::TooManyLevels)
    ws_.messageBox("流程设计器", too_many_flow_levels_message(il_max_flow_levels_),
                  Icon::Exclamation, Buttons::Ok, 1);
  // A stopped extraction shows no table: neither a partial one nor, as if it were this
  // drawing's, the one from before.
  if (result != FlowDataResult::Complete) {
    dw_1_.setVisible(false);
    return;
  }
  // The findings are listed under the table they concern.
  std::vector<FlowFinding> findings = check_flow(model_, dw_1_.rows());
  for (FlowFinding& finding : check_pictures(model_, document_.file_name()))
    findings.push_back(std::move(finding));
  dw_1_.setFindings(std::move(findings));
  dw_1_.setVisible(true);
}

void w_flow_design::cb_10_clicked() { ws_.closeWindow(); }

}  // namespace flow
