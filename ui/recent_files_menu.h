#pragma once
// The recent drawings on the 打开 button: a right click shows them as a popup menu, and the
// one chosen opens (after the question of 打开 when the drawing is modified). A file that no
// longer exists is taken off the list with a message. Every drawing that becomes the
// window's own file (opened or saved), or the BPMN model it was opened from, goes to the top
// of the list.

#include <QObject>
#include <QPoint>
#include <string>

class QAction;
class QMenu;
class QPushButton;

namespace flow {
class w_flow_design;
}

namespace flow::ui {

class QtWindowSystem;

class RecentFilesMenu : public QObject {
 public:
  RecentFilesMenu(QPushButton& openButton, w_flow_design& designer, QtWindowSystem& windowSystem);
  ~RecentFilesMenu() override;

  // Shows the popup at `global` and opens what is chosen.
  void popup(const QPoint& global);
  // Puts the recent files into `menu` (文件 > 最近打开的文件 too), each action carrying its
  // path as its data; openChosen opens the one chosen.
  void fillMenu(QMenu& menu);
  void openChosen(const QAction* chosen);

 private:
  void noteOwnFile();
  void open(const QString& path);

  QPushButton& button_;
  w_flow_design& designer_;
  QtWindowSystem& windowSystem_;
  std::string ownFile_;  // the file the title named when last seen
  int listener_ = -1;
};

}  // namespace flow::ui
