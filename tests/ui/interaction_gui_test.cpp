// The canvas's right-button menu and double-click dialog on the real window: a person's
// clicks on the canvas view, the real popup and the real property dialog, the engine's state
// afterwards.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>
#include <functional>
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

  // Right-clicks the middle of `name` and picks the item `caption` from the real popup;
  // `answer` (when given) answers the dialog the item opens. Answers whether the popup showed
  // the item and the dialog, if one was awaited, came.
  bool rightClickAndPick(const std::string& name, const QString& caption,
                         std::function<void(QWidget*)> answer = {}) {
    auto picked = std::make_shared<bool>(false);
    auto answered = std::make_shared<bool>(!answer);
    whenPopup([=](QWidget* popup) {
      auto* menu = qobject_cast<QMenu*>(popup);
      if (!menu) return;
      for (QAction* action : menu->actions()) {
        if (action->text() == caption && action->isVisible()) {
          menu->setActiveAction(action);
          *picked = true;
        }
      }
      if (*picked && answer) {
        whenModal([=](QWidget* dialog) {
          *answered = true;
          answer(dialog);
        });
      }
      QTest::keyClick(menu, *picked ? Qt::Key_Return : Qt::Key_Escape);
    });
    const QPoint at = middleOf(name);
    send(QEvent::MouseButtonPress, at, Qt::RightButton, Qt::RightButton);
    send(QEvent::MouseButtonRelease, at, Qt::RightButton, Qt::NoButton);
    QCoreApplication::processEvents();
    return *picked && *answered;
  }

  // The colour the canvas view paints at the drawing point (x, y), in window units.
  QColor paintedAt(int x, int y) const {
    const QImage image = window_->canvasView()->viewport()->grab().toImage();
    const qreal ratio = image.devicePixelRatio();
    return image.pixelColor(static_cast<int>(x / kUnitsPerPixel * ratio),
                            static_cast<int>(y / kUnitsPerPixel * ratio));
  }
};

// Confirms the real colour dialog on `rgb`.
void chooseColour(QWidget* widget, const QColor& rgb) {
  auto* dialog = qobject_cast<QColorDialog*>(widget);
  ASSERT_NE(dialog, nullptr) << "not the colour dialog: " << widget->metaObject()->className();
  dialog->setCurrentColor(rgb);
  auto* buttons = dialog->findChild<QDialogButtonBox*>();
  ASSERT_NE(buttons, nullptr);
  QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
}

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

// 背景颜色 after 背景透明 fills the block again: the colour chosen is what the shape shows,
// beside its caption and under it, as when the block was never made see-through.
TEST_F(InteractionGuiTest, ABackgroundColourAfterTransparentFillsTheShapeAgain) {
  const QColor orange(255, 140, 0);
  // A point of the ellipse's body left of its caption, and one of the caption's box.
  const engine::Object* shape = canvas_.Find("oval_1");
  ASSERT_NE(shape, nullptr);
  const int body_x = shape->x + shape->width / 10, middle_y = shape->y + shape->height / 2;
  const int caption_y = canvas_.Find("oval_1_text")->y + 8;
  const QColor filled = paintedAt(body_x, middle_y);

  ASSERT_TRUE(rightClickAndPick("oval_1", QStringLiteral("背景透明")));
  ASSERT_NE(paintedAt(body_x, middle_y).name(), filled.name()) << "the ellipse was made see-through";
  ASSERT_TRUE(rightClickAndPick("oval_1", QStringLiteral("背景颜色"),
                                [&](QWidget* dialog) { chooseColour(dialog, orange); }))
      << "the popup or the colour dialog did not show";

  EXPECT_EQ(paintedAt(body_x, middle_y).name(), orange.name()) << "the shape beside its caption";
  EXPECT_EQ(paintedAt(body_x + shape->width / 2 - shape->width / 10, caption_y).name(), orange.name())
      << "the shape under its caption";
  // The same drawing as 背景颜色 alone gives: undo both and choose the colour only.
  const engine::Style made_opaque = shape->look();
  designer_->ue_undo();
  designer_->ue_undo();
  ASSERT_TRUE(rightClickAndPick("oval_1", QStringLiteral("背景颜色"),
                                [&](QWidget* dialog) { chooseColour(dialog, orange); }));
  EXPECT_EQ(canvas_.Find("oval_1")->look().brush_hatch, made_opaque.brush_hatch);
  EXPECT_EQ(canvas_.Find("oval_1")->look().brush_color, made_opaque.brush_color);
}

// The font dialog's 斜体, 下划线 and 删除线, chosen with its real controls, reach the caption
// as its face and size do; a later choice without them takes them away again.
TEST_F(InteractionGuiTest, TheFontDialogsStyleAndEffectsReachTheCaption) {
  struct Case {
    bool italic, underline, strikeout;
  };
  const Case cases[] = {{true, true, true}, {false, true, false}, {false, false, false}};
  for (const Case& c : cases) {
    const auto choose = [&](QWidget* dialog) {
      auto* style = dialog->findChild<QComboBox*>(QStringLiteral("style"));
      auto* underline = dialog->findChild<QCheckBox*>(QStringLiteral("underline"));
      auto* strikeout = dialog->findChild<QCheckBox*>(QStringLiteral("strikeout"));
      auto* ok = dialog->findChild<QPushButton*>(QStringLiteral("ok"));
      ASSERT_TRUE(style && underline && strikeout && ok);
      style->setFocus();
      QTest::keyClick(style, c.italic ? Qt::Key_End : Qt::Key_Home);
      // Ticked as a person does from the keyboard: the box focused, then the space bar.
      for (QCheckBox* box : {underline, strikeout}) {
        if (box->isChecked() == (box == underline ? c.underline : c.strikeout)) continue;
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Space);
      }
      QTest::mouseClick(ok, Qt::LeftButton);
    };
    ASSERT_TRUE(rightClickAndPick("oval_1", QStringLiteral("字体设定"), choose))
        << "the popup or the font dialog did not show";
    const engine::Object* caption = canvas_.Find("oval_1_text");
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->look().font_italic, c.italic);
    EXPECT_EQ(caption->look().font_underline, c.underline);
    EXPECT_EQ(caption->look().font_strikethrough, c.strikeout);
    EXPECT_EQ(caption->look().font_face, "宋体");
  }
}

}  // namespace
}  // namespace flow::ui
