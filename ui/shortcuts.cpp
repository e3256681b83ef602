#include "ui/shortcuts.h"

#include <QGuiApplication>
#include <QKeySequence>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QStringList>
#include <algorithm>
#include <string_view>

#include "app/designer.h"
#include "core/kinds.h"
#include "interaction/tools.h"
#include "ui/canvas_view.h"
#include "ui/main_window.h"
#include "ui/shortcut_table.h"

namespace flow::ui {
namespace {

using Action = void (*)(MainWindow&);

struct Shortcut {
  const char* id;      // how the menus name the command
  const char* keys;    // portable key text; several sequences are separated by "; "
  const char* button;  // the button whose tooltip names the keys ("" for none)
  Action action;       // what the keys do; none: they press `button`
  // What the keys do, in the table of keys; beside a button it is also a line of the
  // button's tooltip. None: the button's caption says it.
  const char* what;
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

// The keys that arm the tools: each kind of block's and the connector tool's, in the order of
// their keys (Ctrl+1, Ctrl+2, ...), which is the order of their buttons. A tool's command is
// named by the state it arms ("oval_t").
std::vector<Shortcut> toolShortcuts() {
  std::vector<Shortcut> tools;
  for (const Kind& kind : kinds_table())
    tools.push_back({kind.tool_state.data(), kind.shortcut.data(), kind.button.data(), nullptr, nullptr});
  tools.push_back({kConnectState.data(), kConnectShortcut.data(), kConnectButton.data(), nullptr, nullptr});
  std::stable_sort(tools.begin(), tools.end(), [](const Shortcut& a, const Shortcut& b) {
    return std::string_view(a.keys) < std::string_view(b.keys);
  });
  return tools;
}

constexpr Shortcut kOtherShortcuts[] = {
    // Files.
    {"new_flow", "Ctrl+N", "cb_13", nullptr, nullptr},
    {"open", "Ctrl+O", "cb_9", nullptr, nullptr},
    {"save_as", "Ctrl+Shift+S", "cb_5", nullptr, nullptr},
    {"save", "Ctrl+S", "cb_5", [](MainWindow& w) { w.designer().ue_save_current(); }, "保存到当前文件"},
    {"quit", "Ctrl+Q", "cb_10", nullptr, nullptr},
    // Flow data and grid.
    {"parse", "F5", "cb_12", nullptr, nullptr},
    {"grid", "Ctrl+G", "cb_6", nullptr, nullptr},
    // Undo and redo; deleting from the keyboard.
    {"undo", "Ctrl+Z", "cb_14", nullptr, nullptr},
    {"redo", "Ctrl+Y; Ctrl+Shift+Z", "cb_15", nullptr, nullptr},
    {"delete", "Del; Backspace", "cb_4", nullptr, nullptr},
    // Pictures of the drawing; 导出 BPMN: the same dialog with the type for workflow engines
    // and modelers chosen.
    {"export", "Ctrl+E", "cb_16", nullptr, nullptr},
    {"export_bpmn", "Ctrl+Shift+E", "cb_16", [](MainWindow& w) { w.designer().ue_export_bpmn(); }, "导出 BPMN"},
    {"print", "Ctrl+P", "cb_17", nullptr, nullptr},
    {"print_preview", "Ctrl+Shift+P", "cb_17", [](MainWindow& w) { w.designer().wf_print_preview(); }, "打印预览"},
    // The automatic layout: top to bottom as the button does, or left to right.
    {"tidy_layout", "Ctrl+L", "cb_19", nullptr, nullptr},
    {"tidy_layout_across", "Ctrl+Shift+L", "cb_19",
     [](MainWindow& w) { w.designer().ue_tidy_layout(layout::Direction::LeftToRight); }, "从左到右整理布局"},
    // Lanes.
    {"new_lane", "Ctrl+Shift+N", "cb_20", nullptr, nullptr},
    // The canvas.
    {"escape", "Esc", "", [](MainWindow& w) { w.designer().ue_escape(); }, "放弃选好的工具或连到一半的流向；没有时取消选择"},
    {"type_over", "F2; Return; Enter", "", [](MainWindow& w) { w.canvasView()->typeOverSelected(); }, "在原处编辑选中块的名称或选中流向的条件"},
    {"edit", "Shift+F2", "", [](MainWindow& w) { w.designer().ue_edit_selected(); }, "设置对象属性：选中块的名称和描述；设置条件：选中流向的条件"},
    {"move_left", "Left", "", [](MainWindow& w) { moveOrScroll(w, -gridStep(w), 0, kStepSub); }, "选中的块左移一格", true},
    {"move_right", "Right", "", [](MainWindow& w) { moveOrScroll(w, gridStep(w), 0, kStepAdd); }, "选中的块右移一格", true},
    {"move_up", "Up", "", [](MainWindow& w) { moveOrScroll(w, 0, -gridStep(w), kStepSub); }, "选中的块上移一格", true},
    {"move_down", "Down", "", [](MainWindow& w) { moveOrScroll(w, 0, gridStep(w), kStepAdd); }, "选中的块下移一格", true},
    // Shift: one pixel's worth of units at the view's scale.
    {"nudge_left", "Shift+Left", "", [](MainWindow& w) { moveOrScroll(w, -onePixel(w), 0, kStepSub); }, "选中的块左移一个像素", true},
    {"nudge_right", "Shift+Right", "", [](MainWindow& w) { moveOrScroll(w, onePixel(w), 0, kStepAdd); }, "选中的块右移一个像素", true},
    {"nudge_up", "Shift+Up", "", [](MainWindow& w) { moveOrScroll(w, 0, -onePixel(w), kStepSub); }, "选中的块上移一个像素", true},
    {"nudge_down", "Shift+Down", "", [](MainWindow& w) { moveOrScroll(w, 0, onePixel(w), kStepAdd); }, "选中的块下移一个像素", true},
    // Zoom: in and out around the middle of the canvas (on most layouts "+" needs Shift, so
    // Ctrl+= is the unshifted way in), back to 100 %, the whole drawing in view.
    {"zoom_in", "Ctrl+=; Ctrl++; Ctrl+Num++", "", [](MainWindow& w) { w.canvasView()->zoomIn(); }, "放大", true},
    {"zoom_out", "Ctrl+-; Ctrl+Num+-", "", [](MainWindow& w) { w.canvasView()->zoomOut(); }, "缩小", true},
    {"zoom_reset", "Ctrl+0", "", [](MainWindow& w) { w.canvasView()->resetZoom(); }, "实际大小（100%）"},
    {"zoom_fit", "Ctrl+Shift+0", "", [](MainWindow& w) { w.canvasView()->fitDrawing(); }, "显示整个流程图"},
    // Help.
    {"help_keys", "F1", "", [](MainWindow& w) { showShortcutTable(w); }, "快捷键一览"},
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
  // Return and the keypad's Enter read alike in Chinese (回车): named once.
  for (const QKeySequence& sequence : sequences) {
    const QString text = sequence.toString(QKeySequence::NativeText);
    if (!texts.contains(text)) texts << text;
  }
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

const Shortcut* commandRow(std::string_view id) {
  for (const Shortcut& line : shortcuts())
    if (id == line.id) return &line;
  return nullptr;
}

// What the row's keys do, as the table of keys says it: its own words, else the line of the
// button's tooltip.
QString rowDescription(const Shortcut& line) {
  if (line.what) return QString::fromUtf8(line.what);
  const char* more = nullptr;
  if (const char* tip = buttonTip(QString::fromUtf8(line.button), more)) return QString::fromUtf8(tip);
  return QString::fromUtf8(line.id);
}

}  // namespace

QList<QKeySequence> commandKeys(const char* id) {
  const Shortcut* line = commandRow(id);
  return line ? sequencesOf(line->keys) : QList<QKeySequence>{};
}

QString commandKeysText(const char* id) { return nativeText(commandKeys(id)); }

QString commandButton(const char* id) {
  const Shortcut* line = commandRow(id);
  if (!line || line->action || !line->button[0]) return {};
  return QString::fromUtf8(line->button);
}

std::vector<QString> toolCommands() {
  std::vector<QString> ids;
  for (const Shortcut& line : toolShortcuts()) ids.push_back(QString::fromUtf8(line.id));
  return ids;
}

std::vector<QString> commandIds() {
  std::vector<QString> ids;
  for (const Shortcut& line : shortcuts()) ids.push_back(QString::fromUtf8(line.id));
  return ids;
}

bool runCommand(MainWindow& window, const char* id) {
  const Shortcut* line = commandRow(id);
  if (!line) return false;
  // As from the keys: the name being typed is in the drawing first.
  window.canvasView()->commitTyping();
  if (line->action) {
    line->action(window);
    return true;
  }
  QPushButton* button = window.button(line->button);
  if (button && button->isEnabled()) button->click();
  return button != nullptr;
}

std::vector<KeyListing> keyListing() {
  std::vector<KeyListing> listing;
  for (const Shortcut& line : shortcuts())
    listing.push_back({nativeText(sequencesOf(line.keys)), rowDescription(line)});
  return listing;
}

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
