// flowtool export run as a program: drawing files in, PNG, JPEG, SVG and PDF pictures out,
// read back with independent readers (Qt's image readers, an XML parser, poppler's pdfinfo
// and pdftotext). The picture shows the drawn objects only, cropped to them plus the margin.
#include <gtest/gtest.h>

#if FLOWTOOL_HAS_EXPORT

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QRegularExpression>
#include <QString>
#include <QXmlStreamReader>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "tests/cli/flowtool_run.h"
#include "tests/support/test_folder.h"

namespace {

namespace fs = std::filesystem;

using flowtool_run::readFile;
using flowtool_run::ToolRun;

constexpr int kMargin = 20;  // pixels, the default
const std::vector<std::string> kCaptions = {"开始", "审批过程", "归档", "说明"};

// ---- the drawings ---------------------------------------------------------------------------

const char kHeader[] = "FLOWDESIGN PSR 1\nlayout d_flow_design_draw\n";

std::string shifted(int value, int by) { return std::to_string(value + by); }

// One object of every kind with Chinese captions, spanning x 100..2520 and y 200..1400 units
// (605 x 300 pixels) before the shift by (dx, dy).
std::string everyKind(const std::string& image, int dx = 0, int dy = 0) {
  auto X = [dx](int x) { return shifted(x, dx); };
  auto Y = [dy](int y) { return shifted(y, dy); };
  auto caption = [&](const std::string& name, int x, int y, int w, int h, const std::string& text) {
    return "create text(name=" + name + " x=" + X(x) + " y=" + Y(y) + " width=" +
           std::to_string(w) + " height=" + std::to_string(h) + " text='" + text +
           "' alignment=2 font.face='Arial' font.height=-10 background.mode=1)\n";
  };
  auto line = [&](const std::string& name, int x1, int y1, int x2, int y2) {
    return "create line(name=" + name + " x1=" + X(x1) + " y1=" + Y(y1) + " x2=" + X(x2) +
           " y2=" + Y(y2) + " tag='oval_1|rr_1@0' pen.width=1 pen.color=0)\n";
  };
  return std::string(kHeader) +
         "create ellipse(name=oval_1 x=" + X(100) + " y=" + Y(200) +
         " width=520 height=280 brush.hatch=6 brush.color=32768 pen.width=5)\n" +
         caption("oval_1_text", 180, 250, 360, 180, "开始") +
         "create roundrectangle(name=rr_1 x=" + X(1100) + " y=" + Y(200) +
         " width=520 height=240 ellipsewidth=40 ellipseheight=36 brush.hatch=6 "
         "brush.color=16444641 pen.width=5)\n" +
         caption("rr_1_text", 1180, 240, 360, 160, "审批过程") +
         "create rectangle(name=r_1 x=" + X(2000) + " y=" + Y(200) +
         " width=520 height=240 brush.hatch=6 brush.color=8421376 pen.width=5)\n" +
         caption("r_1_text", 2080, 240, 360, 160, "归档") +
         "create bitmap(name=p_1 x=" + X(100) + " y=" + Y(1000) +
         " width=400 height=400 filename='" + image + "')\n" +
         caption("p_1_text", 100, 1150, 400, 100, "图片") +
         "create text(name=text_1 x=" + X(1100) + " y=" + Y(1000) +
         " width=800 height=200 text='说明：多行~r~n文本' border=2 color=16711680 "
         "font.face='宋体' font.height=-10 background.mode=2 background.color=16777215)\n" +
         line("line_1", 620, 340, 1080, 320) + line("line_1h", 1080, 320, 1100, 320) +
         line("line_1i", 1078, 308, 1100, 320) + line("line_1j", 1078, 332, 1100, 320) +
         "row\n";
}

// The same drawing with what only the view shows: the grid lines over the whole canvas and
// the selection handles around the ellipse.
std::string withViewFurniture(const std::string& image) {
  std::string text = everyKind(image);
  std::string furniture;
  int n = 0;
  for (int y = 100; y <= 4000; y += 100)
    furniture += "create line(name=grid_line" + std::to_string(++n) + " x1=19 y1=" +
                 std::to_string(y) + " x2=3500 y2=" + std::to_string(y) + " pen.color=0)\n";
  for (int x = 100; x <= 3500; x += 100)
    furniture += "create line(name=grid_line" + std::to_string(++n) + " x1=" +
                 std::to_string(x) + " y1=18 x2=" + std::to_string(x) + " y2=4000 pen.color=0)\n";
  for (const char* handle : {"resize_lt", "resize_rb"})
    furniture += std::string("create text(name=") + handle +
                 (std::string(handle) == "resize_lt" ? " x=80 y=180" : " x=630 y=490") +
                 " width=12 height=12 text='' color=0 background.mode=2 background.color=0)\n";
  return text.insert(text.rfind("row\n"), furniture);
}

const char kOneObject[] =
    "create rectangle(name=r_1 x=500 y=700 width=400 height=200 brush.hatch=6 "
    "brush.color=16711680 pen.width=5)\nrow\n";

// A 4 x 4 pixel 24-bit BMP file, red.
std::string redBitmap() {
  std::string bmp = "BM";
  auto le32 = [&](std::uint32_t v) { for (int i = 0; i < 4; ++i) bmp += char(v >> (8 * i) & 0xFF); };
  auto le16 = [&](std::uint16_t v) { bmp += char(v & 0xFF); bmp += char(v >> 8); };
  le32(54 + 48); le32(0); le32(54);
  le32(40); le32(4); le32(4); le16(1); le16(24); le32(0); le32(48); le32(2835); le32(2835);
  le32(0); le32(0);
  for (int i = 0; i < 16; ++i) bmp += std::string("\x00\x00\xff", 3);  // blue, green, red
  return bmp;
}

// ---- reading the pictures back ----------------------------------------------------------------

std::string commandOutput(const std::string& command) {
  std::string out;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
    ::pclose(pipe);
  }
  return out;
}

