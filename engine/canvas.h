#pragma once
// The canvas engine: named drawing objects driven by a text command grammar.
//
// The designer never touches objects directly: it sends command texts to Modify and reads
// values back with Describe. The view reads objects through the const accessors to paint
// them and subscribes to change notifications.
//
// Errors are reported as text: Modify, SetDataObject and SaveAs answer "" on success and a
// non-empty message otherwise; a refused command leaves the canvas unchanged.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/atomic_file.h"
#include "engine/changes.h"
#include "engine/file_problem.h"
#include "engine/function_ref.h"
#include "engine/object.h"
#include "engine/object_box.h"

namespace engine {

class Snapshot;

class Canvas {
 public:
  Canvas();
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  // ---- The text interface -------------------------------------------------------------
  // Runs the commands of `commands` in order: create, destroy, assignments, pointer.
  std::string Modify(std::string_view commands);
  // "<name>.<property>" requests separated by blanks; answers joined by "\n".
  // A missing object or property answers "!".
  std::string Describe(std::string_view requests) const;

  // ---- Pointer and hit testing ----------------------------------------------------------
  // Pointer position in window units from the control's top-left corner (set by the view).
  // Setting it lets go of a held object.
  void SetPointerPosition(int x, int y);
  int PointerX() const;
  int PointerY() const;
  // Where the pointer is on the drawing (canvas units), and how far from a line it still
  // counts as on it, for a view that shows the drawing at another scale than its own units.
  // It holds until the next SetPointerPosition, which goes back to pointer plus scroll.
  void SetPointerTarget(int x, int y, int lineTolerance);
  // The view has taken hold of `name` at the pointer: a press on its resize edge, which may
  // lie a little outside the object. Until the pointer is set again the object held is what
  // lies under the pointer, so whoever asks sees the object that the press will resize.
  void HoldAtPointer(std::string_view name);
  // Whether the view holds an object at the pointer (HoldAtPointer) that is still there.
  bool HoldsObject() const;
  // "<name>\t1" of the object held, else of the topmost visible object under the pointer
  // (its target, or the pointer plus the scroll offsets); "" over none.
  std::string GetObjectAtPointer() const;
  // The point GetObjectAtPointer tests: the pointer's target, or the pointer plus the scroll
  // offsets (canvas units).
  void PointerPoint(int& x, int& y) const;
  // Same test at a point in canvas (drawing) units; "" when nothing is hit.
  std::string ObjectAt(int x, int y) const;
  std::string ObjectAt(int x, int y, int lineTolerance) const;

  // Scroll offsets in window units, answered by Canvas.HorizontalScrollPosition /
  // Canvas.VerticalScrollPosition.
  void SetScrollPosition(int horizontal, int vertical);
  int HorizontalScrollPosition() const;
  int VerticalScrollPosition() const;

  // ---- Stacking, redraw, rows -------------------------------------------------------------
  // Brings `name` in front of all objects (toFront) or behind them. Band "" keeps the band.
  // Answers 1 on success, -1 for an unknown object or band.
  int SetPosition(std::string_view name, std::string_view band, bool toFront);
  // SetPosition(name, "", true) for each name in turn, with one notification of the
  // listeners for all (each restack is still reported to the change listeners). Answers how
  // many of them were brought; an unknown name is passed over.
  int BringToFront(const std::vector<std::string_view>& names);
  // Brings `before` to the front one by one, then every object of `type` in creation order
  // but those named in `after`, then `after` one by one: what SetPosition(name, "", true) for
  // each of them in that order does, with one notification of the listeners, and without
  // looking up the objects of `type` by name; after one such raise the next moves only what
  // came over them since (engine/raised_run.h). Answers how many of the named objects exist.
  int RaiseInCreationOrder(ObjectType type, const std::vector<std::string_view>& before,
                           const std::vector<std::string_view>& after);
  void SetRedraw(bool on);
  bool RedrawEnabled() const;
  // Row 0 appends one empty data row; answers the new row number, -1 on error.
  int InsertRow(int row);
  int RowCount() const;

  // ---- Layout and files -----------------------------------------------------------------
  // "d_flow_design_draw" builds the drawing layout; "" empties the canvas; any other text is
  // a drawing file path to open. The canvas is replaced only when the whole file was read.
  std::string SetDataObject(std::string_view layoutOrPath);
  const std::string& DataObject() const;
  // Writes the canvas to `path` whole or not at all (engine/atomic_file.h). Objects whose
  // name `leaveOut` picks are not written (what the program draws for the view only).
  using NameFilter = std::function<bool(std::string_view name)>;
  std::string SaveAs(const std::string& path, const NameFilter& leaveOut = {}) const;
  // The same, telling also why a save failed (SaveProblem::None on success).
  std::string SaveAs(const std::string& path, SaveProblem& problem) const;
  // What kind of failure the last drawing file opened (SetDataObject with a path) or saved
  // met; kind None after a success.
  const FileProblem& LastFileProblem() const;
  // A copy of the drawing as it is now, to be written elsewhere (engine/snapshot.h).
  Snapshot TakeSnapshot() const;
  // The same of the drawing as the last completed step left it: without what the step under
  // way (a drag not yet released) has changed so far. The canvas is left exactly as it is,
  // and its listeners hear nothing.
  Snapshot TakeSnapshotOfCompletedSteps();

