// SVG pictures as the export writes them: hostile drawings give well-formed files holding no
// markup but the writer's own, the picture looks as Qt's own SVG generator drew it where that
// was right, texts that overflow their box are cut at it, and the file goes out as it is made.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QLocale>
#include <QPainter>
#include <QRegularExpression>
#include <QSet>
#include <QSvgGenerator>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <string>
#include <vector>

#include "engine/canvas.h"
#include "tests/support/program_run.h"
#include "tests/support/stop_test.h"
#include "tests/ui/canvas_test_support.h"
#include "render/canvas_painter.h"
#include "render/drawing_picture.h"
#include "render/picture_formats.h"
#include "render/picture_geometry.h"
#include "render/svg_markup.h"

namespace flow::ui {
namespace {

using flow::testing::require;
using flow::testing::require_accepted;

// A text as a quoted value of the command grammar.
std::string quotedValue(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    switch (c) {
      case '~': out += "~~"; break;
      case '"': out += "~\""; break;
      case '\'': out += "~'"; break;
      case '\r': out += "~r"; break;
      case '\n': out += "~n"; break;
      case '\t': out += "~t"; break;
      default: out += c;
    }
  }
  return out + "\"";
}

// `text` as an XML reader gives it back: what XML cannot hold becomes U+FFFD.
QString asXmlHoldsIt(const std::string& text) {
  QString out;
  for (QChar c : QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()))) {
    const char16_t code = c.unicode();
    const bool held = code == 0x9 || code == 0xA || code == 0xD || (code >= 0x20 && code < 0xFFFE);
    out += held ? c : QChar(0xFFFD);
  }
  return out;
}

// What a reader finds in an SVG file.
struct SvgContent {
  QString error;                 // empty when the file is well-formed
  QSet<QString> elements, attributes;
  QStringList fontFamilies;
  QString text;                  // the character data of every text element, in order
  QStringList hrefs;
  QStringList transforms;
  // Per text element: the clip path of the group around it ("" for none).
  QStringList textClips;
  // The rectangle of each clip path, by id.
  QHash<QString, QRectF> clipRects;
};

SvgContent readSvg(const QByteArray& bytes) {
  SvgContent content;
  QXmlStreamReader xml(bytes);
  QStringList clipStack;  // the clip of each open element
  QString clipPathId;
  while (!xml.atEnd()) {
    const auto token = xml.readNext();
    if (token == QXmlStreamReader::EndElement) {
      clipStack.removeLast();
      continue;
    }
    if (token == QXmlStreamReader::Characters && !xml.isWhitespace() && !clipStack.isEmpty() &&
        xml.name() != QLatin1String("title")) {
      content.text += xml.text();
      continue;
    }
    if (token != QXmlStreamReader::StartElement) continue;
    const QString name = xml.qualifiedName().toString();
    content.elements << name;
    const auto attributes = xml.attributes();
    QString clip = clipStack.isEmpty() ? QString() : clipStack.last();
    for (const QXmlStreamAttribute& attribute : attributes) {
      const QString attributeName = attribute.qualifiedName().toString();
      content.attributes << attributeName;
      const QString value = attribute.value().toString();
      if (attributeName == QLatin1String("font-family")) content.fontFamilies << value;
      if (attributeName == QLatin1String("xlink:href")) content.hrefs << value;
      if (attributeName == QLatin1String("transform")) content.transforms << value;
      if (attributeName == QLatin1String("clip-path")) clip = value;
    }
    for (const QXmlStreamNamespaceDeclaration& declaration : xml.namespaceDeclarations())
      content.attributes << (declaration.prefix().isEmpty()
                                 ? QStringLiteral("xmlns")
                                 : QStringLiteral("xmlns:") + declaration.prefix().toString());
    if (name == QLatin1String("clipPath")) clipPathId = attributes.value("id").toString();
    if (name == QLatin1String("rect") && clipStack.contains(QStringLiteral("#clipPath")))
      content.clipRects.insert(clipPathId, QRectF(attributes.value("x").toDouble(),
                                                  attributes.value("y").toDouble(),
                                                  attributes.value("width").toDouble(),
                                                  attributes.value("height").toDouble()));
    if (name == QLatin1String("text")) content.textClips << clip;
    clipStack << (name == QLatin1String("clipPath") ? QStringLiteral("#clipPath") : clip);
  }
  if (xml.hasError()) content.error = xml.errorString();
  return content;
}