// The page size pdfinfo reports, in points.
QSizeF pdfPageSize(const fs::path& pdf) {
  const QString info = QString::fromStdString(
      commandOutput("pdfinfo " + flowtool_run::quoted(pdf.string()) + " 2>&1"));
  const auto match = QRegularExpression(R"(Page size:\s+([\d.]+) x ([\d.]+) pts)").match(info);
  if (!match.hasMatch()) return {};
  return QSizeF(match.captured(1).toDouble(), match.captured(2).toDouble());
}

std::string pdfText(const fs::path& pdf) {
  return commandOutput("pdftotext " + flowtool_run::quoted(pdf.string()) + " - 2>&1");
}

struct SvgPicture {
  bool valid = false;
  QSize viewBox;
  std::string texts;       // every <text>'s content, one per line
  bool whiteBackground = false;  // a white rectangle under the whole picture
};

SvgPicture readSvg(const fs::path& path) {
  const std::string bytes = readFile(path);
  QXmlStreamReader xml(QByteArray::fromStdString(bytes));
  SvgPicture svg;
  std::vector<QString> fills;  // of the enclosing groups
  while (!xml.atEnd()) {
    xml.readNext();
    if (xml.isStartElement()) {
      const auto attributes = xml.attributes();
      const QString name = xml.name().toString();
      if (name == QLatin1String("svg")) {
        const QStringList box = attributes.value("viewBox").toString().split(' ');
        if (box.size() == 4) svg.viewBox = QSize(box[2].toInt(), box[3].toInt());
      }
      fills.push_back(attributes.hasAttribute("fill") ? attributes.value("fill").toString()
                                                      : (fills.empty() ? QString() : fills.back()));
      if (name == QLatin1String("rect") && fills.back() == QLatin1String("#ffffff") &&
          attributes.value("width").toInt() == svg.viewBox.width() &&
          attributes.value("height").toInt() == svg.viewBox.height())
        svg.whiteBackground = true;
      if (name == QLatin1String("text")) {
        svg.texts += xml.readElementText(QXmlStreamReader::IncludeChildElements).toStdString() + "\n";
        fills.pop_back();  // the text's end element is read with it
      }
    } else if (xml.isEndElement()) {
      if (!fills.empty()) fills.pop_back();
    }
  }
  svg.valid = !xml.hasError() && svg.viewBox.isValid();
  return svg;
}

bool isWhite(QRgb pixel) { return qRed(pixel) > 245 && qGreen(pixel) > 245 && qBlue(pixel) > 245; }

// The smallest rectangle holding every pixel that is clearly not white (nor transparent).
QRect inkBounds(const QImage& image, int threshold = 245) {
  QRect ink;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QRgb p = image.pixel(x, y);
      if (qAlpha(p) < 128) continue;
      if (qRed(p) > threshold && qGreen(p) > threshold && qBlue(p) > threshold) continue;
      ink |= QRect(x, y, 1, 1);
    }
  return ink;
}