  // ---- Control geometry (window units) ------------------------------------------------------
  void Resize(int width, int height);
  int Width() const;
  int Height() const;

  // ---- Read access for the view -------------------------------------------------------------
  const Object* Find(std::string_view name) const;
  enum class StackOrder { BackToFront, FrontToBack };
  using Visit = FunctionRef<bool(const Object&)>;  // false stops the walk
  // Every object in stacking order, read from the engine's own order.
  void ForEachObject(StackOrder order, Visit visit) const;
  // Every object in creation order (the order of "canvas.objects").
  void ForEachCreated(Visit visit) const;
  // The objects whose outer box (OuterBoxOf) meets `area`, in stacking order, found from a
  // spatial index: the cost follows what lies in the area, not the size of the drawing.
  void ForEachObjectMeeting(const Box& area, StackOrder order, Visit visit) const;
  // The union of the outer boxes of all painted objects; false when nothing is painted.
  bool PaintedExtent(Box& extent) const;
  // Whether the object is painted and hit: visible, not a data column, its band shown.
  bool IsPainted(const Object& object) const;
  // All objects from back to front (stacking order), as a list made for the call.
  std::vector<const Object*> StackingOrder() const;
  // All objects in creation order.
  std::vector<const Object*> CreationOrder() const;
  std::size_t ObjectCount() const;
  // The bytes the drawing's objects take, by the engine's own count (Document::HeldBytes).
  std::size_t HeldBytes() const;
  // The cursor name of the last Canvas.Pointer command ("" is the normal arrow).
  const std::string& Pointer() const;
  // Whether objects of `band` are currently shown (the detail band needs a data row).
  bool BandShown(std::string_view band) const;

  // ---- History: undo and redo -------------------------------------------------------------
  // Every change of the drawing is kept with what it replaced, in steps (engine/journal.h).
  // Steps nest: what changes between the outermost BeginStep and its EndStep is one step,
  // named by the first label given; each Modify or SetPosition outside a step is a step of
  // its own. Replacing the drawing (SetDataObject) starts a fresh history.
  void BeginStep(std::string_view label = {});
  // Answers whether the step changed the drawing (and was kept).
  bool EndStep();
  bool InStep() const;
  // Whether the step under way has changed the drawing so far.
  bool StepChanged() const;
  void RenameStep(std::string_view label);
  // Changes made while the history is paused are view marks over the drawing (a selection
  // highlight, handles, grid lines): never part of a step. Pauses nest.
  void PauseHistory();
  void ResumeHistory();
  bool CanUndo() const;
  bool CanRedo() const;
  // The label of the step that Undo (Redo) would take back (make again).
  std::string UndoLabel() const;
  std::string RedoLabel() const;
  // Take back the last step, or make the last undone one again; false when there is none.
  bool Undo();
  bool Redo();
  void ClearHistory();
  // The drawing as it is now is the one in its file; AtSavePoint tells whether undo and redo
  // have come back to that state. MarkUnsaved: no state in the history is the file's.
  void MarkSaved();
  void MarkUnsaved();
  bool AtSavePoint() const;
  // Counts the recorded changes: two readings differ when the drawing changed between them.
  std::uint64_t Revision() const;
  std::size_t HistorySteps() const;
  // What the history holds, in bytes: its records and the objects it keeps for undo.
  std::size_t HistoryBytes() const;
  // The oldest steps are dropped beyond `maxSteps` steps or `maxBytes` bytes.
  void SetHistoryLimits(std::size_t maxSteps, std::size_t maxBytes);

  // ---- Notifications and test recording --------------------------------------------------------
  using Listener = std::function<void()>;
  // Called after every change of objects, rows, pointer, redraw switch or layout: once per
  // Modify text that changed anything.
  int Subscribe(Listener listener);
  // Called for every single change of the drawing while it happens (see engine/changes.h):
  // each create, destroy, assignment and restack, added rows, a replaced document.
  using ChangeListener = std::function<void(const Change&)>;
  int SubscribeChanges(ChangeListener listener);
  // Ends either kind of subscription.
  void Unsubscribe(int id);
  // When on, every Modify text is appended to Recorded().
  void SetRecording(bool on);
  const std::vector<std::string>& Recorded() const;
  void ClearRecorded();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
