#pragma once
// The window system of the designer on Qt: posting, message boxes, file and common dialogs,
// the current directory, pointers and the main window's size.

#include <QObject>
#include <QStringList>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/window_system.h"

class QWidget;

namespace flow::ui {

class QtWindowSystem : public WindowSystem {
 public:
  QtWindowSystem();
  ~QtWindowSystem() override;

  // The window that dialogs belong to and whose workspace is measured; null before it exists.
  void setMainWindow(QWidget* window) { mainWindow_ = window; }
  QWidget* mainWindow() const { return mainWindow_; }
  // The part of the main window that holds the buttons and the canvas, below its menu bar and
  // above its status bar: the workspace the designer measures. Null: the whole main window.
  void setWorkspace(QWidget* workspace) { workspace_ = workspace; }

  void post(std::function<void()> event) override;
  int messageBox(std::string_view title, std::string_view text, Icon icon, Buttons buttons,
                 int defaultButton = 1) override;
  FileDialogResult getFileOpenName(std::string_view title, std::string_view extension,
                                   std::string_view filter) override;
  FileDialogResult getFileSaveName(std::string_view title, std::string_view extension,
                                   std::string_view filter) override;
  std::string currentDirectory() override;
  bool changeDirectory(std::string_view directory) override;
  void setBusyPointer(bool busy) override;
  void setWindowRedraw(bool on) override;
  std::string popupMenu(const MenuItem& popup) override;
  bool propertyDialog(std::string& name, std::string& description) override;
  bool conditionDialog(std::string& condition) override;
  bool chooseFont(FontChoice& choice) override;
  bool chooseColor(std::int64_t& color, std::array<std::int64_t, 16>& customColors) override;
  int workspaceWidth() override;
  int workspaceHeight() override;
  void closeWindow() override;
  void exportPicture(const engine::Canvas& canvas, const PictureRequest& request) override;
  void printPicture(const engine::Canvas& canvas, const PictureRequest& request,
                    bool preview) override;
  void documentChanged() override;
  void reportDone(std::string_view what) override;
  // Where reportDone's notes go (the status bar); null: nowhere.
  void setDoneListener(std::function<void(const QString&)> listener) { doneListener_ = std::move(listener); }

  // `listener` runs on every documentChanged() (window title, recent files, recovery copy);
  // answers an id for removeDocumentListener.
  int addDocumentListener(std::function<void()> listener);
  void removeDocumentListener(int id);
  bool runWithProgress(std::string_view label,
                       const std::function<void(WorkProgress&)>& work) override;

  // What shows the whole drawing in the view (the canvas view's fit); none before it exists.
  void setWholeDrawingView(std::function<void()> fit) { fitDrawing_ = std::move(fit); }
  void showWholeDrawing() override {
    if (fitDrawing_) fitDrawing_();
  }

  // Where the drawing's own file can be read (the designer's is_filename): the dialogs for
  // drawing files start in its folder, and the save dialog offers its name. Empty: none.
  void setOwnFileSource(std::function<std::string()> source) { ownFile_ = std::move(source); }

 private:
  FileDialogResult runFileDialog(bool save, std::string_view title, std::string_view extension,
                                 std::string_view filter);
  QString ownFile() const;
  // The folder of the drawing's own file, else the last folder a drawing was used in, else
  // the current directory.
  QString drawingFolder() const;

  // Receiver of the posted events: they die with the window system, so an event posted by a
  // designer never runs after the designer and its window system are gone.
  std::unique_ptr<QObject> postTarget_;
  QWidget* mainWindow_ = nullptr;
  QWidget* workspace_ = nullptr;
  int busyDepth_ = 0;
  std::vector<std::pair<int, std::function<void()>>> documentListeners_;
  int nextListenerId_ = 0;
  std::function<std::string()> ownFile_;
  std::function<void(const QString&)> doneListener_;
  std::function<void()> fitDrawing_;
};

// Qt name filters for a filter text of comma-separated description,pattern pairs.
QStringList fileDialogNameFilters(std::string_view filter);

// The extension as a file-name suffix, or "" when it is none (blank, or not plain letters and
// digits, such as a word of description).
QString fileDialogSuffix(std::string_view extension);

// A dialog for the designer's drawing files (extension PSR, in any case).
bool isDrawingExtension(std::string_view extension);

}  // namespace flow::ui
