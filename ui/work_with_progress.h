#pragma once
// Work on a worker thread behind a progress dialog that can be cancelled, while the window
// thread goes on answering (the window system's runWithProgress).

#include <functional>
#include <string_view>

#include "platform/work_progress.h"

class QWidget;

namespace flow::ui {

// Runs `work` on a worker thread. Work that is done within a moment returns without any dialog;
// longer work shows a modal progress dialog over `parent` with `label` and a 取消 button, and the
// window thread keeps running its event loop. Answers false when the user cancelled. An
// exception thrown by `work` is thrown again here, on the calling thread.
bool runWorkWithProgress(QWidget* parent, std::string_view label,
                         const std::function<void(WorkProgress&)>& work);

}  // namespace flow::ui
