#include "ui/qt_window_system.h"

#include <QApplication>
#include <QColorDialog>
#include <QCursor>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QMetaObject>
#include <QPushButton>
#include <QWidget>
#include <vector>

#include "ui/canvas_view.h"
#include "render/colors.h"
#include "ui/file_history.h"
#include "ui/font_dialog.h"
#include "ui/menus.h"
#include "ui/chinese_file_columns.h"
#include "ui/name_only_icon_provider.h"
#include "ui/picture_dialogs.h"
#include "ui/condition_dialog.h"
#include "ui/property_dialog.h"
#include "ui/work_with_progress.h"

namespace flow::ui {
namespace {

QString toQString(std::string_view text) {
  return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

QMessageBox::Icon toQtIcon(Icon icon) {
  switch (icon) {
    case Icon::Information: return QMessageBox::Information;
    case Icon::Question: return QMessageBox::Question;
    case Icon::Exclamation: return QMessageBox::Warning;
    case Icon::StopSign: return QMessageBox::Critical;
    case Icon::None: break;
  }
  return QMessageBox::NoIcon;
}

// One button of a message box: a standard one (Qt names it in the user's language), or one
// with a text of its own.
struct BoxButton {
  QMessageBox::StandardButton standard = QMessageBox::NoButton;
  const char* text = nullptr;
  QMessageBox::ButtonRole role = QMessageBox::AcceptRole;
};

// Buttons in the order of their answers 1, 2, 3.
std::vector<BoxButton> buttonsInOrder(Buttons buttons) {
  const BoxButton cancel{QMessageBox::Cancel};
  switch (buttons) {
    case Buttons::Ok: return {{QMessageBox::Ok}};
    case Buttons::OkCancel: return {{QMessageBox::Ok}, cancel};
    case Buttons::YesNo: return {{QMessageBox::Yes}, {QMessageBox::No}};
    case Buttons::YesNoCancel: return {{QMessageBox::Yes}, {QMessageBox::No}, cancel};
    case Buttons::OverwriteSaveAsCancel:
      return {{QMessageBox::NoButton, "覆盖", QMessageBox::DestructiveRole},
              {QMessageBox::NoButton, "另存为...", QMessageBox::AcceptRole},
              cancel};
    case Buttons::OpenAnywayCancel:
      return {{QMessageBox::NoButton, "仍然打开", QMessageBox::AcceptRole}, cancel};
  }
  return {{QMessageBox::Ok}};
}

QAbstractButton* addBoxButton(QMessageBox& box, const BoxButton& button) {
  if (button.text) return box.addButton(QString::fromUtf8(button.text), button.role);
  return box.addButton(button.standard);
}

QColor toQColor(std::int64_t color) {
  if (color < 0 || color > 0xFFFFFF) return QColor(Qt::black);  // special codes: no colour
  return fromRgbNumber(color);
}

std::int64_t toColorNumber(const QColor& color) {
  return std::int64_t(color.blue()) * 65536 + color.green() * 256 + color.red();
}

}  // namespace

QStringList fileDialogNameFilters(std::string_view filter) {
  const QStringList parts = toQString(filter).split(QLatin1Char(','));
  QStringList filters;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    const QString description = parts[i].trimmed();
    const QString pattern = parts[i + 1].trimmed();
    // Qt takes the patterns from the last parentheses; a description that already ends in
    // them is shown as it stands.
    if (description.endsWith(QLatin1Char('(') + pattern + QLatin1Char(')')))
      filters << description;
    else
      filters << description + QStringLiteral(" (") + QString(pattern).replace(';', ' ') +
                     QLatin1Char(')');
  }
  if (parts.size() % 2 == 1 && !parts.back().trimmed().isEmpty())
    filters << parts.back().trimmed();  // a lone pattern without description
  return filters;
}

QString fileDialogSuffix(std::string_view extension) {
  QString suffix = toQString(extension).trimmed();
  if (suffix.startsWith(QLatin1Char('.'))) suffix.remove(0, 1);
  if (suffix.isEmpty()) return {};
  for (QChar c : suffix)
    if (c.unicode() > 127 || !c.isLetterOrNumber()) return {};
  return suffix;
}

bool isDrawingExtension(std::string_view extension) {
  return fileDialogSuffix(extension).compare(QLatin1String("PSR"), Qt::CaseInsensitive) == 0;
}

QtWindowSystem::QtWindowSystem() : postTarget_(std::make_unique<QObject>()) {}

QtWindowSystem::~QtWindowSystem() {
  // A busy pointer left on would outlive the window.
  setBusyPointer(false);
}

void QtWindowSystem::post(std::function<void()> event) {
  // Queued calls to one receiver run in the order posted, once control is back in the loop.
  QMetaObject::invokeMethod(
      postTarget_.get(), [event = std::move(event)] { event(); }, Qt::QueuedConnection);
}

int QtWindowSystem::messageBox(std::string_view title, std::string_view text, Icon icon,
                               Buttons buttons, int defaultButton) {
  QMessageBox box(toQtIcon(icon), toQString(title), toQString(text), QMessageBox::NoButton,
                  mainWindow_);
  const auto order = buttonsInOrder(buttons);
  std::vector<QAbstractButton*> added;
  for (const BoxButton& b : order) added.push_back(addBoxButton(box, b));
  if (defaultButton >= 1 && defaultButton <= int(added.size()))
    box.setDefaultButton(static_cast<QPushButton*>(added[defaultButton - 1]));
  // Esc and the title bar's close answer like the last button (Cancel, No or OK).
  box.setEscapeButton(added.back());
  box.exec();
  for (std::size_t i = 0; i < added.size(); ++i)
    if (box.clickedButton() == added[i]) return int(i) + 1;
  return int(added.size());
}

FileDialogResult QtWindowSystem::runFileDialog(bool save, std::string_view title,
                                               std::string_view extension,
                                               std::string_view filter) {
  const bool drawing = isDrawingExtension(extension);
  NameOnlyIconProvider icons;  // outlives the dialog that uses it
  QFileDialog dialog(mainWindow_, toQString(title), drawing ? drawingFolder() : QDir::currentPath());
  dialog.setIconProvider(&icons);
  dialog.setObjectName(save ? QStringLiteral("save_dialog") : QStringLiteral("open_dialog"));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  useChineseFileColumns(dialog);
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  const QStringList filters = fileDialogNameFilters(filter);
  if (!filters.isEmpty()) dialog.setNameFilters(filters);
  dialog.setDefaultSuffix(fileDialogSuffix(extension));
  // Saving again under the same name is one Enter away.
  if (save && drawing && !ownFile().isEmpty()) dialog.selectFile(QFileInfo(ownFile()).fileName());
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  const QFileInfo chosen(dialog.selectedFiles().constFirst());
  if (drawing) FileHistory().setLastFolder(chosen.absolutePath());
  FileDialogResult result;
  result.result = 1;
  result.path = QDir::toNativeSeparators(chosen.absoluteFilePath()).toStdString();
  result.file = chosen.fileName().toStdString();
  return result;
}

QString QtWindowSystem::ownFile() const {
  return ownFile_ ? QString::fromStdString(ownFile_()) : QString();
}

QString QtWindowSystem::drawingFolder() const {
  const QString own = ownFile();
  if (!own.isEmpty() && QFileInfo(own).absoluteDir().exists()) return QFileInfo(own).absolutePath();
  const QString last = FileHistory().lastFolder();
  if (!last.isEmpty() && QFileInfo(last).isDir()) return last;
  return QDir::currentPath();
}

FileDialogResult QtWindowSystem::getFileOpenName(std::string_view title,
                                                 std::string_view extension,
                                                 std::string_view filter) {
  return runFileDialog(false, title, extension, filter);
}

FileDialogResult QtWindowSystem::getFileSaveName(std::string_view title,
                                                 std::string_view extension,
                                                 std::string_view filter) {
  return runFileDialog(true, title, extension, filter);
}

std::string QtWindowSystem::currentDirectory() {
  return QDir::toNativeSeparators(QDir::currentPath()).toStdString();
}

bool QtWindowSystem::changeDirectory(std::string_view directory) {
  return QDir::setCurrent(toQString(directory));
}

void QtWindowSystem::setBusyPointer(bool busy) {
  // Overrides stack in Qt; keep exactly one while busy so a repeated request is harmless.
  if (busy && busyDepth_ == 0) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    busyDepth_ = 1;
  } else if (!busy && busyDepth_ > 0) {
    QApplication::restoreOverrideCursor();
    busyDepth_ = 0;
  }
}

