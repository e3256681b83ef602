// The canvas's right-button menu and double-click dialog on the real window: a person's
// clicks on the canvas view, the real popup and the real property dialog, the engine's state
// afterwards.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>
#include <memory>

#include "app/designer.h"
#include "engine/canvas.h"
#include "tests/support/stop_test.h"
#include "tests/ui/window_fixture.h"
#include "ui/canvas_view.h"
#include "ui/main_window.h"
#include "ui/qt_window_system.h"

namespace flow::ui {
namespace {

using testing::testApplication;
using testing::typeText;
using testing::whenModal;
using testing::whenPopup;

class InteractionGuiTest : public testing::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    if (HasFatalFailure()) return;
    // An ellipse block centred on (800, 600) units: the shape and its caption "oval_1_text".
    designer_->wf_create_oval_block(800, 600, 530, 270, designer_->placing().text_border);
    ASSERT_NE(canvas_.Find("oval_1_text"), nullptr);
  }

  // The viewport pixel over the middle of a canvas object (no scrolling yet).
  QPoint middleOf(const std::string& name) {
    const engine::Object* object = canvas_.Find(name);
    flow::testing::require(object != nullptr, "no object " + name);
    return QPoint((object->x + object->width / 2) / kUnitsPerPixel,
                  (object->y + object->height / 2) / kUnitsPerPixel);
  }

  void send(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
    QWidget* target = window_->canvasView()->viewport();
    QMouseEvent event(type, QPointF(at), QPointF(target->mapToGlobal(at)), button, held,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(target, &event);
  }

};

TEST_F(InteractionGuiTest, RightClickAndBackgroundTransparentMakeCaptionAndShapeTransparent) {
  bool picked = false;
  whenPopup([&picked](QWidget* popup) {
    auto* menu = qobject_cast<QMenu*>(popup);
    ASSERT_NE(menu, nullptr);
    for (QAction* action : menu->actions()) {
      if (action->text() == QStringLiteral("背景透明") && action->isVisible()) {
        menu->setActiveAction(action);
        picked = true;
      }
    }
    QTest::keyClick(menu, picked ? Qt::Key_Return : Qt::Key_Escape);
  });
  const QPoint at = middleOf("oval_1");
  send(QEvent::MouseButtonPress, at, Qt::RightButton, Qt::RightButton);
  send(QEvent::MouseButtonRelease, at, Qt::RightButton, Qt::NoButton);

  ASSERT_TRUE(picked) << "the popup did not show 背景透明";
  const engine::Object* caption = canvas_.Find("oval_1_text");
  const engine::Object* shape = canvas_.Find("oval_1");
  ASSERT_TRUE(caption && shape);
  EXPECT_EQ(caption->look().background_mode, 1);
  EXPECT_EQ(caption->look().background_color, engine::kTransparent);
  EXPECT_EQ(shape->look().brush_hatch, 7);
  EXPECT_EQ(shape->look().brush_color, engine::kTransparent);
}

TEST_F(InteractionGuiTest, DoubleClickAndATypedNameRenameTheCaption) {
  bool typed = false;
  whenModal([&typed](QWidget* dialog) {
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("mle_text"));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text(), QStringLiteral("none"));
    name->setFocus();
    name->selectAll();
    QTest::keyClick(name, Qt::Key_Delete);
    QTest::keyClicks(name, QStringLiteral("Review 'A' ~r"));
    typeText(name, QStringLiteral("审批"));
    typed = true;
    QTest::keyClick(name, Qt::Key_Return);  // the default button 确定(&O)
  });
  const QPoint at = middleOf("oval_1");
  send(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
  send(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
  send(QEvent::MouseButtonDblClick, at, Qt::LeftButton, Qt::LeftButton);
  send(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);

  ASSERT_TRUE(typed) << "the property dialog did not open";
  ASSERT_NE(canvas_.Find("oval_1_text"), nullptr);
  EXPECT_EQ(canvas_.Find("oval_1_text")->text, "Review 'A' ~r审批");
  EXPECT_TRUE(designer_->modified());
}

TEST_F(InteractionGuiTest, TheFontDialogOpensOnBoldSongtiAndItsChoiceReachesTheCaption) {
  bool chosen = false;
  whenPopup([&chosen](QWidget* popup) {
    auto* menu = qobject_cast<QMenu*>(popup);
    ASSERT_NE(menu, nullptr);
    for (QAction* action : menu->actions()) {
      if (action->text() == QStringLiteral("字体设定")) menu->setActiveAction(action);
    }
    whenModal([&chosen](QWidget* dialog) {
      auto* face = dialog->findChild<QComboBox*>(QStringLiteral("face"));
      auto* weight = dialog->findChild<QComboBox*>(QStringLiteral("weight"));
      auto* size = dialog->findChild<QDoubleSpinBox*>(QStringLiteral("size"));
      auto* ok = dialog->findChild<QPushButton*>(QStringLiteral("ok"));
      ASSERT_TRUE(face && weight && size && ok);
      EXPECT_EQ(face->currentText(), QStringLiteral("宋体"));
      EXPECT_EQ(weight->currentData().toInt(), 700);
      size->setValue(12.0);
      chosen = true;
      QTest::mouseClick(ok, Qt::LeftButton);
    });
    QTest::keyClick(menu, Qt::Key_Return);
  });
  const QPoint at = middleOf("oval_1");
  send(QEvent::MouseButtonPress, at, Qt::RightButton, Qt::RightButton);
  send(QEvent::MouseButtonRelease, at, Qt::RightButton, Qt::NoButton);

  ASSERT_TRUE(chosen) << "the font dialog did not open";
  const engine::Object* caption = canvas_.Find("oval_1_text");
  ASSERT_NE(caption, nullptr);
  EXPECT_EQ(caption->look().font_height, -12);  // the 12 points the dialog showed
  EXPECT_EQ(caption->look().font_face, "宋体");
  EXPECT_EQ(caption->look().font_weight, 700);
}

}  // namespace
}  // namespace flow::ui
