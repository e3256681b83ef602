#include "ui/picture_shortcuts.h"

#include <QKeySequence>
#include <QShortcut>
#include <QWidget>

namespace flow::ui {

void addPictureShortcuts(QWidget& window, w_flow_design& designer) {
  struct Key {
    QKeySequence keys;
    void (w_flow_design::*run)();
  };
  const Key keys[] = {
      {QKeySequence(Qt::CTRL | Qt::Key_E), &w_flow_design::cb_16_clicked},
      {QKeySequence(Qt::CTRL | Qt::Key_P), &w_flow_design::cb_17_clicked},
      {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P), &w_flow_design::wf_print_preview},
  };
  for (const Key& key : keys) {
    auto* shortcut = new QShortcut(key.keys, &window);
    shortcut->setContext(Qt::WindowShortcut);
    const auto run = key.run;
    QObject::connect(shortcut, &QShortcut::activated, &window,
                     [&designer, run] { (designer.*run)(); });
  }
}

}  // namespace flow::ui
