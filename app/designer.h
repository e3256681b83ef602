#pragma once
// The designer: the main window's logic, its state record and its events.
//
// One object of this class is the window w_flow_design. It keeps no model of the drawing:
// everything drawn lives in the canvas engine, reached through command and describe texts.
// The platform (message boxes, dialogs, posting, pointers) is reached through WindowSystem.
// Member functions are defined in the folder of their subsystem:
//   app/          construction, open and resize events, buttons
//   canvas/       command helpers, object lists, naming counters, grid
//   shapes/       blocks, selection and handles, deletion, move follow-up
//   connectors/   connector names and tags, geometry, drawing, maintenance
//   interaction/  click handler, property dialog, context menus, font and colour choice
//   documents/    new flow, open, save, close question
//   flowdata/     flow-data extraction and levels
// No Qt header is included anywhere below ui/.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/report_control.h"
#include "app/window_system.h"
#include "connectors/line_tag.h"
#include "engine/canvas.h"
#include "engine/rowset.h"
#include "flowdata/flow_levels.h"

namespace flow {

struct str_choosefont;
struct str_logfont;
class ConnectorEnds;

class w_flow_design {
 public:
  w_flow_design(engine::Canvas& canvas, WindowSystem& windowSystem);
  ~w_flow_design();

  // ---- Controls ------------------------------------------------------------------------
  engine::Canvas& dw_drawing;  // the drawing canvas
  ReportControl dw_1;          // the flow-data grid "解析流程图为数据"
  WindowSystem& ws;

  // ---- Tool and connector picking ----------------------------------------------------------
  std::string is_state;
  std::string is_start_obj;
  std::string is_end_obj;
  int is_curr_line_type = 0;
  bool ib_drag_mode = false;

  // ---- Selection ---------------------------------------------------------------------------
  std::string is_selected_object;
  std::string is_selected_object_color_attribute;
  std::string is_textcolor;
  std::string is_linecolor;

  // ---- Names of new objects ------------------------------------------------------------------
  int ii_text_cnt = 0;
  int ii_oval_cnt = 0;
  int ii_rr_cnt = 0;
  int ii_r_cnt = 0;
  int ii_p_cnt = 0;
  int ii_line_cnt = 0;

  // ---- Last block of each kind -----------------------------------------------------------------
  std::string is_lasttext_obj;
  std::string is_lastoval_obj;
  std::string is_lastrr_obj;
  std::string is_lastr_obj;
  std::string is_lastp_obj;

  // ---- Default sizes of new blocks -----------------------------------------------------------
  int ii_text_w = 300, ii_text_h = 100;
  int ii_oval_w = 530, ii_oval_h = 270;
  int ii_rr_w = 517, ii_rr_h = 244;
  int ii_r_w = 517, ii_r_h = 244;
  int ii_p_w = 517, ii_p_h = 244;

  // ---- Appearance of new objects -------------------------------------------------------------
  std::string is_font_size = "-10";
  std::string is_text_border = "2";

  // ---- Grid ---------------------------------------------------------------------------------
  int ii_grid_size = 100;
  bool ib_show_grid = false;
  int ii_num_grid_lines = 0;
  int ii_max_x = 3500;
  int ii_max_y = 4000;

  // ---- View and document ---------------------------------------------------------------------
  float ir_zoom = 1.0f;
  bool ib_modified = false;
  // The drawing's own file: set by open and save, cleared by new flow ("" for a new drawing).
  std::string is_filename;
  // The most level entries one flow-data extraction may write (flowdata/flow_levels.h).
  long il_max_flow_levels = kDefaultMaxFlowLevels;

  // ---- History (documents/history.cpp) -------------------------------------------------------
  // A press on the canvas opens a step that the last follow-up of its release closes, so that
  // a drag with everything that follows it is one step; the object the press left selected
  // and its box then, to name the step a move or a resize.
  bool ib_gesture = false;
  int ii_gesture_count = 0;       // gestures begun: a posted end ends only its own
  bool ib_gesture_named = false;  // an action within it gave the step its name
  // The start pick of a connector: its step lasts until the end pick has drawn it.
  bool ib_gesture_held = false;
  std::string is_gesture_object;
  int ii_gesture_box[4] = {0, 0, 0, 0};

