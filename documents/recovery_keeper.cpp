#include "documents/recovery_keeper.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <ctime>
#include <utility>
#include <filesystem>
#include <vector>

#include "core/file_failure_text.h"
#include "core/object_kinds.h"
#include "documents/recovery_files.h"
#include "engine/atomic_file.h"
#include "engine/file_problem.h"
#include "engine/snapshot.h"

namespace flow {
namespace {

namespace fs = std::filesystem;

constexpr const char* kTitle = "流程设计器";
constexpr const char* kUntitled = "未命名";
constexpr int kLongestWaitInDelays = 6;
// While a button is held the copy waits; this is how often it looks again.
constexpr std::int64_t kButtonRetryMs = 200;

enum Answer { kYes = 1 };

std::int64_t seconds_since_1970() {
  using namespace std::chrono;
  return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

// The name of this designer's copy: its process, the moment it started and a count of the
// keepers of the process, so that no two designers, nor two runs of one process number,
// share a copy.
std::string own_copy_name() {
  using namespace std::chrono;
  static std::atomic<unsigned> keepers{0};
  const auto ms = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
  return "drawing-" + std::to_string(::getpid()) + "-" + std::to_string(ms) + "-" +
         std::to_string(keepers++) + ".PSR";
}

std::string local_date_time(std::int64_t seconds) {
  const std::time_t time = static_cast<std::time_t>(seconds);
  std::tm local{};
  if (!::localtime_r(&time, &local)) return "?";
  char text[32];
  if (std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local) == 0) return "?";
  return text;
}

std::string shown_name(const std::string& own_file) {
  if (own_file.empty()) return kUntitled;
  const std::string name = fs::path(own_file).filename().string();
  return name.empty() ? own_file : name;
}

}  // namespace

RecoverySettings recovery_settings_from_environment() {
  RecoverySettings settings;
  settings.folder = recovery_folder(std::getenv("XDG_STATE_HOME"), std::getenv("HOME"));
  const int delay = autosave_delay_seconds(std::getenv("FLOWDESIGNER_AUTOSAVE_SECONDS"));
  settings.delay_ms = std::int64_t{delay} * 1000;
  settings.longest_wait_ms = settings.delay_ms * kLongestWaitInDelays;
  return settings;
}

RecoveryKeeper::RecoveryKeeper(DocumentFiles& document, engine::Canvas& canvas, WindowSystem& ws,
                               RecoveryPlatform& platform, RecoverySettings settings)
    : document_(document),
      canvas_(canvas),
      ws_(ws),
      platform_(platform),
      settings_(std::move(settings)) {
  copy_path_ = (fs::path(settings_.folder) / own_copy_name()).string();
  // Changes are followed even while no copy can be written, so that one is written as soon
  // as it can be.
  change_listener_ = canvas_.SubscribeChanges(
      [this](const engine::Change& change) { canvasChangeSeen(change); });
  canvas_listener_ = canvas_.Subscribe([this] { canvasChanged(); });
  setUp();
}

RecoveryKeeper::~RecoveryKeeper() {
  if (canvas_listener_) canvas_.Unsubscribe(canvas_listener_);
  if (change_listener_) canvas_.Unsubscribe(change_listener_);
  *alive_ = false;
  platform_.stopTimer();
  platform_.waitForBackground();
  if (ready_) platform_.unlockCopy(copy_path_);
}

bool RecoveryKeeper::setUp() {
  if (ready_) return true;
  int error = 0;
  if (!make_private_folder(settings_.folder, &error).empty()) {
    problem_ = file_failure_reason({engine::FileProblemKind::System, error, 0, {}});
    return false;
  }
  if (!platform_.lockCopy(copy_path_)) {
    // The copy's name is this designer's alone: only the folder can refuse its lock file.
    const int refused = ::access(settings_.folder.c_str(), W_OK) == 0 ? 0 : errno;
    problem_ = refused ? file_failure_reason({engine::FileProblemKind::System, refused, 0, {}})
                       : std::string("无法建立锁文件");
    return false;
  }
  problem_.clear();
  ready_ = true;
  return true;
}

// ---- Keeping the copy ----------------------------------------------------------------------

void RecoveryKeeper::documentChanged() {
  // The designer tells of a new drawing once it has set it up (background, data row, own
  // file): that is where its changes start, not a change.
  if (drawingReplaced() || awaiting_start_) {
    awaiting_start_ = false;
    return;
  }
  if (!document_.modified()) {
    removeCopy();  // saved
    return;
  }
  noteChange();
}

void RecoveryKeeper::canvasChangeSeen(const engine::Change& change) {
  // Only noted here: the canvas is in the middle of a change.
  if (change.kind == engine::Change::Kind::Replaced) {
    replaced_ = true;
  } else {
    touched_ = true;
  }
}

void RecoveryKeeper::canvasChanged() {
  // The pointer or the redraw switch alone are no change of the drawing.
  const bool touched = std::exchange(touched_, false);
  if (drawingReplaced() || awaiting_start_ || !touched) return;
  // The canvas also changes for the view's own sake (handles, highlight): that counts only
  // in a drawing the user has changed since it was started, opened or saved, as a drag of
  // one of its blocks does.
  const bool edited = changed_ || copy_on_disk_;
  if (edited && document_.modified()) noteChange();
}

bool RecoveryKeeper::drawingReplaced() {
  if (!std::exchange(replaced_, false)) return false;
  // A new drawing or an opened one: the old one was given up, and the new one holds no
  // change of its own yet.
  awaiting_start_ = true;
  removeCopy();
  return true;
}

void RecoveryKeeper::noteChange() {
  changed_ = true;
  if (!first_change_at_) first_change_at_ = platform_.nowMilliseconds();
  restartTimer();
}

void RecoveryKeeper::restartTimer() {
  const std::int64_t now = platform_.nowMilliseconds();
  const std::int64_t latest = *first_change_at_ + settings_.longest_wait_ms;
  const std::int64_t wait = std::clamp<std::int64_t>(latest - now, 0, settings_.delay_ms);
  platform_.startTimer(wait, [this, alive = alive_] {
    if (*alive) timerDue();
  });
}

void RecoveryKeeper::timerDue() {
  if (!changed_ || !document_.modified()) return;
  if (platform_.mouseButtonDown() && !overdue()) {
    platform_.startTimer(kButtonRetryMs, [this, alive = alive_] {
      if (*alive) timerDue();
    });
    return;
  }
  // What is already posted (the follow-up of a released button) belongs to the action under
  // way: the copy is taken after it.
  ws_.post([this, alive = alive_] {
    if (*alive) copyIfStillDue();
  });
}

void RecoveryKeeper::copyIfStillDue() {
  if (!changed_ || !document_.modified()) return;
  if (platform_.mouseButtonDown() && !overdue()) {
    timerDue();
    return;
  }
  writeCopy();
}

bool RecoveryKeeper::overdue() const {
  return first_change_at_ &&
         platform_.nowMilliseconds() >= *first_change_at_ + settings_.longest_wait_ms;
}

void RecoveryKeeper::writeCopy() {
  forgetChanges();
  if (!setUp()) {
    copyFailed(problem_);
    return;
  }
  // The window thread's share: one copy of the objects and a few describe requests. A drag
  // under way is half an action: the copy holds the drawing as the last completed step left
  // it.
  auto snapshot = std::make_shared<engine::Snapshot>(canvas_.TakeSnapshotOfCompletedSteps());
  std::vector<std::string> edits = document_.saved_form_edits();
  std::string record = copy_record_lines({document_.file_name(), seconds_since_1970()});
  copy_on_disk_ = true;
  platform_.runInBackground(
      [snapshot, edits = std::move(edits), record = std::move(record), path = copy_path_] {
        // The edits give the copy what a save writes: the background as at 100 %.
        for (const std::string& edit : edits) snapshot->Modify(edit);
        // What a save leaves out (grid lines, handles) the copy leaves out too.
        const engine::SaveResult saved =
            engine::AtomicSave(path, snapshot->Text(record, kinds::is_transient_furniture));
        return saved.ok() ? std::string()
                          : file_failure_reason(engine::FileProblemOf(saved.problem));
      },
      [this, alive = alive_](const std::string& failure) {
        if (*alive) copyWritten(failure);
      });
}

void RecoveryKeeper::copyWritten(const std::string& failure) {
  if (failure.empty()) {
    failure_shown_ = false;  // protected again: a later failure is news again
    return;
  }
  copyFailed(failure);
}

void RecoveryKeeper::copyFailed(const std::string& reason) {
  // The changes since the last copy that was written are still to be copied; the next try
  // follows after a delay, as after a change.
  changed_ = true;
  if (!first_change_at_) first_change_at_ = platform_.nowMilliseconds();
  platform_.startTimer(settings_.delay_ms, [this, alive = alive_] {
    if (*alive) timerDue();
  });
  // Once until a copy is written again: the user should know that the work is not protected,
  // but not be stopped every few seconds, nor in the middle of a drag.
  if (failure_shown_ || platform_.mouseButtonDown()) return;
  failure_shown_ = true;
  ws_.messageBox(kTitle,
                 "无法写入恢复副本：" + settings_.folder + "：" + reason +
                     "。\n程序意外退出时，未保存的修改将无法恢复。流程设计器会继续尝试写入。",
                 Icon::Exclamation, Buttons::Ok, 1);
}

void RecoveryKeeper::forgetChanges() {
  changed_ = false;
  first_change_at_.reset();
  platform_.stopTimer();
}

void RecoveryKeeper::removeCopy() {
  forgetChanges();
  if (!copy_on_disk_) return;
  copy_on_disk_ = false;
  // Through the worker, after any write still under way, which would otherwise bring the
  // copy back.
  platform_.runInBackground(
      [path = copy_path_] {
        std::error_code ec;
        fs::remove(path, ec);
        return std::string();
      },
      [](const std::string&) {});
}

void RecoveryKeeper::writeBeforeTermination() {
  // A drag under way is half an action: the copy holds the last completed step.
  if (document_.modified() && setUp()) writeCopy();
  platform_.waitForBackground();
}

void RecoveryKeeper::finish() {
  if (!ready_) return;
  removeCopy();
  platform_.waitForBackground();
}

// ---- Offering copies at start --------------------------------------------------------------

void RecoveryKeeper::offerAbandonedCopies() {
  if (!setUp()) return;
  // A lock is taken over only from a designer that is gone: then it is litter.
  for (const std::string& copy : locks_without_copy_in(settings_.folder))
    if (copy != copy_path_ && platform_.lockCopy(copy)) platform_.unlockCopy(copy);
  for (const std::string& copy : copies_in(settings_.folder)) {
    if (copy == copy_path_) continue;
    // A copy whose lock cannot be had belongs to a designer that is running.
    if (!platform_.lockCopy(copy)) continue;
    if (offer(copy)) break;
  }
}

bool RecoveryKeeper::offer(const std::string& copy) {
  CopyRecord record;
  const std::string unreadable = read_copy_record(copy, record);
  if (!unreadable.empty()) {
    setAside(copy, unreadable);
    return false;
  }
  const std::string question = "发现未保存的流程：" + shown_name(record.own_file) + "（" +
                               local_date_time(record.written) + "）。是否恢复？";
  if (ws_.messageBox(kTitle, question, Icon::Question, Buttons::YesNo, 1) != kYes) {
    std::error_code ec;
    fs::remove(copy, ec);
    platform_.unlockCopy(copy);
    return false;
  }
  const std::string error = document_.open_recovered(copy, record.own_file);
  if (!error.empty()) {
    setAside(copy, error);
    return false;
  }
  adopt(copy);
  return true;
}

void RecoveryKeeper::setAside(const std::string& copy, const std::string& reason) {
  const std::string bad = copy + ".bad";
  std::error_code ec;
  fs::rename(copy, bad, ec);
  platform_.unlockCopy(copy);
  const std::string where = ec ? "" : "，已改名为 " + fs::path(bad).filename().string();
  ws_.messageBox(kTitle, "恢复的流程无法读取：" + reason + where + "。",
                          Icon::Exclamation, Buttons::Ok, 1);
}

void RecoveryKeeper::adopt(const std::string& copy) {
  // The opened copy is this designer's copy from now on: it holds exactly the drawing on the
  // canvas, so a crash right after recovery loses nothing either.
  forgetChanges();
  std::error_code ec;
  fs::rename(copy, copy_path_, ec);
  copy_on_disk_ = !ec;
  platform_.unlockCopy(copy);
}

}  // namespace flow
