#pragma once
// The window's status bar: the last thing done (saved, exported, recovered), the selected
// object (its kind, name, position and size in pixels), the pointer's position on the
// drawing, how many blocks and connectors the drawing holds, and the zoom, which takes a
// typed scale.

#include <QObject>
#include <QPoint>
#include <QString>
#include <memory>
#include <string>
#include <vector>

class QLabel;
class QWidget;

namespace engine {
class Canvas;
}

namespace flow {
class FlowModel;
}

namespace flow::ui {

struct SelectedItems;
class DrawingCounts;
class MainWindow;
class QtWindowSystem;
class ZoomField;

// What the status bar says of the selected blocks and connectors, read from `model`:
// "任务「审批」 oval_1 · 位置 125, 100 · 大小 132 × 67"; "" for none.
QString selectionText(const FlowModel& model, const SelectedItems& items);

class DesignerStatusBar : public QObject {
 public:
  // Fills the status bar of `window` and keeps it up to date; the window deletes it first
  // when it goes.
  DesignerStatusBar(MainWindow& window, QtWindowSystem& windowSystem);
  ~DesignerStatusBar() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void scheduleUpdate();
  void showSelectionAndCounts();
  void showPointer(QPoint units);
  void showDone(const QString& what);

  MainWindow& window_;
  QtWindowSystem& windowSystem_;
  engine::Canvas& canvas_;
  QWidget* viewport_;  // the canvas view's, whose pointer the bar follows
  QLabel* message_;
  QLabel* selection_;
  QLabel* pointer_;
  QLabel* counts_;
  ZoomField* zoom_;
  std::unique_ptr<DrawingCounts> tally_;
  int subscription_ = -1;
  int selectionSubscription_ = -1;
  bool updatePending_ = false;
};

}  // namespace flow::ui
