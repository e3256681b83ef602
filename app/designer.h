#pragma once
// The designer: the main window w_flow_design, its events and functions.
//
// The window's entry points keep the names the window's description gives them (wf_ for its
// functions, ue_ for its user events, cb_<n>_clicked for its buttons, dw_drawing_ for the
// canvas's events), so that each can be found from there. Their work is done by the parts the
// designer holds:
//   core/         the drawing as blocks and connectors, the edits, the name counters
//   connectors/   connector routes drawn and redrawn
//   shapes/       captions that follow their shapes, deleting blocks
//   interaction/  the selection (view state), the tools, the menus and dialogs
//   documents/    the drawing's file, undo and redo, recovery copies
//   flowdata/     the flow-data table and the flow check
// The platform (message boxes, dialogs, posting, pointers) is reached through WindowSystem.
// No Qt header is included anywhere below ui/.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/report_control.h"
#include "connectors/connector_drawing.h"
#include "core/connector_tag.h"
#include "core/edits.h"
#include "core/flow_model.h"
#include "core/grid_size.h"
#include "core/lane_edits.h"
#include "core/name_counters.h"
#include "documents/document_files.h"
#include "engine/canvas.h"
#include "engine/rowset.h"
#include "flowdata/flow_levels.h"
#include "interaction/canvas_menus.h"
#include "interaction/placing.h"
#include "interaction/selection.h"
#include "interaction/tools.h"
#include "interaction/typing.h"
#include "layout/layout_graph.h"
#include "platform/window_system.h"
#include "shapes/caption_follow_up.h"

namespace flow {

struct str_choosefont;
struct str_logfont;

class w_flow_design : private DocumentWindow, private FollowUp {
 public:
  w_flow_design(engine::Canvas& canvas, WindowSystem& windowSystem);
  ~w_flow_design() override;
  w_flow_design(const w_flow_design&) = delete;
  w_flow_design& operator=(const w_flow_design&) = delete;

  // Canvas control position inside the window (window units).
  static constexpr int kCanvasX = 375;
  static constexpr int kCanvasY = 0;

  // ---- What the designer holds, for the window and for tests ------------------------------
  engine::Canvas& canvas() const { return dw_drawing_; }
  WindowSystem& window_system() const { return ws_; }
  ReportControl& dw_1() { return dw_1_; }  // the flow-data grid "解析流程图为数据"
  const ReportControl& dw_1() const { return dw_1_; }
  FlowModel& model() { return model_; }
  const FlowModel& model() const { return model_; }
  Edits& edits() { return edits_; }
  NameCounters& counters() { return counters_; }
  const NameCounters& counters() const { return counters_; }
  ConnectorDrawing& connectors() { return connectors_; }
  const ConnectorDrawing& connectors() const { return connectors_; }
  // The selection, view state: what the view paints as highlight and handles.
  Selection& selection() { return selection_; }
  const Selection& selection() const { return selection_; }
  Tools& tools() { return tools_; }
  const Tools& tools() const { return tools_; }
  Placing& placing() { return placing_; }
  const Placing& placing() const { return placing_; }
  DocumentFiles& document() { return document_; }
  const DocumentFiles& document() const { return document_; }

  // The state the window shows.
  bool modified() const { return document_.modified(); }           // ib_modified
  const std::string& file_name() const { return document_.file_name(); }  // is_filename
  const std::string& title_file() const { return document_.title_file(); }
  std::string offered_file() const { return document_.offered_file(); }
  std::string_view tool_state() const { return tools_.state(); }   // is_state
  // The button of the armed tool, shown pressed ("" with nothing armed).
  std::string_view armed_button() const { return tools_.armed().button(); }
  const std::string& selected_object() const { return selection_.object(); }  // is_selected_object
  float zoom() const { return ir_zoom_; }

  // The grid (app/grid.cpp).
  int grid_size() const { return ii_grid_size_; }
  bool grid_shown() const { return ib_show_grid_; }
  int grid_lines() const { return ii_num_grid_lines_; }
  // The area the grid covers (window units).
  int grid_width() const { return ii_max_x_; }
  int grid_height() const { return ii_max_y_; }
  void set_grid_area(int width, int height);

  // The most level entries one flow-data extraction may write (flowdata/flow_levels.h).
  long max_flow_levels() const { return il_max_flow_levels_; }
  void set_max_flow_levels(long levels) { il_max_flow_levels_ = levels; }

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
  void cb_18_clicked();  // 新建判断
  void cb_19_clicked();  // 整理布局 (top to bottom)
  void cb_20_clicked();  // 新建泳道
  void wf_print_preview();  // the print preview of 打印 (Shift+Ctrl+P)
  // What an export or a print shows: the drawing as a save would write it.
  PictureRequest wf_picture_request();