// ---- the fixture ------------------------------------------------------------------------------------

class ExportTest : public ::testing::Test {
 protected:
  void SetUp() override { image_ = write("red.bmp", redBitmap()).string(); }

  ToolRun run(const std::vector<std::string>& args) {
    std::vector<std::string> all = {"export"};
    all.insert(all.end(), args.begin(), args.end());
    return flowtool_run::flowtool(all, "QT_QPA_PLATFORM=offscreen ");
  }

  fs::path write(const std::string& name, const std::string& text) {
    const fs::path path = dir_ / name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }

  // Exports `drawing` to `name` with `options`; the test stops when the export fails.
  void exportTo(const fs::path& drawing, const std::string& name,
                const std::vector<std::string>& options = {}) {
    std::vector<std::string> args = options;
    args.push_back(drawing.string());
    args.push_back((dir_ / name).string());
    const ToolRun result = run(args);
    ASSERT_EQ(result.status, 0) << result.err;
    ASSERT_TRUE(fs::exists(dir_ / name));
  }
  QImage image(const std::string& name) { return QImage(QString::fromStdString((dir_ / name).string())); }

  flow::testing::TestFolder dir_owner_{"flowtool_export"};
  fs::path dir_ = dir_owner_.path();
  std::string image_;
};

// ---- every format, a table of drawings ---------------------------------------------------------------

struct DrawingCase {
  const char* what;
  std::function<std::string(const std::string& image)> text;
  QSize content;  // what the objects span, in pixels (0 x 0: nothing drawn)
  std::vector<std::string> captions;
};

std::vector<DrawingCase> drawingCases() {
  return {
      {"every kind of object", [](const std::string& im) { return everyKind(im); }, {605, 300}, kCaptions},
      {"far from the origin", [](const std::string& im) { return everyKind(im, 4000000, 3000000); },
       {605, 300}, kCaptions},
      {"with the grid and the handles", withViewFurniture, {605, 300}, kCaptions},
      {"one object", [](const std::string&) { return std::string(kHeader) + kOneObject; }, {100, 50}, {}},
      {"empty", [](const std::string&) { return std::string(kHeader) + "row\n"; }, {0, 0}, {}},
  };
}

TEST_F(ExportTest, EachFormatShowsTheDrawnObjectsCroppedToThemPlusTheMargin) {
  for (const DrawingCase& c : drawingCases()) {
    SCOPED_TRACE(c.what);
    const fs::path drawing = write("drawing.psr", c.text(image_));
    for (const char* type : {"png", "jpg", "svg", "pdf"}) exportTo(drawing, std::string("out.") + type);
    if (HasFatalFailure()) return;

    const QImage png = image("out.png");
    ASSERT_FALSE(png.isNull());
    const bool empty = c.content.isEmpty();
    if (empty) {
      EXPECT_LE(png.width(), 2 * kMargin);
      EXPECT_LE(png.height(), 2 * kMargin);
      EXPECT_TRUE(inkBounds(png).isEmpty()) << "a blank picture";
    } else {
      // The objects and their pens, plus the margin on every side: never the whole canvas.
      EXPECT_NEAR(png.width(), c.content.width() + 2 * kMargin, 3);
      EXPECT_NEAR(png.height(), c.content.height() + 2 * kMargin, 3);
      const QRect ink = inkBounds(png);
      EXPECT_NEAR(ink.left(), kMargin, 2);
      EXPECT_NEAR(ink.top(), kMargin, 2);
      EXPECT_NEAR(png.width() - 1 - ink.right(), kMargin, 2);
      EXPECT_NEAR(png.height() - 1 - ink.bottom(), kMargin, 2);
    }

    const QImage jpg = image("out.jpg");
    EXPECT_EQ(jpg.size(), png.size());
    EXPECT_TRUE(isWhite(jpg.pixel(0, 0)) && isWhite(jpg.pixel(jpg.width() - 1, jpg.height() - 1)));

    const SvgPicture svg = readSvg(dir_ / "out.svg");
    EXPECT_TRUE(svg.valid);
    EXPECT_EQ(svg.viewBox, png.size());
    EXPECT_TRUE(svg.whiteBackground);

    const QSizeF page = pdfPageSize(dir_ / "out.pdf");
    EXPECT_NEAR(page.width(), png.width() * 0.75, 1.0) << "96 pixels to the inch";
    EXPECT_NEAR(page.height(), png.height() * 0.75, 1.0);
    const std::string pdf = pdfText(dir_ / "out.pdf");
    for (const std::string& caption : c.captions) {
      EXPECT_NE(svg.texts.find(caption), std::string::npos) << caption << " in the SVG";
      EXPECT_NE(pdf.find(caption), std::string::npos) << caption << " in the PDF: " << pdf;
    }
  }
}

