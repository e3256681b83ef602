#include "ui/main_window.h"

#include <QCloseEvent>
#include <QDropEvent>
#include <QMenuBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QStatusBar>
#include <algorithm>
#include <functional>

#include "core/kinds.h"
#include "ui/armed_tool.h"
#include "ui/canvas_view.h"
#include "ui/designer_icon.h"
#include "ui/document_title.h"
#include "ui/file_drop.h"
#include "ui/flow_check_wiring.h"
#include "ui/flowdata_grid.h"
#include "ui/history_buttons.h"
#include "ui/menu_bar.h"
#include "ui/qt_window_system.h"
#include "ui/recent_files_menu.h"
#include "ui/shortcuts.h"
#include "ui/status_bar.h"
#include "ui/units.h"
#include "ui/window_placement.h"

namespace flow::ui {
namespace {

constexpr int kWindowX = 14, kWindowY = 24, kWindowWidth = 2880;
constexpr int kButtonWidth = 311, kButtonHeight = 116;
// The column's last slot, the third of the group below 打印 (新建判断, 整理布局, 新建泳道 at
// y 2396, 2524 and 2652); the workspace is as high as the column with the margin above
// 新建任务 below it too.
constexpr int kColumnBottom = 2652 + kButtonHeight;
constexpr int kWorkspaceHeight = kColumnBottom + 12;
constexpr int kCanvasTabOrder = 10;

struct ButtonLayout {
  const char* name;
  const char* caption;  // null for a block kind's button, whose row captions it
  int x, y;
  int tabOrder;
  void (w_flow_design::*clicked)();
};

// In creation order; the flow-data grid dw_1 is created between cb_12 and cb_11.
constexpr ButtonLayout kButtons[] = {
    {"cb_13", "新建流程", 27, 964, 40, &w_flow_design::cb_13_clicked},
    {"cb_12", "解析数据", 23, 1396, 80, &w_flow_design::cb_12_clicked},
    {"cb_11", nullptr, 27, 652, 60, &w_flow_design::cb_11_clicked},
    {"cb_10", "退出", 23, 1708, 80, &w_flow_design::cb_10_clicked},
    {"cb_9", "打开", 27, 1092, 70, &w_flow_design::cb_9_clicked},
    {"cb_8", nullptr, 27, 396, 50, &w_flow_design::cb_8_clicked},
    {"cb_7", nullptr, 27, 524, 50, &w_flow_design::cb_7_clicked},
    {"cb_6", "显示网格", 23, 1528, 70, &w_flow_design::cb_6_clicked},
    {"cb_5", "保存", 27, 1220, 60, &w_flow_design::cb_5_clicked},
    {"cb_4", "删除", 27, 780, 50, &w_flow_design::cb_4_clicked},
    {"cb_3", nullptr, 27, 268, 40, &w_flow_design::cb_3_clicked},
    {"cb_2", "新建流向", 27, 140, 30, &w_flow_design::cb_2_clicked},
    {"cb_1", nullptr, 27, 12, 20, &w_flow_design::cb_1_clicked},
    {"cb_14", "撤销", 23, 1836, 85, &w_flow_design::cb_14_clicked},
    {"cb_15", "重做", 23, 1964, 85, &w_flow_design::cb_15_clicked},
    {"cb_16", "导出", 23, 2092, 90, &w_flow_design::cb_16_clicked},
    {"cb_17", "打印", 23, 2220, 100, &w_flow_design::cb_17_clicked},
    // The group below 打印.
    {"cb_18", nullptr, 23, 2396, 110, &w_flow_design::cb_18_clicked},
    {"cb_19", "整理布局", 23, 2524, 120, &w_flow_design::cb_19_clicked},
    {"cb_20", "新建泳道", 23, 2652, 130, &w_flow_design::cb_20_clicked},
};

// A tool button that places a block is captioned by its kind's row.
QString buttonCaption(const ButtonLayout& layout) {
  for (const Kind& kind : kinds_table())
    if (kind.button == layout.name) return QString::fromUtf8(kind.button_caption.data(), static_cast<int>(kind.button_caption.size()));
  return QString::fromUtf8(layout.caption);
}

QFont buttonFont() {
  QFont font(QStringLiteral("宋体"), 9);
  font.setWeight(QFont::Normal);
  return font;
}

}  // namespace

MainWindow::MainWindow(w_flow_design& designer, QtWindowSystem& windowSystem)
    : designer_(designer), windowSystem_(windowSystem) {
  setObjectName(QStringLiteral("w_flow_design"));
  setWindowTitle(documentWindowTitle(designer_.title_file()));
  icon_ = designerIcon();
  setWindowIcon(icon_);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, QColor(212, 208, 200));  // colour 80269524, button face
  setPalette(palette);
  workspace_ = new QWidget(this);
  workspace_->setObjectName(QStringLiteral("workspace"));
  workspace_->setAutoFillBackground(true);
  setCentralWidget(workspace_);

