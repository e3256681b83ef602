#pragma once
// A scripted window system for designer tests: answers dialogs and message boxes from queues
// the test fills, records what was shown, and keeps posted events in a visible queue that the
// test drains with runPosted().

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/window_system.h"

namespace flow::testing {

class FakeWindowSystem : public WindowSystem {
 public:
  // ---- post queue ----
  std::deque<std::function<void()>> posted;
  void post(std::function<void()> event) override { posted.push_back(std::move(event)); }
  // Runs queued events (and those they post) in order; answers how many ran.
  int runPosted() {
    int n = 0;
    while (!posted.empty()) {
      auto event = std::move(posted.front());
      posted.pop_front();
      event();
      ++n;
    }
    return n;
  }

  // ---- message boxes ----
  struct Shown {
    std::string title, text;
    Icon icon;
    Buttons buttons;
  };
  std::vector<Shown> messages;
  std::deque<int> messageAnswers;  // empty: answers 1
  int messageBox(std::string_view title, std::string_view text, Icon icon, Buttons buttons,
                 int) override {
    messages.push_back({std::string(title), std::string(text), icon, buttons});
    if (messageAnswers.empty()) return 1;
    int a = messageAnswers.front();
    messageAnswers.pop_front();
    return a;
  }

  // ---- file dialogs ----
  struct FileDialogCall {
    bool save;
    std::string title, extension, filter;
  };
  std::vector<FileDialogCall> fileDialogs;
  std::deque<FileDialogResult> fileAnswers;  // empty: cancelled (result 0)
  // A dialog may change the current directory, as the platform's does.
  std::string directoryAfterDialog;
  FileDialogResult answerFile(bool save, std::string_view title, std::string_view ext,
                              std::string_view filter) {
    fileDialogs.push_back({save, std::string(title), std::string(ext), std::string(filter)});
    if (!directoryAfterDialog.empty()) cwd = directoryAfterDialog;
    if (fileAnswers.empty()) return {};
    auto a = fileAnswers.front();
    fileAnswers.pop_front();
    return a;
  }
  FileDialogResult getFileOpenName(std::string_view t, std::string_view e,
                                   std::string_view f) override {
    return answerFile(false, t, e, f);
  }
  FileDialogResult getFileSaveName(std::string_view t, std::string_view e,
                                   std::string_view f) override {
    return answerFile(true, t, e, f);
  }

  // ---- current directory ----
  std::string cwd = "/home/analyst/flows";
  std::string currentDirectory() override { return cwd; }
  bool changeDirectory(std::string_view d) override {
    cwd = std::string(d);
    return true;
  }

  // ---- pointers and painting ----
  std::vector<std::string> pointerLog;  // "busy", "normal"
  bool busy = false;
  void setBusyPointer(bool b) override {
    busy = b;
    pointerLog.push_back(b ? "busy" : "normal");
  }
  std::vector<bool> windowRedrawLog;
  bool windowRedraw = true;
  void setWindowRedraw(bool on) override {
    windowRedraw = on;
    windowRedrawLog.push_back(on);
  }

  // ---- document state ----
  int documentChanges = 0;
  std::function<void()> onDocumentChanged;  // what the platform would do on each
  void documentChanged() override {
    ++documentChanges;
    if (onDocumentChanged) onDocumentChanged();
  }

  // ---- popup menus ----
  std::vector<MenuItem> popups;          // what was shown
  std::deque<std::string> menuAnswers;   // item names to pick; empty: dismissed
  std::string popupMenu(const MenuItem& popup) override {
    popups.push_back(popup);
    if (menuAnswers.empty()) return "";
    auto a = menuAnswers.front();
    menuAnswers.pop_front();
    return a;
  }

  // ---- property dialog ----
  struct PropertyAnswer {
    bool ok;
    std::string name, description;
  };
  std::vector<std::pair<std::string, std::string>> propertyShown;  // name, description shown
  std::deque<PropertyAnswer> propertyAnswers;  // empty: cancelled
  bool propertyDialog(std::string& name, std::string& description) override {
    propertyShown.emplace_back(name, description);
    if (propertyAnswers.empty()) return false;
    auto a = propertyAnswers.front();
    propertyAnswers.pop_front();
    if (!a.ok) return false;
    name = a.name;
    description = a.description;
    return true;
  }

  // ---- condition dialog ----
  std::vector<std::string> conditionShown;           // the condition each opening showed
  std::deque<std::optional<std::string>> conditionAnswers;  // empty or none: cancelled
  bool conditionDialog(std::string& condition) override {
    conditionShown.push_back(condition);
    if (conditionAnswers.empty()) return false;
    const std::optional<std::string> answer = conditionAnswers.front();
    conditionAnswers.pop_front();
    if (!answer) return false;
    condition = *answer;
    return true;
  }

  // ---- font and colour ----
  std::vector<FontChoice> fontShown;
  std::deque<std::optional<FontChoice>> fontAnswers;  // nullopt or empty: cancelled
  bool chooseFont(FontChoice& choice) override {
    fontShown.push_back(choice);
    if (fontAnswers.empty() || !fontAnswers.front()) {
      if (!fontAnswers.empty()) fontAnswers.pop_front();
      return false;
    }
    choice = *fontAnswers.front();
    fontAnswers.pop_front();
    return true;
  }
  struct ColorShown {
    std::int64_t initial;
    std::array<std::int64_t, 16> custom;
  };
  std::vector<ColorShown> colorShown;
  std::deque<std::optional<std::int64_t>> colorAnswers;  // nullopt or empty: cancelled
  bool chooseColor(std::int64_t& color, std::array<std::int64_t, 16>& custom) override {
    colorShown.push_back({color, custom});
    if (colorAnswers.empty() || !colorAnswers.front()) {
      if (!colorAnswers.empty()) colorAnswers.pop_front();
      return false;
    }
    color = *colorAnswers.front();
    colorAnswers.pop_front();
    return true;
  }

  // ---- work with progress: runs at once on the test's thread ----
  struct ProgressShown {
    std::string label;
    long long done = 0, total = 0;  // the last report of the work
  };
  std::vector<ProgressShown> progressShown;
  bool cancelProgress = false;  // the user presses Cancel as soon as the dialog shows
  bool runWithProgress(std::string_view label,
                       const std::function<void(WorkProgress&)>& work) override {
    WorkProgress progress;
    if (cancelProgress) progress.cancel();
    work(progress);
    progressShown.push_back({std::string(label), progress.done(), progress.total()});
    return !progress.cancelled();
  }

  // ---- the status bar's notes of what was done ----
  std::vector<std::string> done;
  void reportDone(std::string_view what) override { done.emplace_back(what); }

  // ---- the view ----
  int wholeDrawingShown = 0;  // how often the view was asked to fit the whole drawing
  void showWholeDrawing() override { ++wholeDrawingShown; }

  // ---- window ----
  int width = 2880, height = 2648;
  int workspaceWidth() override { return width; }
  int workspaceHeight() override { return height; }
  int closeRequests = 0;
  void closeWindow() override { ++closeRequests; }

  // ---- pictures (导出, 打印) ----
  struct PictureCall {
    bool print = false, preview = false;
    PictureRequest request;
    const engine::Canvas* canvas = nullptr;  // what is pictured
  };
  std::vector<PictureCall> pictures;
  void exportPicture(const engine::Canvas& canvas, const PictureRequest& request) override {
    pictures.push_back({false, false, request, &canvas});
  }
  void printPicture(const engine::Canvas& canvas, const PictureRequest& request, bool preview) override {
    pictures.push_back({true, preview, request, &canvas});
  }
};

}  // namespace flow::testing
