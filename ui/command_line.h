#pragma once
// The designer's command line: `flowdesigner [FILE.PSR]`, `--help` and `--version`.

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class QCoreApplication;

namespace flow::ui {

// Help and version are answered before any window or display exists: prints the text and
// answers the exit status 0; nothing (the program goes on) for any other command line.
std::optional<int> answerTextRequests(int argc, char** argv);

// The command line split where "--" stands: what comes before it is for Qt and the designer's
// own options; what comes after it are file names, whatever they begin with ("-name.PSR"),
// which Qt must never see: it would take "-platform" or "-style" for its own options.
struct SplitCommandLine {
  std::vector<char*> forQt;  // argv up to "--", ending in a null pointer
  int argc = 0;              // how many of them there are
  QStringList files;         // the words after "--"
};
SplitCommandLine splitAtDoubleDash(int argc, char** argv);

struct StartupRequest {
  QString file;  // the drawing to open at start, as an absolute path; "" for none
};

// The request of the command line as the application holds it (its own options taken out),
// with the files that followed "--"; nothing after an unknown option or more than one file,
// which is reported on standard error.
std::optional<StartupRequest> readCommandLine(const QCoreApplication& app,
                                              const QStringList& filesAfterDoubleDash = {});

}  // namespace flow::ui