  windowSystem_.setMainWindow(this);
  windowSystem_.setWorkspace(workspace_);
  createControls();
  orderTabs();
  installShortcuts(*this);
  prepareToolButtons(buttons_);
  documentListener_ = windowSystem_.addDocumentListener([this] { showDocumentState(); });
  windowSystem_.setOwnFileSource([this] { return designer_.offered_file(); });
  windowSystem_.setWholeDrawingView([this] { dw_drawing_->fitDrawing(); });
  recentFiles_ = new RecentFilesMenu(*button("cb_9"), designer_, windowSystem_);
  installMenuBar(*this);
  statusBar_ = new DesignerStatusBar(*this, windowSystem_);
  // The designer measures the workspace; it sizes the canvas whenever the workspace changes.
  workspace_->installEventFilter(this);
  move(unitsRectToPixels(kWindowX, kWindowY, 0, 0).topLeft());
  sizeAroundWorkspace();
  setAcceptDrops(true);
  // Arming and disarming a tool always changes the canvas's pointer.
  canvasSubscription_ = designer_.canvas().Subscribe([this] { showArmedTool(buttons_, designer_.armed_button()); });
  designer_.open();
  showDocumentState();
}

MainWindow::~MainWindow() {
  // It reads this window's canvas and designer, which are gone once the window's own part is.
  delete statusBar_;
  designer_.canvas().Unsubscribe(canvasSubscription_);
  windowSystem_.removeDocumentListener(documentListener_);
  windowSystem_.setOwnFileSource(nullptr);
  windowSystem_.setWholeDrawingView(nullptr);
  if (windowSystem_.mainWindow() == this) {
    windowSystem_.setMainWindow(nullptr);
    windowSystem_.setWorkspace(nullptr);
  }
}

QPushButton* MainWindow::button(const char* name) const {
  for (QPushButton* button : buttons_)
    if (button->objectName() == QLatin1String(name)) return button;
  return nullptr;
}

void MainWindow::showDocumentState() {
  setWindowTitle(documentWindowTitle(designer_.title_file()));
  dw_drawing_->setDrawingFile(designer_.file_name());
  // Set again only when another took its place: setting it asks the platform each time.
  if (windowIcon().cacheKey() != icon_.cacheKey()) setWindowIcon(icon_);
  setWindowModified(designer_.modified());
  showArmedTool(buttons_, designer_.armed_button());
  showHistoryButtons(*this);
}

