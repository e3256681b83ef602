// The flow designer: one application, one main window.

#include <QApplication>

#include "app/designer.h"
#include "engine/canvas.h"
#include "ui/main_window.h"
#include "ui/qt_window_system.h"
#include "ui/recovery_session.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("flow"));

  engine::Canvas canvas;
  canvas.SetDataObject("d_flow_design_draw");
  flow::ui::QtWindowSystem windowSystem;
  flow::w_flow_design designer(canvas, windowSystem);
  flow::ui::MainWindow window(designer, windowSystem);
  flow::ui::RecoverySession recovery(designer, windowSystem);
  window.show();
  // Drawings left unsaved by a designer that is gone come first; a file named on the
  // command line opens after this question.
  recovery.offerAbandonedCopies();
  return app.exec();
}