void QtWindowSystem::setWindowRedraw(bool on) {
  if (mainWindow_) mainWindow_->setUpdatesEnabled(on);
}

std::string QtWindowSystem::popupMenu(const MenuItem& popup) {
  std::unique_ptr<QMenu> menu = buildMenu(popup, mainWindow_);
  return menuItemName(menu->exec(QCursor::pos()));
}

bool QtWindowSystem::propertyDialog(std::string& name, std::string& description) {
  return runPropertyDialog(mainWindow_, name, description);
}

bool QtWindowSystem::conditionDialog(std::string& condition) {
  return runConditionDialog(mainWindow_, condition);
}

bool QtWindowSystem::chooseFont(FontChoice& choice) { return runFontDialog(mainWindow_, choice); }

bool QtWindowSystem::chooseColor(std::int64_t& color, std::array<std::int64_t, 16>& customColors) {
  for (int i = 0; i < 16; ++i) QColorDialog::setCustomColor(i, toQColor(customColors[i]));
  QColorDialog dialog(toQColor(color), mainWindow_);
  dialog.setObjectName(QStringLiteral("color_dialog"));
  dialog.setOption(QColorDialog::DontUseNativeDialog);
  if (dialog.exec() != QDialog::Accepted) return false;
  color = toColorNumber(dialog.selectedColor());
  for (int i = 0; i < 16; ++i) customColors[i] = toColorNumber(QColorDialog::customColor(i));
  return true;
}

