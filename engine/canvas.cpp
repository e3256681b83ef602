#include "engine/canvas.h"

#include <algorithm>
#include <climits>
#include <deque>
#include <optional>
#include <utility>

#include "engine/command_parser.h"
#include "engine/document.h"
#include "engine/hit_test.h"
#include "engine/journal.h"
#include "engine/properties.h"
#include "engine/psr_file.h"
#include "engine/snapshot.h"
#include "engine/words.h"

namespace engine {
namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

// What describe answers for a missing object or property: never reads as a number.
constexpr const char* kNoAnswer = "!";

// Listeners that may subscribe or unsubscribe while being called: one that joins during a
// call is first called on the next one, one that leaves is not called again.
template <typename Function>
class ListenerList {
 public:
  void Add(int id, Function function) { entries_.push_back({id, true, std::move(function)}); }
  bool Remove(int id) {
    for (Entry& entry : entries_) {
      if (entry.id != id || !entry.live) continue;
      // The function itself may be running: it is dropped once no call is under way.
      entry.live = false;
      if (calling_ == 0) Compact();
      return true;
    }
    return false;
  }
  template <typename... Args>
  void Call(const Args&... args) {
    ++calling_;
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i)
      if (entries_[i].live) entries_[i].function(args...);
    if (--calling_ == 0) Compact();
  }

 private:
  struct Entry {
    int id;
    bool live;
    Function function;
  };
  void Compact() {
    std::erase_if(entries_, [](const Entry& entry) { return !entry.live; });
  }
  std::deque<Entry> entries_;  // a call never sees its list move
  int calling_ = 0;
};

}  // namespace

struct Canvas::Impl final : ChangeSink {
  std::unique_ptr<Document> document = std::make_unique<Document>();
  // After the document: it frees what it kept of the document before the document goes.
  Journal journal;
  std::string dataObject;
  std::string pointer;
  int pointerX = 0, pointerY = 0;
  // A hit point given by the view, used instead of pointer plus scroll until the pointer moves.
  bool hasTarget = false;
  int targetX = 0, targetY = 0, targetTolerance = kLineTolerance;
  std::string held;  // the object the view holds at the pointer, "" for none
  FileProblem fileProblem;  // why the last file opened or saved failed
  int scrollX = 0, scrollY = 0;
  int width = 0, height = 0;
  bool redraw = true;
  bool recording = false;
  std::vector<std::string> recorded;
  ListenerList<Listener> listeners;
  ListenerList<ChangeListener> changeListeners;
  int nextListenerId = 1;

  Impl() {
    document->SetChangeSink(this);
    journal.Attach(document.get());
  }

  void Notify() { listeners.Call(); }
  void OnChange(const Change& change) override { changeListeners.Call(change); }

  std::string DescribeOne(std::string_view request) const {
    std::size_t dot = request.find('.');
    if (dot == std::string_view::npos) return kNoAnswer;
    std::string_view name = request.substr(0, dot);
    std::string_view property = request.substr(dot + 1);
    if (SameWord(name, "canvas")) {
      if (SameWord(property, "objects")) return document->ObjectNames();
      if (SameWord(property, "verticalscrollposition")) return std::to_string(scrollY);
      if (SameWord(property, "horizontalscrollposition")) return std::to_string(scrollX);
      if (SameWord(property, "pointer")) return pointer;
    }
    const Object* object = document->Find(name);
    if (!object) return kNoAnswer;
    auto id = FindProp(property);
    if (!id) return kNoAnswer;
    return GetProp(*object, *id);
  }

  // One step for each call that changes the drawing outside a step of the caller's.
  struct CallStep {
    Journal& journal;
    explicit CallStep(Journal& j) : journal(j) { journal.BeginStep({}); }
    ~CallStep() { journal.EndStep(); }
  };

  SaveResult Save(const std::string& path, const NameFilter& leaveOut) {
    SaveResult result = SaveDrawing(*document, path, leaveOut);
    fileProblem = FileProblemOf(result.problem);
    return result;
  }

  void Replace(std::unique_ptr<Document> fresh) {
    // The history of the old drawing goes with it.
    journal.Attach(fresh.get());
    document->SetChangeSink(nullptr);
    document = std::move(fresh);
    document->SetChangeSink(this);
    dataObject = document->Layout();
    held.clear();
    OnChange(Change{Change::Kind::Replaced});
  }
};

Canvas::Canvas() : impl_(std::make_unique<Impl>()) {}
Canvas::~Canvas() = default;

std::string Canvas::Modify(std::string_view commands) {
  if (impl_->recording) impl_->recorded.emplace_back(commands);
  std::vector<Command> parsed;
  std::string error = CollectCommands(commands, parsed);
  if (!error.empty()) return error;
  bool changed = false;
  Impl::CallStep step(impl_->journal);
  error = impl_->document->Run(parsed, Document::Source::Modify, changed, impl_->pointer);
  if (changed) impl_->Notify();
  return error;
}

