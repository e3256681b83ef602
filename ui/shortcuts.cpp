#include "ui/shortcuts.h"

#include <QGuiApplication>
#include <QKeySequence>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QStringList>
#include <string_view>

#include "app/designer.h"
#include "core/kinds.h"
#include "interaction/tools.h"
#include "ui/canvas_view.h"
#include "ui/main_window.h"

namespace flow::ui {
namespace {

using Action = void (*)(MainWindow&);

struct Shortcut {
  const char* keys;    // portable key text; several sequences are separated by "; "
  const char* button;  // the button whose tooltip names the keys ("" for none)
  Action action;       // what the keys do; none: they press `button`
  const char* what;    // an action shown on the button's tooltip: what it does
  bool repeats = false;  // held down, the key acts again and again
};

// ---- Actions that are not a button's click --------------------------------------------------

// An arrow key moves the selected block; with nothing movable selected it scrolls the canvas.
void moveOrScroll(MainWindow& window, int dx, int dy, QAbstractSlider::SliderAction scroll) {
  if (window.designer().ue_move_selected(dx, dy)) return;
  QScrollBar* bar = dx != 0 ? window.canvasView()->horizontalScrollBar()
                            : window.canvasView()->verticalScrollBar();
  bar->triggerAction(scroll);
}

int gridStep(MainWindow& window) { return window.designer().grid_size(); }
int onePixel(MainWindow& window) { return window.canvasView()->unitsOfPixels(1); }

constexpr auto kStepAdd = QAbstractSlider::SliderSingleStepAdd;
constexpr auto kStepSub = QAbstractSlider::SliderSingleStepSub;

// The keys that arm the tools: each kind of block's and the connector tool's.
std::vector<Shortcut> toolShortcuts() {
  std::vector<Shortcut> tools;
  for (const Kind& kind : kinds_table())
    tools.push_back({kind.shortcut.data(), kind.button.data(), nullptr, nullptr});
  tools.push_back({kConnectShortcut.data(), kConnectButton.data(), nullptr, nullptr});
  return tools;
}

constexpr Shortcut kOtherShortcuts[] = {
    // Files.
    {"Ctrl+N", "cb_13", nullptr, nullptr},
    {"Ctrl+O", "cb_9", nullptr, nullptr},
    {"Ctrl+Shift+S", "cb_5", nullptr, nullptr},
    {"Ctrl+S", "cb_5", [](MainWindow& w) { w.designer().ue_save_current(); }, "保存到当前文件"},
    {"Ctrl+Q", "cb_10", nullptr, nullptr},
    // Flow data and grid.
    {"F5", "cb_12", nullptr, nullptr},
    {"Ctrl+G", "cb_6", nullptr, nullptr},
    // Undo and redo; deleting from the keyboard.
    {"Ctrl+Z", "cb_14", nullptr, nullptr},
    {"Ctrl+Y; Ctrl+Shift+Z", "cb_15", nullptr, nullptr},
    {"Del; Backspace", "cb_4", nullptr, nullptr},
    // Pictures of the drawing; 导出 BPMN: the same dialog with the type for workflow engines
    // and modelers chosen.
    {"Ctrl+E", "cb_16", nullptr, nullptr},
    {"Ctrl+Shift+E", "cb_16", [](MainWindow& w) { w.designer().ue_export_bpmn(); }, "导出 BPMN"},
    {"Ctrl+P", "cb_17", nullptr, nullptr},
    {"Ctrl+Shift+P", "cb_17", [](MainWindow& w) { w.designer().wf_print_preview(); }, "打印预览"},
    // The automatic layout: top to bottom as the button does, or left to right.
    {"Ctrl+L", "cb_19", nullptr, nullptr},
    {"Ctrl+Shift+L", "cb_19",
     [](MainWindow& w) { w.designer().ue_tidy_layout(layout::Direction::LeftToRight); }, "从左到右整理布局"},
    // Lanes.
    {"Ctrl+Shift+N", "cb_20", nullptr, nullptr},
    // The canvas.
    {"Esc", "", [](MainWindow& w) { w.designer().ue_escape(); }, nullptr},
    {"F2; Return; Enter", "", [](MainWindow& w) { w.canvasView()->typeOverSelected(); }, "在原处编辑选中块的名称"},
    {"Shift+F2", "", [](MainWindow& w) { w.designer().ue_edit_selected(); }, "设置对象属性：选中块的名称和描述"},
    {"Left", "", [](MainWindow& w) { moveOrScroll(w, -gridStep(w), 0, kStepSub); }, nullptr, true},
    {"Right", "", [](MainWindow& w) { moveOrScroll(w, gridStep(w), 0, kStepAdd); }, nullptr, true},
    {"Up", "", [](MainWindow& w) { moveOrScroll(w, 0, -gridStep(w), kStepSub); }, nullptr, true},
    {"Down", "", [](MainWindow& w) { moveOrScroll(w, 0, gridStep(w), kStepAdd); }, nullptr, true},
    // Shift: one pixel's worth of units at the view's scale.
    {"Shift+Left", "", [](MainWindow& w) { moveOrScroll(w, -onePixel(w), 0, kStepSub); }, nullptr, true},
    {"Shift+Right", "", [](MainWindow& w) { moveOrScroll(w, onePixel(w), 0, kStepAdd); }, nullptr, true},
    {"Shift+Up", "", [](MainWindow& w) { moveOrScroll(w, 0, -onePixel(w), kStepSub); }, nullptr, true},
    {"Shift+Down", "", [](MainWindow& w) { moveOrScroll(w, 0, onePixel(w), kStepAdd); }, nullptr, true},
    // Zoom: in and out around the middle of the canvas (on most layouts "+" needs Shift, so
    // Ctrl+= is the unshifted way in), back to 100 %, the whole drawing in view.
    {"Ctrl+=; Ctrl++; Ctrl+Num++", "", [](MainWindow& w) { w.canvasView()->zoomIn(); }, nullptr, true},
    {"Ctrl+-; Ctrl+Num+-", "", [](MainWindow& w) { w.canvasView()->zoomOut(); }, nullptr, true},
    {"Ctrl+0", "", [](MainWindow& w) { w.canvasView()->resetZoom(); }, nullptr},
    {"Ctrl+Shift+0", "", [](MainWindow& w) { w.canvasView()->fitDrawing(); }, nullptr},
};

struct ButtonTip {
  const char* button;
  const char* tip;             // what the button does
  const char* more = nullptr;  // a line after the keys
};

// What each button does, in one line; the keys are added from the table above.
// (The buttons of the kinds of block say what they place in the kinds' own rows.)
constexpr ButtonTip kButtonTips[] = {
    {"cb_2", "新建流向：依次单击起点和终点，用箭头连接两个块"},
    {"cb_4", "删除：删除选中的块（连同其标题和流向）或流向"},
    {"cb_13", "新建流程：清空画布，开始新的流程图"},
    {"cb_9", "打开：选择流程图文件打开", "右键单击：最近打开的文件"},
    {"cb_5", "保存：选择文件名保存流程图"},
    {"cb_12", "解析数据：把流程图解析为流程数据"},
    {"cb_6", "显示网格：显示或隐藏网格线"},
    {"cb_10", "退出：关闭窗口"},
    {"cb_16", "导出：把流程图导出为 PNG、SVG、PDF 或 JPEG 图片（只含画出的对象），或 BPMN 2.0 模型"},
    {"cb_17", "打印：打印流程图，缩放到纸张以内"},
    {"cb_19", "整理布局：把流程图（选中几个块时只排这几个）从上到下分层排列，流向改用不穿过其他块的样式"},
    {"cb_20", "新建泳道：在最后一条泳道下方添加一条泳道，块的中心落在哪条泳道里就属于哪条"},
    {"cb_14", "撤销：撤销上一步修改"},
    {"cb_15", "重做：重做撤销的一步"},
};

QList<QKeySequence> sequencesOf(const char* keys) {
  return QKeySequence::listFromString(QString::fromUtf8(keys), QKeySequence::PortableText);
}

QString nativeText(const QList<QKeySequence>& sequences) {
  QStringList texts;
  for (const QKeySequence& sequence : sequences) texts << sequence.toString(QKeySequence::NativeText);
  return texts.join(QStringLiteral(" / "));
}

// While a mouse button is held, a press is half done: a dragged caption has moved and its
// block follows only at the release. A key that undid, deleted, saved or replaced the drawing
// then would act on half a step, so the keys do nothing until the button is up.
bool pressUnderWay() { return QGuiApplication::mouseButtons() != Qt::NoButton; }

void addShortcut(MainWindow& window, const Shortcut& line) {
  QPushButton* button = line.button[0] ? window.button(line.button) : nullptr;
  for (const QKeySequence& sequence : sequencesOf(line.keys)) {
    auto* shortcut = new QShortcut(sequence, &window);
    shortcut->setAutoRepeat(line.repeats);
    // A command from the keys acts on the drawing with the name being typed in it (keys the
    // editor types with never reach a shortcut).
    if (line.action) {
      const Action action = line.action;
      QObject::connect(shortcut, &QShortcut::activated, &window, [&window, action] {
        if (pressUnderWay()) return;
        window.canvasView()->commitTyping();
        action(window);
      });
    } else if (button) {
      // The same click as the mouse's: the same questions, the same posted events.
      QObject::connect(shortcut, &QShortcut::activated, button, [&window, button] {
        if (pressUnderWay()) return;
        window.canvasView()->commitTyping();
        button->click();
      });
    }
    if (button && !line.action) shortcut->setProperty("button", button->objectName());
    if (button) shortcut->setProperty("tooltipOf", button->objectName());
  }
}

// Every line: the tools' first, then the others.
const std::vector<Shortcut>& shortcuts() {
  static const std::vector<Shortcut> all = [] {
    std::vector<Shortcut> lines = toolShortcuts();
    lines.insert(lines.end(), std::begin(kOtherShortcuts), std::end(kOtherShortcuts));
    return lines;
  }();
  return all;
}

// What a button does, in one line: a kind's own tip, or the table's.
const char* buttonTip(const QString& name, const char*& more) {
  for (const Kind& kind : kinds_table())
    if (name == QLatin1String(kind.button.data())) return kind.button_tip.data();
  for (const ButtonTip& entry : kButtonTips) {
    if (name != QLatin1String(entry.button)) continue;
    more = entry.more;
    return entry.tip;
  }
  return nullptr;
}

}  // namespace

void installShortcuts(MainWindow& window) {
  for (const Shortcut& line : shortcuts()) addShortcut(window, line);
  for (QPushButton* button : window.buttons()) button->setToolTip(buttonToolTip(*button));
}

QString buttonToolTip(const QPushButton& button) { return buttonToolTip(button, QString()); }

QString buttonToolTip(const QPushButton& button, const QString& what) {
  const QString name = button.objectName();
  QString tip = button.text(), more;
  const char* moreLine = nullptr;
  if (const char* own = buttonTip(name, moreLine)) tip = QString::fromUtf8(own);
  if (moreLine) more = QStringLiteral("\n") + QString::fromUtf8(moreLine);
  if (!what.isEmpty()) tip = what;
  QString pressing, others;
  for (const Shortcut& line : shortcuts()) {
    if (name != QLatin1String(line.button)) continue;
    const QString keys = nativeText(sequencesOf(line.keys));
    if (!line.action)
      pressing += (pressing.isEmpty() ? QString() : QStringLiteral(" / ")) + keys;
    else
      others += QStringLiteral("\n") + QString::fromUtf8(line.what) + QStringLiteral("：") + keys;
  }
  if (!pressing.isEmpty()) tip += QStringLiteral("\n快捷键：") + pressing;
  return tip + others + more;
}

}  // namespace flow::ui