int QtWindowSystem::workspaceWidth() {
  const QWidget* measured = workspace_ ? workspace_ : mainWindow_;
  return measured ? measured->width() * kUnitsPerPixel : 0;
}

int QtWindowSystem::workspaceHeight() {
  const QWidget* measured = workspace_ ? workspace_ : mainWindow_;
  return measured ? measured->height() * kUnitsPerPixel : 0;
}

void QtWindowSystem::closeWindow() {
  if (mainWindow_) mainWindow_->close();
}

void QtWindowSystem::exportPicture(const engine::Canvas& canvas, const PictureRequest& request) {
  // A picture of the drawing goes beside it, as its own file dialogs start there.
  const QString written = runExportDialog(mainWindow_, canvas, request, drawingFolder());
  if (!written.isEmpty()) reportDone(QStringLiteral("已导出 %1").arg(written).toStdString());
}

void QtWindowSystem::printPicture(const engine::Canvas& canvas, const PictureRequest& request,
                                  bool preview) {
  if (runPrintDialog(mainWindow_, canvas, request, preview)) reportDone("已打印");
}

void QtWindowSystem::reportDone(std::string_view what) {
  if (doneListener_) doneListener_(toQString(what));
}

void QtWindowSystem::documentChanged() {
  // A listener may add or remove listeners: run a copy.
  const auto listeners = documentListeners_;
  for (const auto& [id, listener] : listeners) listener();
}

int QtWindowSystem::addDocumentListener(std::function<void()> listener) {
  documentListeners_.emplace_back(nextListenerId_, std::move(listener));
  return nextListenerId_++;
}

void QtWindowSystem::removeDocumentListener(int id) {
  std::erase_if(documentListeners_, [id](const auto& entry) { return entry.first == id; });
}

bool QtWindowSystem::runWithProgress(std::string_view label,
                                     const std::function<void(WorkProgress&)>& work) {
  return runWorkWithProgress(mainWindow_, label, work);
}

}  // namespace flow::ui