TEST_F(ExportTest, WhereTheDrawingLiesAndTheViewsFurnitureChangeNoPixel) {
  const QImage reference = [&] {
    exportTo(write("near.psr", everyKind(image_)), "near.png");
    return image("near.png");
  }();
  if (HasFatalFailure()) return;
  const std::pair<const char*, std::string> others[] = {
      {"far", everyKind(image_, 4000000, 3000000)},
      {"furnished", withViewFurniture(image_)},
  };
  for (const auto& [name, text] : others) {
    SCOPED_TRACE(name);
    exportTo(write(std::string(name) + ".psr", text), std::string(name) + ".png");
    if (HasFatalFailure()) return;
    EXPECT_TRUE(image(std::string(name) + ".png") == reference);
  }
  // The picture block shows its file, the caption over it.
  const QRgb picture = reference.pixel(kMargin + 10, kMargin + 200 + 10);
  EXPECT_GT(qRed(picture), 200);
  EXPECT_LT(qGreen(picture), 60);
}

TEST_F(ExportTest, AnEmptyDrawingGivesABlankPictureAndANote) {
  const fs::path drawing = write("empty.psr", std::string(kHeader) + "row\n");
  const ToolRun result = run({drawing.string(), (dir_ / "empty.png").string()});
  EXPECT_EQ(result.status, 0);
  EXPECT_NE(result.err.find("没有画出任何对象"), std::string::npos) << result.err;
  EXPECT_FALSE(image("empty.png").isNull());
}

TEST_F(ExportTest, AFileWithoutDataRowStillShowsItsDrawing) {
  std::string noRow = everyKind(image_);
  noRow.erase(noRow.rfind("row\n"));
  exportTo(write("norow.psr", noRow), "norow.svg");
  if (HasFatalFailure()) return;
  EXPECT_NE(readSvg(dir_ / "norow.svg").texts.find("开始"), std::string::npos);
}

// ---- pictures ----------------------------------------------------------------------------------------

int redPixels(const QImage& image) {
  int red = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QRgb p = image.pixel(x, y);
      red += qRed(p) > 200 && qGreen(p) < 60 && qBlue(p) < 60;
    }
  return red;
}

TEST_F(ExportTest, PicturesAreFoundBesideTheDrawingAndOnesThatCannotBeShownAreWarnedOf) {
  fs::create_directories(dir_ / "flows" / "work");
  std::ofstream(dir_ / "flows" / "work" / "seal.bmp", std::ios::binary) << redBitmap();
  QImage big(1000, 1000, QImage::Format_RGB32);  // 4 MB: over a limit of 1 MB
  big.fill(QColor(255, 0, 0));
  ASSERT_TRUE(big.save(QString::fromStdString((dir_ / "flows" / "work" / "big.png").string())));
  ASSERT_TRUE(big.save(QString::fromStdString((dir_ / "flows" / "work" / "big.bmp").string())));
  struct Case {
    const char* stored;
    bool shown;
    const char* warning;  // "" for none
  };
  const Case cases[] = {
      {"./work/seal.bmp", true, ""},
      {".\\work\\seal.bmp", true, ""},
      {"./work/big.png", true, ""},  // read at a smaller size
      {"./work/gone.bmp", false, "警告：图片 p_1 的文件 ./work/gone.bmp 找不到"},
      {"./work/big.bmp", false, "警告：图片 p_1 的文件 ./work/big.bmp 太大（1000 × 1000 像素）"},
  };
  const fs::path started = fs::current_path();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    const fs::path drawing = write("flows/flow.psr", everyKind(c.stored));
    // Started elsewhere, as from a file manager; Qt told that an image may take 1 MB.
    fs::current_path("/");
    const ToolRun result = flowtool_run::flowtool(
        {"export", drawing.string(), (dir_ / "out.png").string()},
        "QT_QPA_PLATFORM=offscreen QT_IMAGEIO_MAXALLOC=1 ");
    fs::current_path(started);
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(redPixels(image("out.png")) > 1000, c.shown);
    if (*c.warning) {
      EXPECT_NE(result.err.find(std::string("flowtool export: ") + c.warning), std::string::npos) << result.err;
    } else {
      EXPECT_EQ(result.err.find("警告"), std::string::npos) << result.err;
    }
    EXPECT_EQ(result.err.find("imageio"), std::string::npos) << "Qt's English complaint: " << result.err;
  }
}

