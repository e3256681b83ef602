// Chinese text keeps its Simplified forms whatever the machine's language: 骨 and 直, whose
// Japanese forms differ, drawn in the captions' Arial come out as the Simplified Chinese font
// draws them, in the view, in a picture and a PDF exported under LANG=C, and in the window's
// own widgets.

#include <gtest/gtest.h>

#include <QFile>
#include <QFontDatabase>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <filesystem>

#include "engine/canvas.h"
#include "tests/support/program_run.h"
#include "tests/ui/canvas_test_support.h"
#include "render/canvas_painter.h"

namespace flow::ui {
namespace {

const QString kSimplified = QStringLiteral("Noto Sans CJK SC");
const QString kJapanese = QStringLiteral("Noto Sans CJK JP");
// The machine's own language at its plainest: fontconfig then prefers the Japanese forms.
const std::string kPlainLocale = "LANG=C LC_ALL=C LANGUAGE= QT_QPA_PLATFORM=offscreen ";

class ChineseGlyphs : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::ensureApplication();
    const QStringList installed = QFontDatabase::families();
    if (!installed.contains(kSimplified) || !installed.contains(kJapanese))
      GTEST_SKIP() << "the Noto CJK fonts that the setup installs are not here";
  }

  // A drawing of one text block 骨直, large, in the font `face`.
  static std::unique_ptr<engine::Canvas> drawing(const QString& face) {
    auto canvas = testing::drawingCanvas();
    const std::string command =
        "create text(band=detail x='40' y='40' width='800' height='400' name=text_1 "
        "text='骨直' alignment='0' color='0' background.mode='1' font.height='-60' "
        "font.face='" + face.toStdString() + "')";
    EXPECT_EQ(canvas->Modify(command), "");
    return canvas;
  }
  static QImage painted(const QString& face) {
    return testing::renderCanvas(*drawing(face), QSize(240, 140));
  }

  // `face`'s drawing exported by flowtool, run under the plain C locale, as `extension`.
  std::string exportedUnderLangC(const QString& face, const char* extension) {
    const std::string drawingFile = folder_.filePath(face + QStringLiteral(".PSR")).toStdString();
    const std::string out = folder_.filePath(face + QStringLiteral(".") + extension).toStdString();
    EXPECT_EQ(drawing(face)->SaveAs(drawingFile), "");
    const auto run = program_run::run(FLOWTOOL_PATH, {"export", drawingFile, out}, kPlainLocale);
    EXPECT_EQ(run.status, 0) << run.err;
    return out;
  }

  QTemporaryDir folder_;
};

TEST_F(ChineseGlyphs, TheViewDrawsArialCaptionsInTheSimplifiedForms) {
  const QImage arial = painted(QStringLiteral("Arial"));
  EXPECT_EQ(arial, painted(kSimplified));
  EXPECT_NE(arial, painted(kJapanese)) << "the two forms of 骨 and 直 differ";
}

TEST_F(ChineseGlyphs, APictureExportedUnderLangCHasTheSimplifiedForms) {
  const QImage arial(QString::fromStdString(exportedUnderLangC(QStringLiteral("Arial"), "png")));
  const QImage simplified(QString::fromStdString(exportedUnderLangC(kSimplified, "png")));
  const QImage japanese(QString::fromStdString(exportedUnderLangC(kJapanese, "png")));
  ASSERT_FALSE(arial.isNull());
  EXPECT_EQ(arial, simplified);
  EXPECT_NE(arial, japanese);
}

TEST_F(ChineseGlyphs, APdfExportedUnderLangCEmbedsTheSimplifiedFont) {
  const std::string pdf = exportedUnderLangC(QStringLiteral("Arial"), "pdf");
  const auto fonts = program_run::run("pdffonts", {pdf});
  ASSERT_EQ(fonts.status, 0) << fonts.err;
  EXPECT_NE(fonts.out.find("CJKsc"), std::string::npos) << fonts.out;
  EXPECT_EQ(fonts.out.find("CJKjp"), std::string::npos) << fonts.out;
}

TEST_F(ChineseGlyphs, AnSvgExportedUnderLangCSaysItsTextIsSimplifiedChinese) {
  // The viewer draws an SVG's text: it takes the CJK font of the language the file names.
  QFile file(QString::fromStdString(exportedUnderLangC(QStringLiteral("Arial"), "svg")));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  QXmlStreamReader xml(&file);
  ASSERT_TRUE(xml.readNextStartElement()) << xml.errorString().toStdString();
  EXPECT_EQ(xml.name(), QLatin1String("svg"));
  EXPECT_EQ(xml.attributes().value(QStringLiteral("xml:lang")), QLatin1String("zh-CN"));
}

TEST_F(ChineseGlyphs, TheWindowsOwnTextHasTheSimplifiedForms) {
  // The buttons' 宋体 and the application's font, as the widgets draw them.
  auto drawn = [](const QFont& font) {
    QImage image(160, 90, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.drawText(image.rect(), Qt::AlignCenter, QStringLiteral("骨直"));
    return image;
  };
  QFont simplified(kSimplified);
  simplified.setPixelSize(48);
  for (QFont font : {QFont(QStringLiteral("宋体")), QApplication::font()}) {
    SCOPED_TRACE(font.family().toStdString());
    font.setPixelSize(48);
    EXPECT_EQ(drawn(font), drawn(simplified));
  }
}

}  // namespace
}  // namespace flow::ui