// The families of a CSS font-family list, as a viewer reads it: quoted strings (a backslash
// escapes the character after it) or bare names, between commas.
QStringList cssFamilies(const QString& list) {
  QStringList families;
  QString family;
  QChar quote;
  for (qsizetype i = 0; i < list.size(); ++i) {
    const QChar c = list[i];
    if (!quote.isNull()) {
      if (c == QLatin1Char('\\') && i + 1 < list.size()) {
        family += list[++i];
      } else if (c == quote) {
        quote = QChar();
      } else {
        family += c;
      }
    } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
      quote = c;
    } else if (c == QLatin1Char(',')) {
      families << family.trimmed();
      family.clear();
    } else {
      family += c;
    }
  }
  families << family.trimmed();
  return families;
}

class SvgExportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::ensureApplication();
    require(folder_.isValid(), "no temporary folder");
  }

  QString path(const QString& name) const { return folder_.filePath(name); }

  // A drawing of `commands` (its objects), as the designer holds one.
  std::unique_ptr<engine::Canvas> drawing(const std::vector<std::string>& commands) {
    auto canvas = testing::drawingCanvas();
    for (const std::string& command : commands) require_accepted(canvas->Modify(command), command);
    return canvas;
  }

  // The SVG file the export writes of `canvas`.
  QByteArray exported(const engine::Canvas& canvas, const QString& name = "out.svg") {
    const DrawingPicture picture(canvas, "");
    const ExportResult result =
        exportToFile(picture, *pictureFormat(QStringLiteral("svg")), ExportOptions{}, path(name));
    require(result.ok(), "the SVG export failed: " + result.detail.toStdString());
    QFile file(path(name));
    require(file.open(QIODevice::ReadOnly), "no SVG file was written");
    return file.readAll();
  }

  bool xmllintAccepts(const QString& name) const {
    return program_run::run("xmllint", {"--noout", path(name).toStdString()}).status == 0;
  }

  QTemporaryDir folder_;
};

// A caption of a block, with `font` and `text`, wide enough to hold the text on few lines.
std::vector<std::string> captionedBlock(const std::string& font, const std::string& text) {
  return {"create ellipse(name=oval_1 x=0 y=0 width=2400 height=400)",
          "create text(name=oval_1_text x=0 y=0 width=2400 height=400 alignment=2 text=" +
              quotedValue(text) + " font.face=" + quotedValue(font) + ")"};
}

TEST_F(SvgExportTest, HostileDrawingsGiveWellFormedFilesWithTheWritersOwnMarkupOnly) {
  std::string controls;
  for (char c = 1; c < 0x20; ++c) controls += c;
  controls += "\xEF\xBF\xBE\xEF\xBF\xBF";  // U+FFFE, U+FFFF
  struct Case {
    const char* what;
    std::vector<std::string> commands;
    std::string font;     // the font name the texts are written with
    std::string caption;  // what the texts must read back as (empty: not checked)
  };
  const std::string script = R"(Arial"/><script>alert(1)</script><text x=")";
  const std::string handler = "Arial' onmouseover='alert(1)";
  const std::string markup =
      R"x(<script>alert(1)</script><a xlink:href="javascript:alert(1)">x</a>]]>&amp;)x";
  const std::string nul("Ar\0ial\x01\x1b", 8);
  const std::vector<Case> cases = {
      {"a font name that closes its attribute and opens a script",
       captionedBlock(script, "任务"), script, "任务"},
      {"a font name that closes single quotes and adds an event handler",
       captionedBlock(handler, "任务"), handler, "任务"},
      {"a caption that is markup", captionedBlock("Arial", markup), "Arial", markup},
      {"a caption with every control character and the two non-characters",
       captionedBlock("Arial", "前" + controls + "后"), "Arial", ""},
      {"a font name with NUL and control characters", captionedBlock(nul, "任务"), nul, "任务"},
      {"a missing picture whose file name is markup",
       {"create bitmap(name=p_1 x=0 y=0 width=2400 height=400 filename=" +
        quotedValue("<script>alert(1)</script>\x02.png") + ")"},
       "Arial", ""},
  };
  QSet<QString> ownElements, ownAttributes;
  for (SvgElement element : svgElements())
    ownElements << QString::fromLatin1(svgName(element).data(), qsizetype(svgName(element).size()));
  for (SvgAttribute attribute : svgAttributes())
    ownAttributes << QString::fromLatin1(svgName(attribute).data(), qsizetype(svgName(attribute).size()));

  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QByteArray bytes = exported(*drawing(c.commands));
    EXPECT_TRUE(xmllintAccepts("out.svg"));
    for (char byte : bytes) {
      const bool control = static_cast<unsigned char>(byte) < 0x20;
      ASSERT_TRUE(!control || byte == '\t' || byte == '\n' || byte == '\r') << int(byte);
    }
    const SvgContent content = readSvg(bytes);
    ASSERT_EQ(content.error, QString());
    EXPECT_TRUE((content.elements - ownElements).isEmpty()) << (content.elements - ownElements).values().join(' ').toStdString();
    EXPECT_TRUE((content.attributes - ownAttributes).isEmpty()) << (content.attributes - ownAttributes).values().join(' ').toStdString();
    for (const QString& href : content.hrefs) EXPECT_TRUE(href.startsWith("data:image/png;base64,"));
    // The texts are all there, as text: escaped, not dropped; a font name, however odd, is
    // the one name its text is drawn with first.
    ASSERT_FALSE(content.fontFamilies.isEmpty());
    for (const QString& list : content.fontFamilies)
      EXPECT_EQ(cssFamilies(list).value(0), asXmlHoldsIt(c.font)) << list.toStdString();
    if (!c.caption.empty()) {
      EXPECT_TRUE(content.text.contains(asXmlHoldsIt(c.caption))) << content.text.toStdString();
    }
  }
}