// ---- options -----------------------------------------------------------------------------------------

TEST_F(ExportTest, ACaptionLongerThanItsBoxEndsInAnEllipsisInTheSvgAndThePdf) {
  // Two lines of the caption's box show the first dozen characters of the name.
  const std::string name = "部门经理审批并签字确认后提交财务部门复核，复核通过后归档保存";
  const fs::path drawing = write(
      "long.psr", std::string(kHeader) +
                      "create rectangle(name=r_1 x=100 y=200 width=520 height=280 brush.hatch=6 "
                      "brush.color=16777215 pen.width=5)\n"
                      "create text(name=r_1_text x=186 y=246 width=346 height=186 text='" +
                      name + "' alignment=2 font.face='Arial' font.height=-10 background.mode=1)\n"
                      "row\n");
  exportTo(drawing, "long.svg");
  exportTo(drawing, "long.pdf");
  if (HasFatalFailure()) return;
  struct Picture {
    const char* what;
    std::string texts;
  };
  const Picture pictures[] = {{"SVG", readSvg(dir_ / "long.svg").texts},
                              {"PDF", pdfText(dir_ / "long.pdf")}};
  for (const Picture& picture : pictures) {
    SCOPED_TRACE(picture.what);
    EXPECT_NE(picture.texts.find("部门经理"), std::string::npos) << picture.texts;
    EXPECT_NE(picture.texts.find("…"), std::string::npos) << picture.texts;
    EXPECT_EQ(picture.texts.find("归档保存"), std::string::npos) << picture.texts;
  }
}