  // ---- Lanes (app/lanes.cpp) ----
  // A new lane below the last one, selected.
  void ue_create_lane();
  // The selected lane's property dialog, which renames it.
  bool ue_rename_lane(const std::string& lane);

  // ==== commands, object lists, naming, grid ========================================================
  bool wf_modifydw(const std::string& request);
  // Sets the modified mark and tells the window system that the document's state changed.
  void wf_set_modified(bool modified);
  // Stores the qualifying names at obj_list[0 .. count-1] in canvas order; answers the count.
  int wf_dw_get_objects(engine::Canvas& dw_arg, std::vector<std::string>& obj_list,
                        const std::string& obj_type, const std::string& band);
  int wf_recountobject();
  void ue_toggle_grid(int wordparm);
  void ue_change_grid_size(int wordparm);
  void wf_set_grid_position(int& xcoord, int& ycoord);

  // ==== blocks, selection, deletion, move follow-up ==================================================
  void ue_create_oval();
  void ue_create_rr();
  void ue_create_r();
  void ue_create_p();
  void ue_create_text();
  void ue_create_decision();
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
  void wf_create_decision_block(int pt_x, int pt_y, int default_width, int default_height,
                                const std::string& border_style);
  // Shows (selected true) or stops showing the highlight of `object`.
  void wf_select_object(std::string object, bool selected);
  // Shows the object highlighted, as the selection of a click does.
  void wf_highlight_object(const std::string& sobject);
  // Selects the named object as a click on it would, handles and all, without marking the
  // drawing modified (a finding of the flow check chosen in its list).
  void wf_select_by_name(const std::string& name);
  void wf_create_resizeborder(std::string as_object);
  void ue_cancelselect();
  void ue_delete_object();
  int dw_drawing_lbuttonup();
  int redraw_oval();
  int redraw_rr();
  int redraw_r();
  int redraw_p();
  int redraw_dec();

  // ==== connectors: record, drawing, maintenance ==========================================================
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

  // ==== click, double click, context menus, font and colour =====================================
  int dw_drawing_clicked();
  int dw_drawing_doubleclicked();
  int dw_drawing_rbuttondown();
  // Esc: gives up the armed tool (and a half-picked connector), otherwise drops the selection.
  void ue_escape();
  // An arrow key: moves the selected block, text block or caption by (dx, dy) units, with the
  // follow-up of a drag; false when nothing movable is selected (the key is not used).
  bool ue_move_selected(int dx, int dy);
  // Shift+F2: the property dialog of the selected block, its name field ready for typing.
  int ue_edit_selected();
  // ---- Typing on the canvas (app/typing.cpp) ----
  // What a key typed on the canvas edits now: the name of the one block selected (none while
  // a tool is armed, or nothing, a connector or several blocks are selected).
  std::optional<TypingTarget> wf_typing_target() const;
  // Writes a name typed on the canvas (line breaks CR) as one step "编辑文字 …"; false when
  // nothing changed.
  bool ue_commit_typing(const TypingTarget& target, const std::string& typed);
  bool wf_choosefont(str_choosefont& cf, str_logfont& lf);
  bool wf_choosecolor(std::int64_t& color);

  // ==== documents: new flow, open, save, close ============================================================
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

  // ==== documents: undo and redo ==========================================================================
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
  // The step of a press on the canvas (core/gesture.h).
  void wf_begin_gesture();
  void wf_note_gesture_target();
  void wf_end_gesture();
  // Ends the gesture numbered `gesture` if it is still the one under way.
  void wf_end_gesture(int gesture);

  // ==== layout ================================================================================================
  // 整理布局: lays out the whole drawing, or the selected blocks when several are selected, in
  // `direction` as one step named 整理布局, then shows the whole drawing. The layout runs off
  // the window thread behind a progress dialog whose 取消 leaves the drawing as it was.
  void ue_tidy_layout(layout::Direction direction);

  // ==== flowdata: extraction and levels ===================================================================
  // Both answer whether the table is complete; an incomplete one is never handed over (the
  // control keeps what it held, the store holds no rows). The levels are worked out through
  // ws.runWithProgress, off the window thread.
  FlowDataResult wf_getflowdata(ReportControl& dw);
  FlowDataResult wf_getflowdata(std::unique_ptr<engine::RowSet>& ds);
  void wf_setflowlevel(const std::string& as_nextobject, engine::RowSet& ads_flowdata,
                       int ai_level);