TEST_F(SvgExportTest, ATextNamesItsOwnFontThenTheSimplifiedChineseOnesThenAPlainFace) {
  // A viewer draws the text itself: Latin letters from the caption's font, Han characters from
  // a Simplified Chinese font whatever the viewer's language, and a plain face where it has
  // neither. A name holding the list's own quotes and backslashes stays one name.
  struct Case {
    const char* what;
    std::string font;
  };
  const std::vector<Case> cases = {
      {"the captions' usual font", "Arial"},
      {"a name with quotes and a backslash", R"(My 'Font' "B"\x)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const SvgContent content = readSvg(exported(*drawing(captionedBlock(c.font, "审批 OK"))));
    ASSERT_EQ(content.error, QString());
    ASSERT_FALSE(content.fontFamilies.isEmpty());
    for (const QString& list : content.fontFamilies) {
      const QStringList families = cssFamilies(list);
      ASSERT_GE(families.size(), 3) << list.toStdString();
      EXPECT_EQ(families[0], QString::fromStdString(c.font));
      EXPECT_EQ(families[1], QStringLiteral("Noto Sans CJK SC"));
      EXPECT_EQ(families.last(), QStringLiteral("sans-serif"));
      for (const QString& family : families)
        EXPECT_FALSE(family.contains(QStringLiteral("JP")) || family.contains(QStringLiteral("KR")) ||
                     family.endsWith(QStringLiteral(" TC")))
            << family.toStdString();
    }
  }
}

TEST_F(SvgExportTest, TheWritersOwnMarkupRunsNoScriptAndLinksNowhere) {
  const QSet<QString> active = {"script", "foreignObject", "a", "use", "iframe", "animate", "set",
                                "handler", "listener", "style", "feImage"};
  for (SvgElement element : svgElements()) {
    const QString name = QString::fromLatin1(svgName(element).data(), qsizetype(svgName(element).size()));
    EXPECT_FALSE(active.contains(name)) << name.toStdString();
  }
  for (SvgAttribute attribute : svgAttributes()) {
    const std::string_view name = svgName(attribute);
    EXPECT_NE(name.substr(0, 2), "on") << name;
    EXPECT_NE(name, "style");
  }
}

// The caption text of a captioned shape, as the comparison drawing gives each.
std::string caption(const std::string& name, int x, int y, int w, int h, const std::string& text) {
  return "create text(name=" + name + " x=" + std::to_string(x) + " y=" + std::to_string(y) +
         " width=" + std::to_string(w) + " height=" + std::to_string(h) + " text='" + text +
         "' alignment=2 font.face='Arial' font.height=-10 background.mode=1)";
}

// Renders SVG bytes with Qt's SVG renderer at the picture's own size.
QImage rendered(const QByteArray& bytes, QSize size) {
  QSvgRenderer renderer(bytes);
  QImage image(size, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
  return image;
}

// The picture as the SVG generator that Qt ships would have drawn it.
QByteArray qtGeneratorSvg(const DrawingPicture& picture) {
  const PictureGeometry geometry = pictureGeometry(picture, ExportOptions{});
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  QSvgGenerator svg;
  svg.setOutputDevice(&buffer);
  svg.setSize(geometry.pixels());
  svg.setViewBox(QRect(QPoint(0, 0), geometry.pixels()));
  QPainter painter(&svg);
  painter.fillRect(QRect(QPoint(0, 0), geometry.pixels()), Qt::white);
  CanvasPainter::beginUnits(painter);
  painter.setTransform(geometry.unitsToPixels());
  CanvasPainter objects;
  picture.paint(painter, objects, picture.extent());
  painter.end();
  return buffer.data();
}

TEST_F(SvgExportTest, LooksAsQtsOwnGeneratorDrewItWhereThatWasRight) {
  QImage image(40, 30, QImage::Format_RGB32);
  image.fill(QColor(30, 140, 60));
  QPainter(&image).fillRect(10, 5, 20, 20, QColor(200, 20, 20));
  require(image.save(path("seal.png")), "no picture file");
  const auto canvas = drawing({
      "create ellipse(name=oval_1 x=100 y=200 width=520 height=280 brush.hatch=6 "
      "brush.color=32768 pen.width=5)",
      caption("oval_1_text", 180, 250, 360, 180, "开始"),
      "create roundrectangle(name=rr_1 x=1100 y=200 width=520 height=240 ellipsewidth=40 "
      "ellipseheight=36 brush.hatch=6 brush.color=16444641 pen.width=5)",
      caption("rr_1_text", 1180, 240, 360, 160, "审批过程"),
      "create rectangle(name=r_1 x=2000 y=200 width=520 height=240 brush.hatch=6 "
      "brush.color=8421376 pen.width=5 pen.style=1 pen.color=255)",
      "create bitmap(name=p_1 x=100 y=1000 width=400 height=300 border=1 filename='" +
          path("seal.png").toStdString() + "')",
      "create text(name=text_1 x=1100 y=1000 width=800 height=200 text='说明：多行~r~n文本' "
      "border=2 color=16711680 font.face='宋体' font.height=-10 background.mode=2 "
      "background.color=12632256)",
      "create text(name=text_2 x=2000 y=1000 width=600 height=200 text='阴影' border=1 "
      "font.weight=700 font.italic=1)",
      "create line(name=line_1 x1=620 y1=340 x2=1080 y2=320 pen.width=1 pen.color=0)",
      "create line(name=line_2 x1=1620 y1=340 x2=2000 y2=900 pen.width=8 pen.style=2 "
      "pen.color=33023)",
  });
  const DrawingPicture picture(*canvas, "");
  const QSize size = pictureGeometry(picture, ExportOptions{}).pixels();
  const QImage ours = rendered(exported(*canvas), size);
  const QImage qts = rendered(qtGeneratorSvg(picture), size);
  int differ = 0;
  for (int y = 0; y < size.height(); ++y)
    for (int x = 0; x < size.width(); ++x) {
      const QRgb a = ours.pixel(x, y), b = qts.pixel(x, y);
      const int most = std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                 std::abs(qBlue(a) - qBlue(b)), std::abs(qAlpha(a) - qAlpha(b))});
      differ += most > 48;
    }
  // Antialiased edges of a few shapes may fall a shade apart; nothing more.
  EXPECT_LT(differ, size.width() * size.height() / 500) << differ << " of " << size.width() * size.height();
  // Not two blank pictures: the white background, and the picture block's green.
  const QTransform toPixels = pictureGeometry(picture, ExportOptions{}).unitsToPixels();
  EXPECT_EQ(ours.pixel(0, 0), qRgb(255, 255, 255));
  EXPECT_EQ(ours.pixel(toPixels.map(QPointF(130, 1030)).toPoint()), qRgb(30, 140, 60));
}