void MainWindow::createControls() {
  std::vector<QWidget*> controls;  // creation order, first is topmost
  for (const ButtonLayout& layout : kButtons) {
    auto* button = new QPushButton(buttonCaption(layout), workspace_);
    button->setObjectName(QString::fromUtf8(layout.name));
    button->setFont(buttonFont());
    button->setGeometry(unitsRectToPixels(layout.x, layout.y, kButtonWidth, kButtonHeight));
    const auto clicked = layout.clicked;
    connect(button, &QPushButton::clicked, this, [this, clicked](bool) {
      std::invoke(clicked, designer_);
      showArmedTool(buttons_, designer_.armed_button());
    });
    buttons_.push_back(button);
    controls.push_back(button);
    if (std::string_view(layout.name) == "cb_12") dw_1_ = new FlowDataGrid(designer_.dw_1(), workspace_);
  }

  dw_drawing_ = new CanvasView(designer_.canvas(), workspace_);
  dw_drawing_->setObjectName(QStringLiteral("dw_drawing"));
  dw_drawing_->showSelection(&designer_.selection(), &designer_.model());
  controls.push_back(dw_drawing_);
  connect(dw_drawing_, &CanvasView::clicked, this, [this] { designer_.dw_drawing_clicked(); });
  connect(dw_drawing_, &CanvasView::doubleClicked, this,
          [this] { designer_.dw_drawing_doubleclicked(); });
  connect(dw_drawing_, &CanvasView::rightButtonDown, this,
          [this] { designer_.dw_drawing_rbuttondown(); });
  connect(dw_drawing_, &CanvasView::leftButtonUp, this,
          [this] { designer_.dw_drawing_lbuttonup(); });
  // Typing on the canvas edits what the designer says, and writes through its edits.
  dw_drawing_->setTyping({[this] { return designer_.wf_typing_target(); },
                          [this](const TypingTarget& target, const std::string& typed) {
                            designer_.ue_commit_typing(target, typed);
                          }});
  // The designer turns pointer positions into drawing units with the view's scale.
  connect(dw_drawing_, &CanvasView::zoomChanged, this, [this](float zoom) { designer_.wf_set_zoom(zoom); });
  fitCanvasView();
  wireFlowCheck(designer_, *dw_1_, *dw_drawing_);

  // Lowering each in creation order leaves the first created on top.
  for (QWidget* control : controls) control->lower();
}

void MainWindow::orderTabs() {
  struct Stop {
    QWidget* widget;
    int tabOrder;
  };
  std::vector<Stop> stops;
  for (std::size_t i = 0; i < buttons_.size(); ++i) stops.push_back({buttons_[i], kButtons[i].tabOrder});
  stops.push_back({dw_drawing_, kCanvasTabOrder});
  // Equal tab orders keep creation order.
  std::stable_sort(stops.begin(), stops.end(),
                   [](const Stop& a, const Stop& b) { return a.tabOrder < b.tabOrder; });
  for (std::size_t i = 0; i + 1 < stops.size(); ++i)
    setTabOrder(stops[i].widget, stops[i + 1].widget);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == workspace_ && event->type() == QEvent::Resize) {
    // The designer reads the workspace size itself and sizes the canvas and its background.
    designer_.resize();
    fitCanvasView();
  }
  return QMainWindow::eventFilter(watched, event);
}

void MainWindow::sizeAroundWorkspace() {
  const QSize workspace = unitsRectToPixels(0, 0, kWindowWidth, kWorkspaceHeight).size();
  // A menu bar that the desktop shows in a panel of its own takes no room in the window.
  const int menuHeight = menuBar()->isNativeMenuBar() ? 0 : menuBar()->sizeHint().height();
  resize(workspace + QSize(0, menuHeight + statusBar()->sizeHint().height()));
}

void MainWindow::fitCanvasView() {
  const engine::Canvas& canvas = designer_.canvas();
  dw_drawing_->setGeometry(unitsRectToPixels(w_flow_design::kCanvasX, w_flow_design::kCanvasY,
                                             canvas.Width(), canvas.Height()));
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // A name being typed is part of the drawing the close question asks about.
  dw_drawing_->commitTyping();
  if (designer_.closequery() == 1) {
    event->ignore();
    return;
  }
  if (dw_1_) dw_1_->close();
  rememberWindowPlacement(*this);
  event->accept();
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
  if (!droppedDrawing(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void MainWindow::dragMoveEvent(QDragMoveEvent* event) {
  if (!droppedDrawing(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
  const QString file = droppedDrawing(event->mimeData());
  if (file.isEmpty()) return;
  event->acceptProposedAction();
  // The drop is finished before the save question (if any) comes up.
  windowSystem_.post([&designer = designer_, path = file.toStdString()] { designer.ue_open_file(path); });
}

}  // namespace flow::ui
