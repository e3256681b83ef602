#pragma once
// The drawing as a document: its own file, whether it differs from that file (the modified
// mark), and what changes one drawing for another or writes it: new flow, open, save, the
// questions asked before unsaved changes would be lost, undo and redo. The canvas writes and
// reads the whole drawing; the window around it keeps its view in step (DocumentWindow).

#include <string>
#include <vector>

#include "core/edits.h"
#include "documents/file_identity.h"
#include "platform/window_system.h"

namespace flow {

class DrawingLocks;

// What the window does around the files.
class DocumentWindow {
 public:
  virtual ~DocumentWindow() = default;
  // The selection is dropped before the drawing is saved (ue_cancelselect) ...
  virtual void cancel_selection() = 0;
  // ... and forgotten, with a half-picked connector, before the canvas is replaced or a step
  // is undone, so that nothing of the old drawing is written into an object of the same name.
  virtual void drop_selection() = 0;
  // A drawing the canvas has just taken is shown: the background under all of it, and the
  // grid while it is on.
  virtual void fit_background() = 0;
  virtual void show_grid_if_on() = 0;
  // The commands that give the background the size a file holds, as the window at 100 % has
  // it, whatever a zoom made it on the screen (none when it has that size).
  virtual std::vector<std::string> background_as_saved() const = 0;
};

class DocumentFiles {
 public:
  DocumentFiles(Edits& edits, WindowSystem& ws, DocumentWindow& window);

  // ---- The document's state ----------------------------------------------------------------
  bool modified() const { return modified_; }
  // Sets the modified mark and tells the window system that the document's state changed.
  void set_modified(bool modified);
  // The drawing's own file: set by open and save, cleared by new flow ("" for a new drawing,
  // and for one opened from a BPMN model, which is no drawing file).
  const std::string& file_name() const { return file_name_; }
  // The file the window's title names: the own file, or the BPMN model the drawing was opened
  // from until it is saved.
  const std::string& title_file() const { return file_name_.empty() ? model_file_ : file_name_; }
  // The file a save dialog offers: the own file, or a drawing file beside the BPMN model
  // named as it is ("订单.bpmn" offers "订单.PSR").
  std::string offered_file() const;
  // The locks through which the designers of this user tell each other which drawing files
  // they have open (documents/drawing_locks.h); without them, as in tests that do not look
  // at them, no open is asked about.
  void use_drawing_locks(DrawingLocks* locks);
  // What a copy of the canvas must be told to hold the drawing as its file would: the
  // background as at 100 % (the recovery copy writes it so).
  std::vector<std::string> saved_form_edits() const { return window_.background_as_saved(); }

  // ---- New flow, open, save, close ---------------------------------------------------------
  // The save question before unsaved changes would be lost: true when the caller may go on
  // (saved, or the user chose not to save), false to stop (cancelled, or the save failed).
  bool save_changes_first(const char* question);
  void save();          // asks for the file name
  void save_current();  // to the drawing's own file; a drawing without one asks as save
  void load();          // asks for the file
  // Opens `path` (a dropped file, a recent file, the command line) after the same question
  // as load when the drawing is modified. A BPMN model (a .bpmn file, or a .xml file whose
  // root is BPMN's) is drawn as a new drawing without a file of its own; what it holds that
  // the drawing does not show is told in a message.
  void open_file(const std::string& path);
  void new_flow();
  int closequery();  // 1 keeps the window open, 0 lets it close
  // Opens a recovered copy as a modified drawing whose own file is `own_file`; answers why not.
  std::string open_recovered(const std::string& copy, const std::string& own_file);

  // ---- Undo and redo -----------------------------------------------------------------------
  // Takes back the last step (makes the last undone step again), after dropping the selection.
  void history_step(bool back);
  // What 撤销 and 重做 would do: the step they act on ("撤销：移动 r_1（审批）"), or nothing when
  // there is none (the button's tooltip then says what it does in general).
  std::string undo_tip() const;
  std::string redo_tip() const;

 private:
  void save_file(const std::string& path);
  void load_file(const std::string& path);
  void load_bpmn_model(const std::string& path);
  // What the drawing of a model does not show, in one message.
  void tell_notes(const std::string& path, const std::vector<std::string>& notes);
  // The canvas's SaveAs, with the background as at 100 % whatever the zoom.
  std::string save_as_unzoomed(const std::string& path);
  // A drawing file just taken by the canvas, shown as the view shows drawings: without the
  // grid lines and handles older files hold, with a data row, the background under it, and
  // the grid while it is on; its names counted again.
  void show_opened_drawing();

  // ---- The own file shared with others (documents/own_file.cpp) ----
  // The file just opened or saved is the drawing's own: what it holds is remembered and its
  // lock held. Forgotten for a new drawing.
  void take_own_file(const std::string& path);
  void forget_own_file();
  // Before an open: false when another designer has the file open and the user chose not to
  // open it a second time.
  bool may_open(const std::string& path);
  // Before a save: what the user chose when the drawing's own file was changed by someone
  // else since it was opened or saved (Save, without a question, when it was not).
  enum class OverwriteChoice { Save, SaveElsewhere, Cancel };
  OverwriteChoice overwrite_choice(const std::string& path);

  Edits& edits_;
  WindowSystem& ws_;
  DocumentWindow& window_;
  bool modified_ = false;
  std::string file_name_;
  std::string model_file_;  // the BPMN model the drawing was opened from, until it is saved
  // What the own file held when it was last opened or saved, and the locks of the files the
  // designers of this user have open.
  FileIdentity own_file_identity_;
  DrawingLocks* drawing_locks_ = nullptr;
};

}  // namespace flow