TEST_F(SvgExportTest, ATextTooLongForItsBoxIsCutAtTheBox) {
  const auto canvas = drawing({
      "create text(name=text_1 x=400 y=400 width=400 height=120 text=" +
          quotedValue(std::string(40, 'W') + " 超长的说明文字，一行放不下，两行也放不下") + ")",
      "create text(name=text_2 x=400 y=1000 width=2000 height=400 text='放得下')",
  });
  const DrawingPicture picture(*canvas, "");
  const PictureGeometry geometry = pictureGeometry(picture, ExportOptions{});
  const SvgContent content = readSvg(exported(*canvas));
  ASSERT_EQ(content.error, QString());
  ASSERT_FALSE(content.textClips.isEmpty());
  const QRectF box = geometry.unitsToPixels().mapRect(QRectF(400, 400, 400, 120));
  int clippedToTheBox = 0, unclipped = 0;
  for (const QString& clip : content.textClips) {
    if (clip.isEmpty()) {
      ++unclipped;
      continue;
    }
    const QString id = clip.mid(5, clip.size() - 6);  // url(#id)
    ASSERT_TRUE(content.clipRects.contains(id)) << clip.toStdString();
    const QRectF rect = content.clipRects.value(id);
    EXPECT_NEAR(rect.left(), box.left(), 0.01);
    EXPECT_NEAR(rect.top(), box.top(), 0.01);
    EXPECT_NEAR(rect.width(), box.width(), 0.01);
    EXPECT_NEAR(rect.height(), box.height(), 0.01);
    ++clippedToTheBox;
  }
  EXPECT_GT(clippedToTheBox, 0);
  EXPECT_GT(unclipped, 0) << "the text that fits is cut nowhere";
}