TEST_F(ExportTest, SizeOptionsScaleOrFitThePictureKeepingItsRatio) {
  const fs::path drawing = write("flow.psr", everyKind(image_));
  exportTo(drawing, "plain.png");
  if (HasFatalFailure()) return;
  const QSize plain = image("plain.png").size();
  const QSizeF inner(plain.width() - 2 * kMargin, plain.height() - 2 * kMargin);
  const double ratio = inner.height() / inner.width();
  struct Case {
    std::vector<std::string> options;
    std::function<void(const QImage&)> check;
  };
  const Case cases[] = {
      {{"--scale", "2"},
       [&](const QImage& out) {
         EXPECT_NEAR(out.width() - 2 * kMargin, 2 * inner.width(), 3);
         EXPECT_NEAR(out.height() - 2 * kMargin, 2 * inner.height(), 3);
       }},
      {{"--scale=0.5"},
       [&](const QImage& out) { EXPECT_NEAR(out.width() - 2 * kMargin, inner.width() / 2, 2); }},
      {{"--width", "1000"},
       [&](const QImage& out) {
         EXPECT_EQ(out.width(), 1000);
         EXPECT_NEAR(out.height() - 2 * kMargin, (1000 - 2 * kMargin) * ratio, 2);
       }},
      {{"--height", "200"},
       [&](const QImage& out) {
         EXPECT_EQ(out.height(), 200);
         EXPECT_NEAR(out.width() - 2 * kMargin, (200 - 2 * kMargin) / ratio, 2);
       }},
      {{"--width", "5000", "--height", "200"},
       [&](const QImage& out) { EXPECT_EQ(out.height(), 200) << "fits inside both"; }},
      {{"--margin", "0"},
       [&](const QImage& out) {
         EXPECT_NEAR(out.width(), inner.width(), 1);
         const QRect ink = inkBounds(out);
         EXPECT_LE(ink.left(), 1);
         EXPECT_GE(ink.right(), out.width() - 2);
       }},
      {{"--margin", "50"},
       [&](const QImage& out) {
         EXPECT_NEAR(out.width(), inner.width() + 100, 1);
         EXPECT_NEAR(inkBounds(out).left(), 50, 2);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.options.front());
    exportTo(drawing, "sized.png", c.options);
    if (HasFatalFailure()) return;
    const QImage out = image("sized.png");
    ASSERT_FALSE(out.isNull());
    c.check(out);
  }
}

TEST_F(ExportTest, DpiIsRecordedInRasterPicturesAndSizesThePdfPage) {
  const fs::path drawing = write("flow.psr", everyKind(image_));
  for (const char* type : {"png", "jpg", "pdf"})
    exportTo(drawing, std::string("dpi.") + type, {"--dpi", "300"});
  exportTo(drawing, "plain.png");
  if (HasFatalFailure()) return;
  const int perMetre = qRound(300 / 0.0254);
  for (const char* name : {"dpi.png", "dpi.jpg"}) {
    const QImage out = image(name);
    EXPECT_NEAR(out.dotsPerMeterX(), perMetre, 2) << name;
    EXPECT_NEAR(out.dotsPerMeterY(), perMetre, 2) << name;
    EXPECT_EQ(out.size(), image("plain.png").size()) << "the pixels stay the same";
  }
  EXPECT_NEAR(pdfPageSize(dir_ / "dpi.pdf").width(), image("plain.png").width() * 72.0 / 300, 1.0);
}

TEST_F(ExportTest, TransparentBackgroundLeavesTheMarginClear) {
  const fs::path drawing = write("flow.psr", everyKind(image_));
  exportTo(drawing, "clear.png", {"--background", "transparent"});
  exportTo(drawing, "clear.svg", {"--background", "transparent"});
  if (HasFatalFailure()) return;
  const QImage png = image("clear.png");
  ASSERT_TRUE(png.hasAlphaChannel());
  EXPECT_EQ(qAlpha(png.pixel(0, 0)), 0);
  EXPECT_EQ(qAlpha(png.pixel(png.width() / 2, png.height() - 1)), 0);
  // The solid ellipse is opaque, in its own colour.
  const QRgb ellipse = png.pixel(kMargin + 15, kMargin + 35);
  EXPECT_EQ(qAlpha(ellipse), 255);
  EXPECT_GT(qGreen(ellipse), 100);
  EXPECT_LT(qRed(ellipse), 20);
  const SvgPicture svg = readSvg(dir_ / "clear.svg");
  EXPECT_TRUE(svg.valid);
  EXPECT_FALSE(svg.whiteBackground);
}

TEST_F(ExportTest, PdfOnASheetFitsTheDrawingWithMargins) {
  // Wide enough that it must be shrunk onto an A4 sheet standing up.
  const fs::path drawing = write("flow.psr", everyKind(image_));
  struct Case {
    std::vector<std::string> options;
    QSizeF points;
  };
  const Case cases[] = {
      {{"--page", "A4"}, {595.3, 841.9}},
      {{"--page", "a3", "--landscape"}, {1190.6, 841.9}},
      {{"--page", "A4", "--scale", "8"}, {595.3, 841.9}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.options[1]);
    exportTo(drawing, "sheet.pdf", c.options);
    if (HasFatalFailure()) return;
    const QSizeF page = pdfPageSize(dir_ / "sheet.pdf");
    EXPECT_NEAR(page.width(), c.points.width(), 1.5);
    EXPECT_NEAR(page.height(), c.points.height(), 1.5);
    const std::string text = pdfText(dir_ / "sheet.pdf");
    for (const std::string& caption : kCaptions) EXPECT_NE(text.find(caption), std::string::npos) << caption;
    // The shrunk drawing stays inside the sheet's margins: rendered, its ink keeps clear of
    // the edges.
    commandOutput("pdftoppm -r 36 -png -singlefile " + flowtool_run::quoted((dir_ / "sheet.pdf").string()) +
                  " " + flowtool_run::quoted((dir_ / "sheet").string()));
    const QImage rendered = image("sheet.png");
    ASSERT_FALSE(rendered.isNull());
    const QRect ink = inkBounds(rendered, 200);
    const int tenMillimetres = qRound(36 / 2.54);
    EXPECT_GE(ink.left(), tenMillimetres - 2);
    EXPECT_LE(ink.right(), rendered.width() - tenMillimetres + 2);
    EXPECT_GE(ink.top(), tenMillimetres - 2);
  }
}

TEST_F(ExportTest, DashWritesThePictureToStandardOutput) {
  const fs::path drawing = write("flow.psr", everyKind(image_));
  exportTo(drawing, "file.png");
  if (HasFatalFailure()) return;
  for (const char* type : {"png", "svg"}) {
    SCOPED_TRACE(type);
    const ToolRun result = run({"--format", type, drawing.string(), "-"});
    ASSERT_EQ(result.status, 0) << result.err;
    if (std::string(type) == "png") {
      const QImage piped = QImage::fromData(QByteArray::fromStdString(result.out), "PNG");
      EXPECT_TRUE(piped == image("file.png"));
    } else {
      EXPECT_NE(result.out.find("<svg"), std::string::npos);
    }
  }
  // --format also names the type of a file whose name does not.
  exportTo(drawing, "picture.dat", {"--format", "JPEG"});
  EXPECT_EQ(QImage(QString::fromStdString((dir_ / "picture.dat").string()), "JPG").size(),
            image("file.png").size());
}

// ---- failures ----------------------------------------------------------------------------------------

TEST_F(ExportTest, FailuresExitWithStatusOneSayWhyAndLeaveNoFile) {
  const fs::path good = write("flow.psr", everyKind(image_));
  // Half a million pixels across: beyond any raster picture.
  const fs::path wide = write("wide.psr", std::string(kHeader) +
                                              "create rectangle(name=r_1 x=0 y=0 width=100 height=100)\n"
                                              "create rectangle(name=r_2 x=2000000 y=0 width=100 height=100)\nrow\n");
  struct Case {
    const char* what;
    std::vector<std::string> args;
    fs::path output;
    std::vector<std::string> mentioned;  // parts of the message on stderr
  };
  const Case cases[] = {
      {"missing file", {(dir_ / "missing.psr").string()}, dir_ / "out.png", {"missing.psr"}},
      {"a layout's name is taken as a file name", {"d_flow_design_draw"}, dir_ / "out.png",
       {"d_flow_design_draw"}},
      {"an empty name is no file", {""}, dir_ / "out.png", {"无法打开"}},
      {"not a drawing file", {write("bad.psr", "hello\n").string()}, dir_ / "out.png",
       {"bad.psr", "不是流程图文件"}},
      {"unknown picture type", {good.string()}, dir_ / "out.bmpx", {".bmpx", "png"}},
      {"unknown --format", {"--format", "tiff", good.string()}, dir_ / "out.png", {"tiff"}},
      {"output folder missing", {good.string()}, dir_ / "no" / "such" / "out.png", {"不存在"}},
      {"PNG too large", {wide.string()}, dir_ / "wide.png", {"超过", "--scale", "SVG"}},
      {"JPEG too large", {wide.string()}, dir_ / "wide.jpg", {"5 亿像素"}},
      {"no room inside the margins", {"--width", "30", good.string()}, dir_ / "narrow.png",
       {"没有留下"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> args = c.args;
    args.push_back(c.output.string());
    const ToolRun result = run(args);
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("flowtool export:"), std::string::npos) << result.err;
    for (const std::string& part : c.mentioned)
      EXPECT_NE(result.err.find(part), std::string::npos) << part << " in: " << result.err;
    EXPECT_FALSE(fs::exists(c.output));
  }
}

TEST_F(ExportTest, APictureIsSavedAsADrawingIs) {
  const fs::path drawing = write("flow.psr", everyKind(image_));
  for (const char* type : {"png", "svg"}) {
    SCOPED_TRACE(type);
    // Through a link to the file it points to, which keeps its permissions.
    const fs::path target = write(std::string("target.") + type, "old");
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    const fs::path link = dir_ / (std::string("link.") + type);
    fs::create_symlink(target.filename(), link);
    ASSERT_EQ(run({drawing.string(), link.string()}).status, 0);
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_NE(flowtool_run::readFile(target.string()), "old");
    EXPECT_EQ(fs::status(target).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

    // A file the user may not write is refused and left as it was.
    const fs::path locked = write(std::string("locked.") + type, "old");
    fs::permissions(locked, fs::perms::owner_read | fs::perms::group_read);
    const ToolRun refused = run({drawing.string(), locked.string()});
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find("文件是只读的"), std::string::npos) << refused.err;
    EXPECT_EQ(flowtool_run::readFile(locked.string()), "old");
    EXPECT_EQ(fs::status(locked).permissions(), fs::perms::owner_read | fs::perms::group_read);
  }
}

TEST_F(ExportTest, APipeOrADeviceIsNeverReplacedByTheExport) {
  const fs::path drawing = write("flow.psr", everyKind(image_));
  const fs::path pipe = dir_ / "pipe";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0666), 0);
  const fs::path device = dir_ / "device";
  const bool withDevice = ::mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 7)) == 0;  // /dev/full
  for (const char* type : {"png", "svg", "pdf", "jpg", "bpmn"}) {
    for (const fs::path& node : {pipe, device}) {
      if (node == device && !withDevice) continue;
      SCOPED_TRACE(std::string(type) + " onto " + node.filename().string());
      const ToolRun refused = run({"--format", type, drawing.string(), node.string()});
      EXPECT_EQ(refused.status, 1);
      EXPECT_NE(refused.err.find("flowtool export: 不是普通文件：" + node.string()), std::string::npos)
          << refused.err;
      const fs::file_type kept = node == pipe ? fs::file_type::fifo : fs::file_type::character;
      EXPECT_EQ(fs::symlink_status(node).type(), kept);
    }
  }
  // Read as a drawing, a pipe says what it is.
  const ToolRun opened = run({pipe.string(), (dir_ / "out.png").string()});
  EXPECT_EQ(opened.status, 1);
  EXPECT_NE(opened.err.find("不是普通文件"), std::string::npos) << opened.err;
  EXPECT_EQ(opened.err.find("文件不存在"), std::string::npos) << opened.err;
}

