#pragma once
// The main window w_flow_design ("流程设计器"): the column of command buttons, the canvas view
// dw_drawing and the flow-data grid dw_1, wired to the designer's events, on a workspace
// between a menu bar and a status bar.

#include <QIcon>
#include <QMainWindow>
#include <vector>

#include "app/designer.h"

class QPushButton;

namespace flow::ui {

class CanvasView;
class DesignerStatusBar;
class FlowDataGrid;
class QtWindowSystem;
class RecentFilesMenu;

class MainWindow : public QMainWindow {
 public:
  // Registers itself with `windowSystem` as the main window, creates the controls and runs the
  // designer's open event.
  MainWindow(w_flow_design& designer, QtWindowSystem& windowSystem);
  ~MainWindow() override;

  w_flow_design& designer() const { return designer_; }
  CanvasView* canvasView() const { return dw_drawing_; }
  FlowDataGrid* flowDataGrid() const { return dw_1_; }
  // The buttons in creation order (cb_13 first).
  const std::vector<QPushButton*>& buttons() const { return buttons_; }
  // The button with the object name `name` (such as "cb_5"), or null.
  QPushButton* button(const char* name) const;
  // The area between the menu bar and the status bar that holds the buttons and the canvas,
  // measured in the designer's window units.
  QWidget* workspace() const { return workspace_; }
  RecentFilesMenu* recentFiles() const { return recentFiles_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void createControls();
  void orderTabs();
  void fitCanvasView();
  // The window as large as the workspace's own size plus the menu and status bars.
  void sizeAroundWorkspace();
  // Title (file name, "*" while modified) and pressed tool button from the designer's state.
  void showDocumentState();

  w_flow_design& designer_;
  QtWindowSystem& windowSystem_;
  QWidget* workspace_ = nullptr;
  std::vector<QPushButton*> buttons_;
  RecentFilesMenu* recentFiles_ = nullptr;
  DesignerStatusBar* statusBar_ = nullptr;
  FlowDataGrid* dw_1_ = nullptr;
  QIcon icon_;  // read once: the window shows its state after every edit
  CanvasView* dw_drawing_ = nullptr;
  int documentListener_ = -1;
  int canvasSubscription_ = -1;
};

}  // namespace flow::ui