TEST_F(SvgExportTest, NumbersAreWrittenAlikeWhateverTheLocale) {
  const QLocale before;
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  const auto canvas = drawing({"create ellipse(name=oval_1 x=3 y=7 width=333 height=171)",
                               caption("oval_1_text", 3, 7, 333, 171, "一")});
  const QByteArray bytes = exported(*canvas);
  QLocale::setDefault(before);
  const SvgContent content = readSvg(bytes);
  ASSERT_EQ(content.error, QString());
  const QRegularExpression matrix(
      QStringLiteral(R"(^matrix\(-?[0-9]+(\.[0-9]+)?(,-?[0-9]+(\.[0-9]+)?){5}\)$)"));
  ASSERT_FALSE(content.transforms.isEmpty());
  for (const QString& transform : content.transforms)
    EXPECT_TRUE(matrix.match(transform).hasMatch()) << transform.toStdString();
  EXPECT_TRUE(bytes.contains("matrix(0.25,0,0,0.25,")) << "the drawing's units are a quarter pixel";
}

// A device that takes bytes as a file would, counting how they come, and refuses them past
// `limit` bytes (0: never).
class CountingDevice : public QIODevice {
 public:
  explicit CountingDevice(qint64 limit = 0) : limit_(limit) { open(QIODevice::WriteOnly); }
  qint64 total = 0, largest = 0, writes = 0;

 protected:
  qint64 readData(char*, qint64) override { return -1; }
  qint64 writeData(const char*, qint64 size) override {
    if (limit_ && total + size > limit_) {
      setErrorString(QStringLiteral("the disk is full"));
      return -1;
    }
    total += size;
    largest = std::max(largest, size);
    ++writes;
    return size;
  }

 private:
  qint64 limit_;
};

std::vector<std::string> manyBlocks(int count) {
  std::vector<std::string> commands;
  for (int i = 1; i <= count; ++i) {
    const int x = (i % 50) * 640, y = (i / 50) * 400;
    const std::string name = "r_" + std::to_string(i);
    commands.push_back("create rectangle(name=" + name + " x=" + std::to_string(x) + " y=" +
                       std::to_string(y) + " width=520 height=240 brush.hatch=6 brush.color=16444641)");
    commands.push_back(caption(name + "_text", x + 60, y + 40, 400, 160, "任务" + std::to_string(i)));
  }
  return commands;
}

TEST_F(SvgExportTest, TheFileGoesOutAsItIsMadeAndAFullDiskIsAFailure) {
  const auto canvas = drawing(manyBlocks(3000));
  const DrawingPicture picture(*canvas, "");
  const PictureFormat& svg = *pictureFormat(QStringLiteral("svg"));
  CountingDevice file;
  ASSERT_TRUE(svg.write(picture, ExportOptions{}, file).ok());
  EXPECT_GT(file.total, 4 * 128 * 1024);
  EXPECT_LE(file.largest, 128 * 1024) << "the picture was held whole before it was written";
  EXPECT_GT(file.writes, file.total / (128 * 1024));

  CountingDevice full(file.total / 2);
  const ExportResult refused = svg.write(picture, ExportOptions{}, full);
  EXPECT_EQ(refused.problem, ExportProblem::WriteFailed);
  EXPECT_TRUE(refused.detail.contains("full")) << refused.detail.toStdString();
}

}  // namespace
}  // namespace flow::ui