TEST_F(ExportTest, TooLargeForPixelsSuggestsAScaleThatFitsAndVectorsHaveNoLimit) {
  const fs::path wide = write("wide.psr", std::string(kHeader) +
                                              "create rectangle(name=r_1 x=0 y=0 width=100 height=100)\n"
                                              "create text(name=text_1 x=2000000 y=0 width=400 height=100 text='终点')\nrow\n");
  const ToolRun tooLarge = run({wide.string(), (dir_ / "wide.png").string()});
  ASSERT_EQ(tooLarge.status, 1);
  const auto match = QRegularExpression(R"(--scale ([\d.]+))").match(QString::fromStdString(tooLarge.err));
  ASSERT_TRUE(match.hasMatch()) << tooLarge.err;
  exportTo(wide, "wide.png", {"--scale", match.captured(1).toStdString()});
  if (HasFatalFailure()) return;
  EXPECT_LE(image("wide.png").width(), 32767);
  EXPECT_GT(image("wide.png").width(), 32767 / 2) << "the suggestion is not needlessly small";

  exportTo(wide, "wide.svg");
  exportTo(wide, "wide.pdf");
  if (HasFatalFailure()) return;
  EXPECT_GT(readSvg(dir_ / "wide.svg").viewBox.width(), 500000);
  EXPECT_NE(pdfText(dir_ / "wide.pdf").find("终点"), std::string::npos);
}

