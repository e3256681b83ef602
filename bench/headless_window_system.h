#pragma once
// A window system for running the designer without a window: posted events wait in a queue
// until drain(), nothing is ever confirmed (dialogs and questions are cancelled), and
// messages go to standard error.

#include <deque>
#include <filesystem>
#include <functional>
#include <iostream>
#include <string>

#include "platform/window_system.h"

namespace flow::bench {

class HeadlessWindowSystem : public WindowSystem {
 public:
  void post(std::function<void()> event) override { queue_.push_back(std::move(event)); }
  // Runs the posted events, and those they post, in order.
  void drain() {
    while (!queue_.empty()) {
      auto event = std::move(queue_.front());
      queue_.pop_front();
      event();
    }
  }

  int messageBox(std::string_view title, std::string_view text, Icon, Buttons buttons,
                 int) override {
    std::cerr << title << ": " << text << "\n";
    // Nobody can answer: OK for a notice, Cancel (or No) for a question.
    switch (buttons) {
      case Buttons::Ok: return 1;
      case Buttons::OkCancel: return 2;
      case Buttons::YesNo: return 2;
      case Buttons::YesNoCancel: return 3;
      case Buttons::OverwriteSaveAsCancel: return 3;
      case Buttons::OpenAnywayCancel: return 2;
    }
    return 1;
  }
  FileDialogResult getFileOpenName(std::string_view, std::string_view,
                                   std::string_view) override {
    return {};
  }
  FileDialogResult getFileSaveName(std::string_view, std::string_view,
                                   std::string_view) override {
    return {};
  }
  std::string currentDirectory() override {
    std::error_code ec;
    return std::filesystem::current_path(ec).string();
  }
  bool changeDirectory(std::string_view directory) override {
    std::error_code ec;
    std::filesystem::current_path(std::filesystem::path(directory), ec);
    return !ec;
  }
  void setBusyPointer(bool) override {}
  void setWindowRedraw(bool) override {}
  std::string popupMenu(const MenuItem&) override { return {}; }
  bool propertyDialog(std::string&, std::string&) override { return false; }
  bool chooseFont(FontChoice&) override { return false; }
  bool chooseColor(std::int64_t&, std::array<std::int64_t, 16>&) override { return false; }
  int workspaceWidth() override { return 2880; }
  int workspaceHeight() override { return 2648; }
  void closeWindow() override {}

 private:
  std::deque<std::function<void()>> queue_;
};

}  // namespace flow::bench
