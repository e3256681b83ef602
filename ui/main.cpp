// The flow designer: one application, one main window. Start-up runs as small steps so that
// each has its own place: the command line, the window, and the drawing opened at start.

#include <QApplication>

#include <cstdlib>

#include "app/designer.h"
#include "documents/drawing_locks.h"
#include "engine/canvas.h"
#include "ui/command_line.h"
#include "ui/designer_icon.h"
#include "ui/main_window.h"
#include "ui/qt_window_system.h"
#include "ui/recovery_session.h"
#include "ui/translations.h"
#include "ui/window_fonts.h"
#include "ui/window_placement.h"

namespace {

void describeApplication() {
  QApplication::setApplicationName(QStringLiteral("flow"));
  QApplication::setApplicationVersion(QStringLiteral(FLOW_VERSION));
  // The desktop entry the running window belongs to (its name, its icon in the task bar).
  QGuiApplication::setDesktopFileName(QStringLiteral("flowdesigner"));
  QApplication::setWindowIcon(flow::ui::designerIcon());
}

// The file named on the command line; one that cannot be opened leaves the empty drawing,
// after the open's failure message.
void openStartupFile(flow::w_flow_design& designer, const flow::ui::StartupRequest& request) {
  if (!request.file.isEmpty()) designer.ue_open_file(request.file.toStdString());
}

}  // namespace

int main(int argc, char** argv) {
  if (const auto answered = flow::ui::answerTextRequests(argc, argv)) return *answered;
  // Qt sees only what comes before "--": the file names after it are the designer's.
  auto split = flow::ui::splitAtDoubleDash(argc, argv);
  QApplication app(split.argc, split.forQt.data());
  describeApplication();
  flow::ui::installChineseTranslations(app);
  flow::ui::useChineseFormats();
  flow::ui::useSimplifiedChineseInTheWindow();
  const auto request = flow::ui::readCommandLine(app, split.files);
  if (!request) return 1;

  // Tells the designers of this user which drawings the others have open.
  flow::DrawingLocks drawingLocks(flow::open_drawings_folder(
      std::getenv("XDG_RUNTIME_DIR"), std::getenv("XDG_STATE_HOME"), std::getenv("HOME")));
  engine::Canvas canvas;
  canvas.SetDataObject("d_flow_design_draw");
  flow::ui::QtWindowSystem windowSystem;
  flow::w_flow_design designer(canvas, windowSystem);
  designer.document().use_drawing_locks(&drawingLocks);
  flow::ui::MainWindow window(designer, windowSystem);
  flow::ui::RecoverySession recovery(designer, windowSystem);
  flow::ui::placeWindow(window);
  window.show();
  // Drawings left unsaved by a designer that is gone come first; the file named on the
  // command line opens after that question (asking to save a recovered drawing first).
  recovery.offerAbandonedCopies();
  openStartupFile(designer, *request);
  return app.exec();
}
