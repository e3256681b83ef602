// The flow designer: one application, one main window.

#include <QApplication>

#include "app/designer.h"
#include "engine/canvas.h"
#include "ui/main_window.h"
#include "ui/qt_window_system.h"
#include "ui/translations.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("flow"));
  flow::ui::installChineseTranslations(app);

  engine::Canvas canvas;
  canvas.SetDataObject("d_flow_design_draw");
  flow::ui::QtWindowSystem windowSystem;
  flow::w_flow_design designer(canvas, windowSystem);
  flow::ui::MainWindow window(designer, windowSystem);
  window.show();
  return app.exec();
}
