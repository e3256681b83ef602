// Hovering a block on the real window shows its whole name and description as a tooltip, at
// every zoom: the pointer moved as the platform moves it, the tooltip read as Qt shows it. It
// follows the block under the pointer, goes when the pointer leaves, and changes nothing.

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QTextDocument>
#include <QToolTip>
#include <fstream>
#include <sstream>

#include "tests/ui/user_session.h"

namespace flow::ui {
namespace {

constexpr int kTipMilliseconds = 3000;  // Qt waits 0.7 s before a first tip

// The tooltip's text as a person reads it.
QString shownTip() {
  if (!QToolTip::isVisible()) return {};
  QTextDocument document;
  document.setHtml(QToolTip::text());
  return document.toPlainText().replace(QChar::LineSeparator, QLatin1Char('\n'));
}

std::string fileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class BlockTooltip : public testing::KeyboardSession {
 protected:
  // An ellipse of 500 x 300 units and a text block under it, each with a name and a description that the caption cannot show whole.
  void SetUp() override {
    KeyboardSession::SetUp();
    if (HasFatalFailure()) return;
    designer_->wf_create_oval_block(600, 500, 500, 300, "2");
    designer_->wf_create_text_block(600, 900, 300, 100, "2");
    ASSERT_EQ(canvas_.Modify("oval_1_text.text='" + std::string(kLongName) +
                             "' oval_1_text.tag='经理签字~r~n财务复核' "
                             "text_1.text='合同 <附件> & 说明' text_1.tag='none'"),
              "");
    clickCanvas(2000, 2400);  // nothing selected
  }

  QPoint middleOf(const std::string& name) {
    const engine::Object& o = object(name);
    return QPoint(o.x + o.width / 2, o.y + o.height / 2);
  }

  // Moves the pointer over drawing point (x, y) at the present zoom and scroll, as the
  // platform delivers a move to the window.
  void hover(int x, int y) {
    CanvasView* view = window_->canvasView();
    const qreal zoom = view->zoom();
    const QPoint pixel(
        static_cast<int>((x - canvas_.HorizontalScrollPosition()) * zoom / kUnitsPerPixel),
        static_cast<int>((y - canvas_.VerticalScrollPosition()) * zoom / kUnitsPerPixel));
    QTest::mouseMove(window_->windowHandle(), view->viewport()->mapTo(window_.get(), pixel));
  }

  // Waits for the tooltip to read `expected`; answers what it read last.
  static QString tipOnceItReads(const QString& expected) {
    if (!QTest::qWaitFor([&] { return shownTip() == expected; }, kTipMilliseconds))
      return shownTip();
    return expected;
  }

  static constexpr const char* kLongName =
      "部门经理审批并签字确认后提交财务部门复核，复核通过后归档保存";
};

TEST_F(BlockTooltip, HoveringABlockShowsItsWholeNameAndDescriptionAtEveryZoom) {
  const QString ellipseTip = QString::fromUtf8(kLongName) + QStringLiteral("\n经理签字\n财务复核");
  // The text block's own text, exactly as typed; a description "none" is none.
  const QString textBlockTip = QStringLiteral("合同 <附件> & 说明");

  const engine::Object& ellipse = object("oval_1");
  const engine::Object& caption = object("oval_1_text");
  ASSERT_GT(caption.y - ellipse.y, 40);
  // Inside the ellipse, above its caption.
  const QPoint besideCaption(ellipse.x + ellipse.width / 2, caption.y - 20);
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const std::string before = dir.filePath(QStringLiteral("before.PSR")).toStdString();
  const std::string after = dir.filePath(QStringLiteral("after.PSR")).toStdString();

  for (float zoom : {0.5f, 1.0f, 2.0f}) {
    SCOPED_TRACE(zoom);
    window_->canvasView()->zoomAt(zoom, QPoint(0, 0));
    ASSERT_FLOAT_EQ(window_->canvasView()->zoom(), zoom);
    // The background grows with the view at each zoom; from here on nothing may change.
    ASSERT_EQ(canvas_.SaveAs(before), "");
    const bool modified = designer_->modified();
    struct Hover {
      const char* what;
      QPoint at;
      const QString& tip;
    };
    const Hover hovers[] = {
        {"the ellipse's caption", middleOf("oval_1_text"), ellipseTip},
        {"the text block", middleOf("text_1"), textBlockTip},
        {"the ellipse beside its caption", besideCaption, ellipseTip},
    };
    for (const Hover& h : hovers) {
      SCOPED_TRACE(h.what);
      hover(h.at.x(), h.at.y());
      EXPECT_EQ(tipOnceItReads(h.tip).toStdString(), h.tip.toStdString());
      EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "a tooltip, not the dialog";
    }
    // Off the blocks, the tip goes.
    hover(1050, 300);
    EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, kTipMilliseconds))
        << shownTip().toStdString();

    ASSERT_EQ(canvas_.SaveAs(after), "");
    EXPECT_TRUE(fileText(after) == fileText(before)) << "hovering changed the drawing";
    EXPECT_EQ(designer_->modified(), modified);
  }
}

TEST_F(BlockTooltip, ConnectorsTheBackgroundAndABlockWithNothingToShowHaveNoTip) {
  ASSERT_EQ(canvas_.Modify("text_1.text='' text_1.tag=''"), "");
  std::string start = "oval_1", end = "text_1";
  designer_->wf_draw_line(start, end, 0, 0, 0);
  const engine::Object& leg = object("line_1");
  const QPoint onConnector((leg.x1 + leg.x2) / 2, (leg.y1 + leg.y2) / 2);
  ASSERT_EQ(canvas_.ObjectAt(onConnector.x(), onConnector.y()).rfind("line_1", 0), 0u);
  struct Place {
    const char* what;
    QPoint at;
  };
  const Place places[] = {{"a connector", onConnector},
                          {"a text block with no text", middleOf("text_1")},
                          {"the background", QPoint(1050, 300)}};
  for (const Place& place : places) {
    SCOPED_TRACE(place.what);
    const QPoint ellipse = middleOf("oval_1");
    hover(ellipse.x(), ellipse.y());
    ASSERT_TRUE(QTest::qWaitFor([] { return !shownTip().isEmpty(); }, kTipMilliseconds))
        << "the ellipse's tip never showed";
    hover(place.at.x(), place.at.y());
    EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, kTipMilliseconds))
        << shownTip().toStdString();
  }
}

}  // namespace
}  // namespace flow::ui
