#pragma once
// The main window w_flow_design ("流程设计器"): the column of command buttons, the canvas view
// dw_drawing and the flow-data grid dw_1, wired to the designer's events.

#include <QIcon>
#include <QWidget>
#include <optional>
#include <string>
#include <vector>

#include "app/designer.h"

class QPushButton;

namespace flow::ui {

class CanvasView;
class FlowDataGrid;
class QtWindowSystem;

class MainWindow : public QWidget {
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

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void createControls();
  void orderTabs();
  void fitCanvasView();
  // Title (file name, "*" while modified) and pressed tool button from the designer's state.
  void showDocumentState();

  w_flow_design& designer_;
  QtWindowSystem& windowSystem_;
  std::vector<QPushButton*> buttons_;
  FlowDataGrid* dw_1_ = nullptr;
  QIcon icon_;  // read once: the window shows its state after every edit
  CanvasView* dw_drawing_ = nullptr;
  int documentListener_ = -1;
  int canvasSubscription_ = -1;
  std::string shownTool_;  // the button of the armed tool the buttons show pressed
  // What the title and the buttons showed last.
  struct DocumentState {
    std::string title, file;
    bool modified = false;
    std::string tool;
    bool undo = false, redo = false;
    std::string undoTip, redoTip;
    bool operator==(const DocumentState&) const = default;
  };
  std::optional<DocumentState> shownState_;
};

}  // namespace flow::ui