std::string Canvas::Describe(std::string_view requests) const {
  std::string answer;
  bool first = true;
  std::size_t pos = 0;
  while (pos < requests.size()) {
    while (pos < requests.size() && IsBlank(requests[pos])) ++pos;
    if (pos >= requests.size()) break;
    std::size_t end = pos;
    while (end < requests.size() && !IsBlank(requests[end])) ++end;
    if (!first) answer += '\n';
    answer += impl_->DescribeOne(requests.substr(pos, end - pos));
    first = false;
    pos = end;
  }
  if (first) return kNoAnswer;  // nothing was asked
  return answer;
}

void Canvas::SetPointerPosition(int x, int y) {
  impl_->pointerX = x;
  impl_->pointerY = y;
  impl_->hasTarget = false;
  impl_->held.clear();
}

void Canvas::SetPointerTarget(int x, int y, int lineTolerance) {
  impl_->hasTarget = true;
  impl_->targetX = x;
  impl_->targetY = y;
  impl_->targetTolerance = lineTolerance;
}
void Canvas::HoldAtPointer(std::string_view name) { impl_->held.assign(name); }
int Canvas::PointerX() const { return impl_->pointerX; }
int Canvas::PointerY() const { return impl_->pointerY; }

bool Canvas::HoldsObject() const {
  // A held object that has been destroyed meanwhile holds nothing.
  return !impl_->held.empty() && Find(impl_->held);
}

void Canvas::PointerPoint(int& x, int& y) const {
  // Pointer plus scroll offset, kept inside int range whatever the view passed.
  auto add = [](int a, int b) {
    long long sum = static_cast<long long>(a) + b;
    return static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
  };
  const Impl& in = *impl_;
  x = in.hasTarget ? in.targetX : add(in.pointerX, in.scrollX);
  y = in.hasTarget ? in.targetY : add(in.pointerY, in.scrollY);
}

std::string Canvas::GetObjectAtPointer() const {
  if (HoldsObject()) return impl_->held + "\t1";
  int x = 0, y = 0;
  PointerPoint(x, y);
  const Impl& in = *impl_;
  std::string name = in.hasTarget ? ObjectAt(x, y, in.targetTolerance) : ObjectAt(x, y);
  if (name.empty()) return name;
  return name + "\t1";
}

std::string Canvas::ObjectAt(int x, int y) const { return ObjectAt(x, y, kLineTolerance); }

std::string Canvas::ObjectAt(int x, int y, int lineTolerance) const {
  const Object* hit = impl_->document->TopmostAt(x, y, lineTolerance);
  return hit ? hit->name.str() : std::string();
}

void Canvas::SetScrollPosition(int horizontal, int vertical) {
  impl_->scrollX = horizontal;
  impl_->scrollY = vertical;
}
int Canvas::HorizontalScrollPosition() const { return impl_->scrollX; }
int Canvas::VerticalScrollPosition() const { return impl_->scrollY; }

int Canvas::SetPosition(std::string_view name, std::string_view band, bool toFront) {
  Impl::CallStep step(impl_->journal);
  int result = impl_->document->SetPosition(name, band, toFront);
  if (result == 1) impl_->Notify();
  return result;
}

int Canvas::BringToFront(const std::vector<std::string_view>& names) {
  Impl::CallStep step(impl_->journal);
  int brought = 0;
  for (std::string_view name : names) brought += impl_->document->SetPosition(name, "", true) == 1;
  if (brought > 0) impl_->Notify();
  return brought;
}

int Canvas::RaiseInCreationOrder(ObjectType type, const std::vector<std::string_view>& before,
                                 const std::vector<std::string_view>& after) {
  Impl::CallStep step(impl_->journal);
  const int found = impl_->document->RaiseInCreationOrder(type, before, after);
  impl_->Notify();
  return found;
}

void Canvas::SetRedraw(bool on) {
  impl_->redraw = on;
  impl_->Notify();
}
bool Canvas::RedrawEnabled() const { return impl_->redraw; }

int Canvas::InsertRow(int row) {
  int result = impl_->document->InsertRow(row);
  if (result > 0) impl_->Notify();
  return result;
}
int Canvas::RowCount() const { return impl_->document->RowCount(); }

std::string Canvas::SetDataObject(std::string_view layoutOrPath) {
  auto fresh = std::make_unique<Document>();
  std::string error;
  if (layoutOrPath.empty() || layoutOrPath == kDrawLayout) {
    error = fresh->BuildLayout(layoutOrPath);
  } else {
    impl_->fileProblem = {};
    error = LoadDrawingFile(std::string(layoutOrPath), *fresh, {}, &impl_->fileProblem);
  }
  if (!error.empty()) return error;
  impl_->Replace(std::move(fresh));
  impl_->Notify();
  return {};
}
const std::string& Canvas::DataObject() const { return impl_->dataObject; }

std::string Canvas::SaveAs(const std::string& path, const NameFilter& leaveOut) const {
  return impl_->Save(path, leaveOut).message;
}
Snapshot Canvas::TakeSnapshot() const { return Snapshot(*impl_->document); }