  // Canvas control position inside the window (window units).
  static constexpr int kCanvasX = 375;
  static constexpr int kCanvasY = 0;

  // ==== app/: window events and buttons ===========================================================
  void open();    // one empty canvas row
  // The view's scale changed: pointer positions are divided by it from now on, and the
  // background grows to lie under all that the control now shows.
  void wf_set_zoom(float zoom);
  void resize();  // canvas and sizing_grid fill the area right of the buttons
  void cb_1_clicked();   // 新建任务
  void cb_2_clicked();   // 新建流向
  void cb_3_clicked();   // 新建过程
  void cb_8_clicked();   // 转填任务
  void cb_7_clicked();   // 新建文本
  void cb_11_clicked();  // 新建图片
  void cb_4_clicked();   // 删除
  void cb_13_clicked();  // 新建流程
  void cb_9_clicked();   // 打开
  void cb_5_clicked();   // 保存
  void cb_12_clicked();  // 解析数据
  void cb_6_clicked();   // 显示网格
  void cb_10_clicked();  // 退出
  void cb_14_clicked();  // 撤销
  void cb_15_clicked();  // 重做
  void cb_16_clicked();  // 导出
  void cb_17_clicked();  // 打印
  void wf_print_preview();  // the print preview of 打印 (Shift+Ctrl+P)
  // What an export or a print shows: the drawing as a save would write it.
  PictureRequest wf_picture_request();

  // ==== canvas/: commands, object lists, naming, grid ===============================================
  bool wf_modifydw(const std::string& request);
  // Sets ib_modified and tells the window system that the document's state changed.
  void wf_set_modified(bool modified);
  // Stores the qualifying names at obj_list[0 .. count-1] in canvas order; answers the count.
  int wf_dw_get_objects(engine::Canvas& dw_arg, std::vector<std::string>& obj_list,
                        const std::string& obj_type, const std::string& band);
  int wf_recountobject();
  void ue_toggle_grid(int wordparm);
  void ue_change_grid_size(int wordparm);
  void wf_set_grid_position(int& xcoord, int& ycoord);

  // ==== shapes/: blocks, selection, deletion, move follow-up ============================================
  void ue_create_oval();
  void ue_create_rr();
  void ue_create_r();
  void ue_create_p();
  void ue_create_text();
  void wf_create_oval_block(int pt_x, int pt_y, int default_width, int default_height,
                            const std::string& border_style);
  void wf_create_rr_block(int pt_x, int pt_y, int default_width, int default_height,
                          const std::string& border_style);
  void wf_create_r_block(int pt_x, int pt_y, int default_width, int default_height,
                         const std::string& border_style);
  void wf_create_p_block(int pt_x, int pt_y, int default_width, int default_height,
                         const std::string& border_style);
  void wf_create_text_block(int pt_x, int pt_y, int default_width, int default_height,
                            const std::string& border_style);
  void wf_select_object(std::string object, bool selected);
  // Saves the object's own colour and shows it highlighted (the selection of a click).
  void wf_highlight_object(const std::string& sobject);
  // Selects the named object as a click on it would, handles and all, without marking the
  // drawing modified (a finding of the flow check chosen in its list).
  void wf_select_by_name(const std::string& name);
  void wf_create_resizeborder(std::string as_object);
  void ue_cancelselect();
  // The colours the selection's highlight covers, as ue_cancelselect would restore them,
  // read without changing the canvas.
  std::vector<PictureRequest::OwnColor> wf_selection_own_colors();
  void ue_delete_object();
  int dw_drawing_lbuttonup();
  int redraw_oval();
  int redraw_rr();
  int redraw_r();
  int redraw_p();

  // ==== connectors/: record, drawing, maintenance ==========================================================
  std::string wf_line_name(int line_num, int segment);
  int wf_get_line_num(const std::string& line_name);
  line_tag wf_parse_line_tag(const std::string& line_name);
  void ue_create_join();
  int wf_create_line(const std::string& is_start_object, const std::string& is_end_object,
                     int line_num, int segment, int line_style, int start_x, int start_y,
                     int end_x, int end_y, int pen_style);
  void wf_redraw_line(int line_num, int segment, int start_x, int start_y, int end_x,
                      int end_y);
  void wf_draw_line(std::string& start_object, std::string& end_object, int line_num,
                    int line_format, int pen_style);
  int redraw_lines();
  void wf_delete_line(int line_num);
  int wf_change_linecolor(const std::string& object, std::int64_t linecolor);

