#pragma once
// The designer's command line: `flowdesigner [FILE.PSR]`, `--help` and `--version`.

#include <QString>
#include <optional>

class QCoreApplication;

namespace flow::ui {

// Help and version are answered before any window or display exists: prints the text and
// answers the exit status 0; nothing (the program goes on) for any other command line.
std::optional<int> answerTextRequests(int argc, char** argv);

struct StartupRequest {
  QString file;  // the drawing to open at start, as an absolute path; "" for none
};

// The request of the command line as the application holds it (its own options taken out);
// nothing after an unknown option or more than one file, which is reported on standard error.
std::optional<StartupRequest> readCommandLine(const QCoreApplication& app);

}  // namespace flow::ui