Snapshot Canvas::TakeSnapshotOfCompletedSteps() {
  Document& document = *impl_->document;
  // The step is taken back and made again in one go: nobody is told of either.
  ChangeSink* sink = document.Sink();
  document.SetChangeSink(nullptr);
  std::optional<Snapshot> taken;
  impl_->journal.WithOpenStepUndone([&] { taken.emplace(document); });
  document.SetChangeSink(sink);
  return std::move(*taken);
}

std::string Canvas::SaveAs(const std::string& path, SaveProblem& problem) const {
  SaveResult result = impl_->Save(path, {});
  problem = result.problem;
  return std::move(result.message);
}
const FileProblem& Canvas::LastFileProblem() const { return impl_->fileProblem; }

void Canvas::Resize(int width, int height) {
  impl_->width = width;
  impl_->height = height;
}
int Canvas::Width() const { return impl_->width; }
int Canvas::Height() const { return impl_->height; }

const Object* Canvas::Find(std::string_view name) const { return impl_->document->Find(name); }

namespace {
Document::Order OrderOf(Canvas::StackOrder order) {
  return order == Canvas::StackOrder::BackToFront ? Document::Order::BackToFront
                                                  : Document::Order::FrontToBack;
}
}  // namespace

void Canvas::ForEachObject(StackOrder order, Visit visit) const {
  impl_->document->ForEachInStack(OrderOf(order), visit);
}
void Canvas::ForEachCreated(Visit visit) const { impl_->document->ForEachCreated(visit); }
void Canvas::ForEachObjectMeeting(const Box& area, StackOrder order, Visit visit) const {
  impl_->document->ForEachMeeting(area, OrderOf(order), visit);
}
bool Canvas::PaintedExtent(Box& extent) const { return impl_->document->PaintedExtent(extent); }
bool Canvas::IsPainted(const Object& object) const { return impl_->document->IsPainted(object); }
std::vector<const Object*> Canvas::StackingOrder() const {
  return impl_->document->StackingOrder();
}
std::vector<const Object*> Canvas::CreationOrder() const {
  return impl_->document->CreationOrder();
}
std::size_t Canvas::ObjectCount() const { return impl_->document->Count(); }
std::size_t Canvas::HeldBytes() const { return impl_->document->HeldBytes(); }
const std::string& Canvas::Pointer() const { return impl_->pointer; }

bool Canvas::BandShown(std::string_view band) const { return impl_->document->BandShown(band); }

int Canvas::Subscribe(Listener listener) {
  int id = impl_->nextListenerId++;
  impl_->listeners.Add(id, std::move(listener));
  return id;
}
int Canvas::SubscribeChanges(ChangeListener listener) {
  int id = impl_->nextListenerId++;
  impl_->changeListeners.Add(id, std::move(listener));
  return id;
}
void Canvas::Unsubscribe(int id) {
  if (!impl_->listeners.Remove(id)) impl_->changeListeners.Remove(id);
}

void Canvas::BeginStep(std::string_view label) { impl_->journal.BeginStep(label); }
bool Canvas::EndStep() { return impl_->journal.EndStep(); }
bool Canvas::InStep() const { return impl_->journal.InStep(); }
bool Canvas::StepChanged() const { return impl_->journal.StepChanged(); }
void Canvas::RenameStep(std::string_view label) { impl_->journal.RenameStep(label); }
void Canvas::PauseHistory() { impl_->journal.Pause(); }
void Canvas::ResumeHistory() { impl_->journal.Resume(); }
bool Canvas::CanUndo() const { return impl_->journal.CanUndo(); }
bool Canvas::CanRedo() const { return impl_->journal.CanRedo(); }
std::string Canvas::UndoLabel() const { return impl_->journal.UndoLabel(); }
std::string Canvas::RedoLabel() const { return impl_->journal.RedoLabel(); }

bool Canvas::Undo() {
  if (!impl_->journal.Undo()) return false;
  impl_->Notify();
  return true;
}

bool Canvas::Redo() {
  if (!impl_->journal.Redo()) return false;
  impl_->Notify();
  return true;
}

void Canvas::ClearHistory() { impl_->journal.Clear(); }
void Canvas::MarkSaved() { impl_->journal.MarkSaved(); }
void Canvas::MarkUnsaved() { impl_->journal.MarkUnsaved(); }
bool Canvas::AtSavePoint() const { return impl_->journal.AtSavePoint(); }
std::uint64_t Canvas::Revision() const { return impl_->journal.Revision(); }
std::size_t Canvas::HistorySteps() const { return impl_->journal.StepCount(); }
std::size_t Canvas::HistoryBytes() const { return impl_->journal.Bytes(); }
void Canvas::SetHistoryLimits(std::size_t maxSteps, std::size_t maxBytes) {
  impl_->journal.SetLimits(maxSteps, maxBytes);
}

void Canvas::SetRecording(bool on) { impl_->recording = on; }
const std::vector<std::string>& Canvas::Recorded() const { return impl_->recorded; }
void Canvas::ClearRecorded() { impl_->recorded.clear(); }

}  // namespace engine