  // ==== interaction/: click, double click, context menus, font and colour =====================================
  int dw_drawing_clicked();
  int dw_drawing_doubleclicked();
  int dw_drawing_rbuttondown();
  // Esc: gives up the armed tool (and a half-picked connector), otherwise drops the selection.
  void ue_escape();
  // An arrow key: moves the selected block, text block or caption by (dx, dy) units, with the
  // follow-up of a drag; false when nothing movable is selected (the key is not used).
  bool ue_move_selected(int dx, int dy);
  // F2 or Enter: the property dialog of the selected block, its name field ready for typing.
  int ue_edit_selected();
  bool wf_choosefont(str_choosefont& cf, str_logfont& lf);
  bool wf_choosecolor(std::int64_t& color);

  // ==== documents/: new flow, open, save, close ============================================================
  void ue_save();
  void ue_load();
  // 导出 BPMN: the 导出 dialog with the BPMN 2.0 type chosen.
  void ue_export_bpmn();
  // Writes the drawing as BPMN 2.0 XML to `path` and tells the user of a failure, or of
  // connectors left out because an end of theirs does not exist.
  void wf_export_bpmn_to(const std::string& path);
  // Saves to the drawing's own file without a dialog; a drawing without one asks as ue_save.
  void ue_save_current();
  // Opens `path` (a dropped file, a recent file, the command line) after the same question
  // as ue_load when the drawing is modified.
  void ue_open_file(const std::string& path);
  void wf_new_flow();  // the work of cb_13 "新建流程"
  int closequery();    // 1 keeps the window open, 0 lets it close
  // Recovery copies (documents/recovery.cpp): the commands that give a copy of the canvas
  // the colours a save would write (no highlight), leaving the canvas as it is; and
  // opening a recovered copy as a modified drawing whose own file is `own_file`.
  std::vector<std::string> wf_saved_form_edits();
  std::string wf_open_recovered(const std::string& copy, const std::string& own_file);

  // ==== documents/: undo and redo ==========================================================================
  // Takes back the last step (makes the last undone step again), after dropping the selection.
  void ue_undo();
  void ue_redo();
  // What 撤销 and 重做 would do: the step they act on ("撤销：移动 r_1（审批）"), or nothing
  // when there is none (the button's tooltip then says what it does in general).
  std::string wf_undo_tip() const;
  std::string wf_redo_tip() const;
  // How a step names an object: a block by its shape's name and its text, a connector by its
  // number ("r_1（审批）", "line_3").
  std::string wf_step_object(const std::string& name) const;
  // The step of a press on the canvas (see ib_gesture).
  void wf_begin_gesture();
  void wf_note_gesture_target();
  void wf_end_gesture();
  // Ends the gesture numbered `gesture` if it is still the one under way.
  void wf_end_gesture(int gesture);

  // ==== flowdata/: extraction and levels ===================================================================
  // Both answer whether the table is complete; an incomplete one is never handed over (the
  // control keeps what it held, the store holds no rows). The levels are worked out through
  // ws.runWithProgress, off the window thread.
  FlowDataResult wf_getflowdata(ReportControl& dw);
  FlowDataResult wf_getflowdata(std::unique_ptr<engine::RowSet>& ds);
  void wf_setflowlevel(const std::string& as_nextobject, engine::RowSet& ads_flowdata,
                       int ai_level);

 private:
  // Helpers private to one subsystem are declared in its own section below.

  // -- app/ --
  // The background rectangle lies under the grid area, the whole control and every object
  // (not an edit of the drawing); the second form sizes it only when the drawing has grown
  // beyond it, as after a move or resize.
  struct BackgroundSize {
    int width, height;
  };
  BackgroundSize background_size() const;
  void fit_background();
  void fit_background_if_outgrown();

  // -- app/ --
  // Follows the canvas's changes for the moves below and the background's reach; ended by the
  // destructor.
  int change_subscription_ = -1;
  void on_canvas_change(const engine::Change& change);
  // How far right and down the objects created or moved since the background was last fitted
  // reach: the background is outgrown only if they reach past it.
  int grown_right_ = 0;
  int grown_bottom_ = 0;

