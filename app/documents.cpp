// The window's file functions, undo and redo, pictures and the BPMN export: the work is the
// document's (documents/), the window drops its selection and tools around it.

#include <string>

#include "app/designer.h"
#include "documents/bpmn_export_action.h"
#include "documents/pictures.h"

namespace flow {

void w_flow_design::ue_save() { document_.save(); }
void w_flow_design::ue_save_current() { document_.save_current(); }
void w_flow_design::ue_load() { document_.load(); }
void w_flow_design::ue_open_file(const std::string& path) { document_.open_file(path); }
void w_flow_design::wf_new_flow() { document_.new_flow(); }
int w_flow_design::closequery() { return document_.closequery(); }

void w_flow_design::cb_14_clicked() { ue_undo(); }
void w_flow_design::cb_15_clicked() { ue_redo(); }
void w_flow_design::ue_undo() { document_.history_step(true); }
void w_flow_design::ue_redo() { document_.history_step(false); }
std::string w_flow_design::wf_undo_tip() const { return document_.undo_tip(); }
std::string w_flow_design::wf_redo_tip() const { return document_.redo_tip(); }

void w_flow_design::wf_drop_selection() {
  // Dropping the selection is no edit of the drawing the user is about to keep or discard:
  // the modified mark stays as it was.
  const bool modified = document_.modified();
  ue_cancelselect();
  wf_set_modified(modified);
  if (!tools_.start().empty() && tools_.connecting()) {
    // The connector tool stays armed, but waits for a start object again.
    dw_drawing_.Modify("Canvas.Pointer='join1.cur'");
  }
  tools_.forget_picks();
}

// ---- The step of a press ----------------------------------------------------------------------

void w_flow_design::wf_begin_gesture() {
  edits_.gesture().begin(tools_.connecting() && !tools_.start().empty());
  // What the press and its drag move is what the release's follow-up serves.
  model_.forget_moved();
}

void w_flow_design::wf_note_gesture_target() { edits_.gesture().note_target(selection_.object()); }
void w_flow_design::wf_end_gesture() { edits_.gesture().end(); }
void w_flow_design::wf_end_gesture(int gesture) { edits_.gesture().end(gesture); }

// ---- Pictures and BPMN ---------------------------------------------------------------------------

PictureRequest w_flow_design::wf_picture_request() {
  PictureRequest request = picture_request(document_.file_name());
  request.write_bpmn = [this](const std::string& path) { wf_export_bpmn_to(path); };
  return request;
}

void w_flow_design::cb_16_clicked() { ws_.exportPicture(dw_drawing_, wf_picture_request()); }

void w_flow_design::cb_17_clicked() { ws_.printPicture(dw_drawing_, wf_picture_request(), false); }

void w_flow_design::wf_print_preview() { ws_.printPicture(dw_drawing_, wf_picture_request(), true); }

void w_flow_design::ue_export_bpmn() {
  // The one export dialog, so that the file is asked for in one way, with the same name
  // offered and the same folder.
  PictureRequest request = wf_picture_request();
  request.bpmn_chosen = true;
  ws_.exportPicture(dw_drawing_, request);
}

void w_flow_design::wf_export_bpmn_to(const std::string& path) {
  const std::string process = bpmn_process_name(document_.file_name(), path);
  const bool modified = document_.modified();
  std::unique_ptr<engine::RowSet> rows;
  // Drops the selection, whose marks are no part of the drawing.
  const FlowDataResult result = wf_getflowdata(rows);
  wf_set_modified(modified);
  // A model is written from the complete flow data only.
  if (result == FlowDataResult::TooManyLevels)
    ws_.messageBox("导出 BPMN", too_many_flow_levels_message(il_max_flow_levels_),
                   Icon::Exclamation, Buttons::Ok, 1);
  if (result != FlowDataResult::Complete) return;
  write_bpmn_export(ws_, model_, *rows, process, path);
}

}  // namespace flow
