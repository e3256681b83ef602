// The tip of the object under the pointer, from the real engine: which objects stand for a
// block, what the tip says of it, and that a huge text gives a tip of a glance.

#include <gtest/gtest.h>

#include <QTextDocument>
#include <optional>
#include <string>

#include "tests/ui/canvas_test_support.h"
#include "ui/block_tooltip.h"

namespace flow::ui {
namespace {

// What the tip shows a person, or nothing without a tip.
std::optional<QString> shownTip(const engine::Canvas& canvas, const std::string& hovered) {
  const std::optional<BlockTip> tip = blockTipOf(canvas, hovered);
  if (!tip) return std::nullopt;
  QTextDocument document;
  document.setHtml(tip->text);
  return document.toPlainText().replace(QChar::LineSeparator, QLatin1Char('\n'));
}

class BlockTooltipOf : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::ensureApplication();
    canvas_ = testing::drawingCanvas();
    ASSERT_EQ(canvas_->Modify(
                  "create ellipse(name=oval_1 x=100 y=100 width=500 height=300) "
                  "create text(name=oval_1_text x=183 y=150 width=333 height=200 text='审批' "
                  "tag='经理签字~r~n财务复核') "
                  "create bitmap(name=p_1 x=800 y=100 width=300 height=300 filename='') "
                  "create text(name=p_1_text x=800 y=200 width=300 height=100 text='none' "
                  "tag='none') "
                  "create text(name=text_1 x=100 y=600 width=300 height=100 text='<b>注意</b> & 说明' "
                  "tag='') "
                  "create text(name=text_2 x=500 y=600 width=300 height=100 text='' tag='') "
                  "create rectangle(name=r_1 x=900 y=600 width=300 height=200) "
                  "create line(name=line_1 x1=600 y1=250 x2=800 y2=250 tag='oval_1|p_1@0') "
                  "create text(name=resize_lt x=80 y=80 width=12 height=12 text='' tag='')"),
              "");
  }
  std::unique_ptr<engine::Canvas> canvas_;
};

TEST_F(BlockTooltipOf, AShapeOrItsCaptionStandsForItsBlockAndATextBlockForItself) {
  struct Case {
    const char* hovered;
    std::optional<QString> tip;
  };
  const Case cases[] = {
      {"oval_1", QStringLiteral("审批\n经理签字\n财务复核")},
      {"oval_1_text", QStringLiteral("审批\n经理签字\n财务复核")},
      // The name a new block has until it is named; a description "none" is none.
      {"p_1", QStringLiteral("none")},
      {"text_1", QStringLiteral("<b>注意</b> & 说明")},  // as typed, not as markup
      {"text_2", std::nullopt},                           // nothing to show
      {"r_1", std::nullopt},                              // a shape that lost its caption
      {"line_1", std::nullopt},
      {"resize_lt", std::nullopt},
      {"sizing_grid", std::nullopt},
      {"", std::nullopt},
      {"oval_9", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hovered);
    const std::optional<QString> tip = shownTip(*canvas_, c.hovered);
    ASSERT_EQ(tip.has_value(), c.tip.has_value());
    if (tip) {
      EXPECT_EQ(tip->toStdString(), c.tip->toStdString());
    }
  }
  // The tip holds over the object hovered, the shape's box or the caption's.
  EXPECT_EQ(blockTipOf(*canvas_, "oval_1")->box, QRect(100, 100, 500, 300));
  EXPECT_EQ(blockTipOf(*canvas_, "oval_1_text")->box, QRect(183, 150, 333, 200));
}

TEST_F(BlockTooltipOf, AHugeNameOrDescriptionShowsItsBeginningMarkedAsCut) {
  struct Case {
    const char* what;
    std::string text;  // as a quoted value of a command
    QString beginning;
  };
  std::string manyLines;
  for (int i = 0; i < 100000; ++i) manyLines += "第" + std::to_string(i) + "行~r~n";
  const Case cases[] = {
      {"megabytes on one line", std::string(8u << 20, 'x'), QStringLiteral("xxxxxxxxxx")},
      {"Chinese", [] { std::string t; for (int i = 0; i < 2000; ++i) t += "审批"; return t; }(),
       QStringLiteral("审批审批")},
      {"many lines", manyLines, QStringLiteral("第0行\n第1行\n")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(canvas_->Modify("text_1.text='" + c.text + "' text_1.tag='" + c.text + "'"), "");
    const std::optional<QString> tip = shownTip(*canvas_, "text_1");
    ASSERT_TRUE(tip.has_value());
    const QStringList parts = tip->split(QChar(0x2026));
    ASSERT_EQ(parts.size(), 3) << "the name and the description each end in …";
    for (const QString& part : parts.mid(0, 2)) {
      EXPECT_TRUE(part.trimmed().startsWith(c.beginning)) << part.left(40).toStdString();
      EXPECT_LE(part.size(), 501);
      EXPECT_LE(part.count(QLatin1Char('\n')), 21);
    }
  }
}

}  // namespace
}  // namespace flow::ui