  // -- canvas/ --
  // Draws the grid on a canvas that has just been replaced, when the grid is shown.
  void wf_show_grid_if_on();

  // -- shapes/ --
  // Whether `name` is part of the selection: a segment of the selected connector, or the
  // selected block (a shape and its caption count as one).
  bool is_selected(const std::string& name) const;
  // The objects that show the highlight of `object` (of canvas type `type`): every segment of
  // a connector, a shape's caption, or the object itself.
  std::vector<std::string> wf_highlight_targets(const std::string& object, const std::string& type);
  // Centres, snaps, names and creates a shape and its caption; `first_piece` is the
  // shape command up to the opening quote of x, `last_piece` what follows the name.
  void wf_create_shape_block(const std::string& prefix, int& counter, std::string& last_object,
                             const std::string& first_piece, const std::string& last_piece,
                             int pt_x, int pt_y, int default_width, int default_height);
  int redraw_block_follow(const std::string& prefix);
  // Moves and resizes of drawn objects so far, and their number when the last click had been
  // handled: a release after which it is unchanged moved nothing and needs no follow-up.
  unsigned long moves_ = 0;
  unsigned long moves_at_press_ = 0;

  // -- connectors/ --
  // Which connectors start or end at each object, kept in step with the tags.
  std::unique_ptr<ConnectorEnds> connector_ends_;
  // Front-bringing of the connectors that redraw_lines redraws, collected while it runs and
  // applied once at its end (connectors/layering.h); null at all other times.
  struct FrontBatch;
  FrontBatch* front_batch_ = nullptr;
  // SetPosition(name, "", true), or its record while a batch is collected.
  void bring_to_front(const std::string& name);
  // Every text object to the front in canvas order, or its record while a batch is collected.
  void bring_texts_to_front();
  // Brings to the front, once each, what the batch brought, leaving the same stacking.
  void apply_front_batch(const FrontBatch& batch);

  // -- interaction/ --
  // The name of the object under the pointer; a selection handle stands for the selection.
  std::string wf_object_at_pointer();
  // The popup of a right-button press on a connector segment, and what its choice does.
  void wf_line_menu(const std::string& name);
  // The popup for a text object (a shape stands for its caption), and what its choice does.
  void wf_text_menu(std::string name);
  void wf_text_menu_action(const std::string& action, const std::string& name);
  // The property dialog for the text object `name` shows (a shape stands for its caption);
  // 1 when the edited texts were written back.
  int wf_edit_properties(std::string name);

  // -- documents/ --
  // A drawing file just taken by the canvas, shown as the view shows drawings: without the
  // grid lines and handles older files hold, with a data row, the background under it, and
  // the grid while it is on.
  void wf_show_opened_drawing();
  // The save question before unsaved changes would be lost: true when the caller may go on
  // (saved, or the user chose not to save), false to stop (cancelled, or the save failed).
  bool wf_save_changes_first(const char* question);
  // Undo (back) or redo, after the selection is dropped; the modified mark follows.
  void wf_history_step(bool back);
  // Forgets the selection and a half-picked connector before the canvas is replaced, so that
  // nothing saved from the old drawing is written into an object of the same name later.
  void wf_drop_selection();
  // The work of a save once the file is known, and of an open once the path is chosen.
  void wf_save_file(const std::string& path);
  void wf_load_file(const std::string& path);

  // -- flowdata/ --
  // Steps shared by both targets: cancel the selection and read connectors and blocks on the
  // window thread, then node kinds and levels on a worker.
  FlowDataResult wf_fill_flowdata(engine::RowSet& rows);
  void wf_read_flowdata(engine::RowSet& rows);
  // One connector "start|end@style": the start's successors and the end's predecessors.
  void wf_link_flowdata(engine::RowSet& rows, const std::string& start, const std::string& end);
  // A new row for a block, with the text and description of the block or its caption.
  long wf_add_flowdata_row(engine::RowSet& rows, const std::string& name);
};

// Pure text helpers used by every subsystem (canvas/text_helpers.cpp).
std::string wf_get_token(std::string& source, const std::string& separator);
int wf_parse(const std::string& as_text, const std::string& as_sep,
             std::vector<std::string>& as_list);

}  // namespace flow