TEST_F(ExportTest, WrongArgumentsExitWithStatusTwoAndShowTheUsage) {
  const std::string good = write("flow.psr", everyKind(image_)).string();
  const std::string png = (dir_ / "out.png").string();
  const std::vector<std::vector<std::string>> cases = {
      {},
      {good},
      {good, png, "extra"},
      {"--bogus", good, png},
      {good, png, "--scale"},
      {"--scale", "0", good, png},
      {"--scale", "-1", good, png},
      {"--scale", "abc", good, png},
      {"--width", "0", good, png},
      {"--width", "12px", good, png},
      {"--margin", "-3", good, png},
      {"--dpi", "0", good, png},
      {"--background", "purple", good, png},
      {"--page", "letter", good, (dir_ / "out.pdf").string()},
      {"--page", "A4", good, png},
      {"--landscape", good, (dir_ / "out.pdf").string()},
      {"--scale", "2", "--width", "100", good, png},
      {"--background", "transparent", good, (dir_ / "out.jpg").string()},
      {good, "-"},
  };
  for (const auto& args : cases) {
    std::string joined;
    for (const auto& a : args) joined += a + " ";
    SCOPED_TRACE(joined);
    const ToolRun result = run(args);
    EXPECT_EQ(result.status, 2);
    EXPECT_NE(result.err.find("\n用法：flowtool export"), std::string::npos) << result.err;
    EXPECT_FALSE(fs::exists(png));
  }
  const ToolRun help = run({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("--background"), std::string::npos);
}

}  // namespace

#else  // flowtool without the Qt user interface

TEST(ExportTest, NeedsTheUserInterface) {
  GTEST_SKIP() << "flowtool was built without the Qt user interface, so it cannot export";
}

#endif
