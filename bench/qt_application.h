#pragma once
// The one application object of a benchmark program that paints or shows widgets, on the
// offscreen platform unless another is asked for.

#include <QApplication>

namespace flow::bench {

inline QApplication& application() {
  static int argc = 1;
  static char name[] = "bench";
  static char* argv[] = {name, nullptr};
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

}  // namespace flow::bench