 private:
  // ---- DocumentWindow: what the window does around the files ----
  void cancel_selection() override { ue_cancelselect(); }
  void drop_selection() override { wf_drop_selection(); }
  void fit_background() override;
  void show_grid_if_on() override { wf_show_grid_if_on(); }
  std::vector<std::string> background_as_saved() const override;
  // ---- FollowUp: the handles of an edit's moved block, framed again ----
  void follow(const std::vector<MovedNode>& moved) override;

  // The background rectangle lies under the grid area, the whole control and every object
  // (not an edit of the drawing); the second form sizes it only when the drawing has grown
  // beyond it, as after a move or resize.
  struct BackgroundSize {
    int width, height;
  };
  BackgroundSize background_size() const;
  BackgroundSize background_size(float zoom) const;
  void fit_background_if_outgrown();
  // Follows the canvas's changes for the moves below and the background's reach.
  void on_canvas_change(const engine::Change& change);
  // Draws the grid on a canvas that has just been replaced, when the grid is shown.
  void wf_show_grid_if_on();
  // How far the grid reaches: the grid area, and the background under all the view shows;
  // and drawing it again when the background has grown or shrunk since it was drawn.
  BackgroundSize grid_reach() const;
  void wf_fit_grid();
  // Centres, snaps and creates a shape block of `kind` with its caption.
  void wf_create_shape_block(const Kind& kind, int pt_x, int pt_y, int default_width,
                             int default_height, const std::string& picture_file);
  // The tool that places blocks of `kind`, with the text pointer.
  void arm_block_tool(NodeKind kind);
  // A block of `kind` centred on the point and snapped to the grid, box and size, as the last
  // of its kind and the selected object (without the highlight).
  void place_block(const Kind& kind, int pt_x, int pt_y, int width, int height,
                   const BlockLook& look);
  // The follow-up of one kind of block after a release (redraw_oval, ...).
  int redraw_block_follow(NodeKind kind);
  // The name of the object under the pointer; a selection handle stands for the selection.
  std::string wf_object_at_pointer();
  // The property dialog for the text object `name` shows (a shape stands for its caption).
  int wf_edit_properties(std::string name);
  // Forgets the selection and a half-picked connector before the canvas is replaced, so that
  // nothing saved from the old drawing is written into an object of the same name later.
  void wf_drop_selection();
  // Removes the handles (and the marks that keep their places, app/selection.cpp).
  void remove_handles();
  // Shows `cursor` as the canvas pointer through wf_modifydw ("" the normal arrow).
  void point(std::string_view cursor);

  // ---- Controls ----
  engine::Canvas& dw_drawing_;
  ReportControl dw_1_;
  WindowSystem& ws_;

  // ---- The drawing and its edits ----
  FlowModel model_;
  NameCounters counters_;
  Edits edits_;
  ConnectorDrawing connectors_;
  CaptionFollowUp captions_;
  DocumentFiles document_;

  // ---- View state: selection, tools, what new blocks take ----
  Selection selection_;
  Tools tools_;
  Placing placing_;
  CanvasMenus menus_;

  // ---- Grid ----
  int ii_grid_size_ = kInitialGridSize;
  bool ib_show_grid_ = false;
  int ii_num_grid_lines_ = 0;
  int ii_max_x_ = 3500;
  int ii_max_y_ = 4000;
  BackgroundSize grid_reach_{0, 0};  // what the grid on the canvas was drawn for

  // ---- View ----
  float ir_zoom_ = 1.0f;
  // Whether the background is sized for a zoom other than 100 %, or still holds what a zoom
  // grew it to.
  bool background_zoomed_ = false;
  long il_max_flow_levels_ = kDefaultMaxFlowLevels;

  // Follows the canvas's changes for the moves below and the background's reach; ended by the
  // destructor.
  int change_subscription_ = -1;
  // How far right and down the objects created or moved since the background was last fitted
  // reach: the background is outgrown only if they reach past it.
  int grown_right_ = 0;
  int grown_bottom_ = 0;
  // Moves and resizes of drawn objects so far, and their number when the last click had been
  // handled: a release after which it is unchanged moved nothing and needs no follow-up.
  unsigned long moves_ = 0;
  unsigned long moves_at_press_ = 0;
  // The lanes as they stood when a press took hold of one (by its header or its lower edge):
  // what the release makes the drag's edit from (core/lane_edits.h).
  std::vector<LaneBox> lanes_at_press_;
  void note_lanes_at_press(const std::string& pressed);
  void settle_dragged_lane();
};

}  // namespace flow
