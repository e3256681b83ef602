// The painter: what each kind of object looks like, the colour table, and which objects of a
// canvas are painted.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QSet>
#include <QTemporaryDir>

#include "engine/object.h"
#include "tests/ui/canvas_test_support.h"
#include "render/canvas_painter.h"
#include "render/colors.h"
#include "render/picture_reading.h"
#include "tests/ui/loose_object.h"
#include "tests/support/stop_test.h"

namespace flow::ui {
namespace {

using engine::Object;
using engine::ObjectType;
using testing::LooseObject;

constexpr QRgb kWhite = 0xFFFFFFFF;

class PainterTest : public ::testing::Test {
 protected:
  void SetUp() override { testing::ensureApplication(); }

  // Paints one object on a white 100 x 100 pixel image (400 x 400 units).
  QImage paintAlone(const Object& object) {
    QImage image(100, 100, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    CanvasPainter::beginUnits(painter);
    painter_.paintObject(painter, object);
    return image;
  }

  static LooseObject shape(ObjectType type) {
    LooseObject object(type);
    object.setName("shape");
    object.x = 40, object.y = 40, object.width = 320, object.height = 320;
    object.look().pen_style = 0, object.look().pen_width = 5, object.look().pen_color = 0;
    object.look().brush_hatch = 6, object.look().brush_color = 255;
    return object;
  }

  // Pixels in `area` (pixels) that differ from white.
  static int inkIn(const QImage& image, const QRect& area) {
    int ink = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
      for (int x = area.left(); x <= area.right(); ++x)
        if (image.pixel(x, y) != kWhite) ++ink;
    return ink;
  }

  CanvasPainter painter_;
};

// ---- Colours ----------------------------------------------------------------------------------

TEST(ColorTableTest, OrdinaryNumbersAreBlueGreenRedAndSpecialCodesComeFromTheTable) {
  struct Case {
    std::int64_t code;
    QColor expected;
  };
  const Case cases[] = {
      {255, QColor(255, 0, 0)},
      {65280, QColor(0, 255, 0)},
      {16711680, QColor(0, 0, 255)},
      {32768, QColor(0, 128, 0)},
      {16777215, QColor(255, 255, 255)},
      {80269524, QColor(212, 208, 200)},      // button face
      {1073741824, QColor(255, 255, 255)},    // window background
      {33554432, QColor(0, 0, 0)},            // window text
      {0x05123456, QColor(0x56, 0x34, 0x12)},  // unknown special code: its low 24 bits
  };
  for (const Case& c : cases) {
    EXPECT_EQ(resolveColor(c.code), c.expected) << c.code;
    EXPECT_FALSE(isTransparentColor(c.code)) << c.code;
  }
  EXPECT_TRUE(isTransparentColor(engine::kTransparent));
  EXPECT_EQ(resolveColor(engine::kTransparent).alpha(), 0);
}

TEST(ColorTableTest, RectangleFillKeepsBlackCaptionsLegible) {
  // The designer fills rectangles with 134217729 and writes black captions on them.
  EXPECT_GT(resolveColor(134217729).lightness(), 180);
}

// ---- Shapes --------------------------------------------------------------------------------------

TEST_F(PainterTest, FilledShapesShowTheirBrushColourInsideAndTheirPenAtTheEdge) {
  for (ObjectType type : {ObjectType::Ellipse, ObjectType::RoundRectangle, ObjectType::Rectangle}) {
    LooseObject object = shape(type);
    object.look().ellipse_width = 160, object.look().ellipse_height = 160;  // corners of 20 pixels' radius
    const QImage image = paintAlone(object);
    EXPECT_EQ(image.pixelColor(50, 50), QColor(255, 0, 0)) << engine::TypeName(type);
    EXPECT_EQ(image.pixel(5, 5), kWhite) << engine::TypeName(type);
    // Just inside the box's corner only the rectangle is filled.
    const bool square = type == ObjectType::Rectangle;
    EXPECT_EQ(image.pixelColor(13, 13) == QColor(255, 0, 0), square) << engine::TypeName(type);
    // The pen is drawn along the box edge: the middle of the left edge is dark.
    EXPECT_LT(image.pixelColor(10, 50).lightness(), 100) << engine::TypeName(type);
  }
}

TEST_F(PainterTest, FillFollowsHatchAndColour) {
  struct Case {
    const char* what;
    int hatch;
    std::int64_t brush;
    QColor centre;
  };
  const Case cases[] = {
      {"solid", 6, 16711680, QColor(0, 0, 255)},
      {"no brush", 7, 255, QColor(255, 255, 255)},
      {"transparent colour", 6, engine::kTransparent, QColor(255, 255, 255)},
      {"special code", 6, 134217729, resolveColor(134217729)},
  };
  for (const Case& c : cases) {
    LooseObject object = shape(ObjectType::Ellipse);
    object.look().brush_hatch = c.hatch;
    object.look().brush_color = c.brush;
    EXPECT_EQ(paintAlone(object).pixelColor(50, 50), c.centre) << c.what;
  }
}

TEST_F(PainterTest, HatchedBrushLeavesGapsAndAnOpaqueBackgroundFillsThem) {
  LooseObject object = shape(ObjectType::Rectangle);
  object.look().brush_hatch = 4;  // cross hatch
  object.look().brush_color = 0;
  const QRect inside(30, 30, 40, 40);
  const QImage transparent = paintAlone(object);
  const int ink = inkIn(transparent, inside);
  EXPECT_GT(ink, 0);
  EXPECT_LT(ink, inside.width() * inside.height() / 2) << "a hatch is lines, not a fill";

  object.look().background_mode = 2;
  object.look().background_color = 65280;
  const QImage opaque = paintAlone(object);
  EXPECT_EQ(inkIn(opaque, inside), inside.width() * inside.height());
}

TEST_F(PainterTest, PenStyleNoneDrawsNoOutline) {
  LooseObject object = shape(ObjectType::Rectangle);
  object.look().brush_hatch = 7;
  object.look().pen_style = 5;
  EXPECT_EQ(inkIn(paintAlone(object), QRect(0, 0, 100, 100)), 0);
}

// ---- Lines -----------------------------------------------------------------------------------------

TEST_F(PainterTest, LinesDrawAlongTheirEndPointsUnlessTheirPenIsNone) {
  LooseObject line(ObjectType::Line);
  line.x1 = 40, line.y1 = 200, line.x2 = 360, line.y2 = 200;  // pixels 10..90 on row 50
  line.look().pen_width = 1;
  line.look().pen_color = 255;
  const QImage solid = paintAlone(line);
  EXPECT_EQ(solid.pixelColor(50, 50), QColor(255, 0, 0));
  // A one-unit line is one crisp pixel row, not two half-covered ones.
  int inkedRows = 0;
  for (int y = 0; y < 100; ++y) inkedRows += inkIn(solid, QRect(20, y, 60, 1)) > 0 ? 1 : 0;
  EXPECT_EQ(inkedRows, 1);

  line.look().pen_style = 2;  // dotted: gaps along the line
  const int dotted = inkIn(paintAlone(line), QRect(10, 48, 80, 5));
  EXPECT_GT(dotted, 0);
  EXPECT_LT(dotted, inkIn(solid, QRect(10, 48, 80, 5)));

  line.look().pen_style = 5;
  EXPECT_EQ(inkIn(paintAlone(line), QRect(0, 0, 100, 100)), 0);
}

TEST_F(PainterTest, GridLinesAreLightGreyAndDottedWhateverTheirPen) {
  // A grid line as the grid creates it: a black solid pen of width 1, like a connector's.
  LooseObject grid(ObjectType::Line);
  grid.setName("grid_line3");
  grid.x1 = 0, grid.y1 = 200, grid.x2 = 400, grid.y2 = 200;  // pixel row 50
  grid.look().pen_width = 1;
  grid.look().pen_color = 0;
  const QImage alone = paintAlone(grid);
  int grey = 0, other = 0;
  for (int x = 0; x < 100; ++x) {
    const QRgb pixel = alone.pixel(x, 50);
    if (pixel == kWhite) continue;
    (QColor(pixel) == QColor(0xC0, 0xC0, 0xC0) ? grey : other) += 1;
  }
  EXPECT_GT(grey, 20) << "the grid line shows";
  EXPECT_LT(grey, 90) << "with gaps";
  EXPECT_EQ(other, 0) << "and only in light grey";
}

// ---- Text ------------------------------------------------------------------------------------------

LooseObject textObject(const std::string& text) {
  LooseObject object(ObjectType::Text);
  object.setName("text_1");
  object.setText(text);
  object.x = 20, object.y = 20, object.width = 360, object.height = 200;
  object.look().alignment = 2;
  object.look().background_mode = 2;
  object.look().background_color = engine::kTransparent;
  return object;
}

TEST_F(PainterTest, TextRendersGlyphsInItsColourInsideItsBox) {
  for (const std::string text : {"none", "流程设计器"}) {
    LooseObject object = textObject(text);
    object.look().color = 16711680;  // blue
    const QImage image = paintAlone(object);
    const QRect box(5, 5, 90, 50);
    EXPECT_GT(inkIn(image, box), 10) << text;
    EXPECT_EQ(inkIn(image, QRect(0, 60, 100, 40)), 0) << text << ": nothing below the box";
    bool blue = false;
    for (int y = box.top(); y <= box.bottom() && !blue; ++y)
      for (int x = box.left(); x <= box.right() && !blue; ++x) {
        const QColor c = image.pixelColor(x, y);
        blue = c.blue() > 200 && c.red() < 100 && c.green() < 100;
      }
    EXPECT_TRUE(blue) << text;
  }
}

TEST_F(PainterTest, TextBackgroundIsOpaqueOnlyWithAColour) {
  LooseObject object = textObject("");
  object.look().background_color = 65280;
  EXPECT_EQ(paintAlone(object).pixelColor(50, 30), QColor(0, 255, 0));
  object.look().background_color = engine::kTransparent;
  EXPECT_EQ(paintAlone(object).pixel(50, 30), kWhite);
  object.look().background_color = 65280;
  object.look().background_mode = 1;  // transparent mode
  EXPECT_EQ(paintAlone(object).pixel(50, 30), kWhite);
}

TEST_F(PainterTest, LargerFontsAndLineBreaksTakeMoreRoom) {
  auto inkRows = [&](const Object& object) {
    const QImage image = paintAlone(object);
    int rows = 0;
    for (int y = 0; y < 100; ++y)
      if (inkIn(image, QRect(0, y, 100, 1)) > 0) ++rows;
    return rows;
  };
  LooseObject small = textObject("Ag");
  small.height = 360;
  LooseObject large = small;
  large.look().font_height = -20;
  EXPECT_GT(inkRows(large), inkRows(small) * 3 / 2);
  LooseObject units = small;
  units.look().font_height = 80;  // positive: window units, 20 pixels
  EXPECT_GT(inkRows(units), inkRows(small));
  LooseObject twoLines = small;
  twoLines.setText("Ag\r\nAg");
  EXPECT_GT(inkRows(twoLines), inkRows(small) * 3 / 2);
}

TEST_F(PainterTest, BorderCodesDrawBoxShadowOrUnderline) {
  auto edges = [&](int border) {
    LooseObject object = textObject("");
    object.look().border = border;
    const QImage image = paintAlone(object);
    struct {
      int top, bottom, shadow;
    } ink{inkIn(image, QRect(10, 4, 80, 2)), inkIn(image, QRect(10, 54, 80, 2)),
          inkIn(image, QRect(10, 56, 80, 1))};
    return ink;
  };
  EXPECT_EQ(edges(0).top + edges(0).bottom, 0);
  EXPECT_GT(edges(2).top, 0);
  EXPECT_GT(edges(2).bottom, 0);
  EXPECT_EQ(edges(4).top, 0);
  EXPECT_GT(edges(4).bottom, 0);
  EXPECT_GT(edges(1).shadow, 0);
  EXPECT_EQ(edges(2).shadow, 0);
}

// ---- Bitmaps ---------------------------------------------------------------------------------------

TEST_F(PainterTest, BitmapShowsItsImageFileOrAPlaceholderNamingIt) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QImage blue(8, 8, QImage::Format_RGB32);
  blue.fill(QColor(0, 0, 255));
  // Qt reads GIF but does not write it: a one-pixel blue GIF, byte by byte.
  const char gif[] = "GIF89a\x01\x00\x01\x00\x80\x00\x00\x00\x00\xff\x00\x00\x00"
                     ",\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00;";
  {
    QFile file(dir.filePath("block.gif"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(gif, sizeof gif - 1);
  }
  for (const char* suffix : {"bmp", "jpg", "gif"}) {
    const QString path = dir.filePath(QStringLiteral("block.") + suffix);
    if (QString(suffix) != "gif") {
      ASSERT_TRUE(blue.save(path, suffix)) << suffix;
    }
    LooseObject picture(ObjectType::Bitmap);
    picture.setFilename(path.toStdString());
    picture.x = 40, picture.y = 40, picture.width = 320, picture.height = 320;
    const QColor centre = paintAlone(picture).pixelColor(50, 50);
    EXPECT_GT(centre.blue(), 200) << suffix;
    EXPECT_LT(centre.red(), 60) << suffix;
  }

  LooseObject missing(ObjectType::Bitmap);
  missing.setFilename(dir.filePath("missing.bmp").toStdString());
  missing.x = 40, missing.y = 40, missing.width = 320, missing.height = 320;
  const QImage placeholder = paintAlone(missing);
  EXPECT_GT(inkIn(placeholder, QRect(10, 10, 80, 80)), 0);
  EXPECT_TRUE(painter_.image(missing.filename).isNull());

  // Only regular files are read: a pipe named by a drawing would block a reader forever.
  const QString pipe = dir.filePath("pipe.bmp");
  ASSERT_EQ(::mkfifo(pipe.toLocal8Bit().constData(), 0600), 0);
  EXPECT_TRUE(painter_.image(pipe.toStdString()).isNull());
  EXPECT_TRUE(painter_.image(dir.path().toStdString()).isNull()) << "a directory";
}

TEST_F(PainterTest, BitmapPathsAreFoundBesideTheDrawingFirstThenInTheCurrentDirectory) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // The drawing's folder holds a red picture, the folder the program was started in a blue
  // one of the same name, and one of its own.
  QImage red(4, 4, QImage::Format_RGB32), blue(4, 4, QImage::Format_RGB32);
  red.fill(QColor(255, 0, 0));
  blue.fill(QColor(0, 0, 255));
  for (const char* folder : {"flows/img", "started/img"}) ASSERT_TRUE(QDir(dir.path()).mkpath(folder));
  ASSERT_TRUE(red.save(dir.filePath("flows/img/a.bmp")));
  ASSERT_TRUE(blue.save(dir.filePath("started/img/a.bmp")));
  ASSERT_TRUE(blue.save(dir.filePath("started/img/b.bmp")));
  const std::string drawing = dir.filePath("flows/流程.PSR").toStdString();
  struct Case {
    const char* stored;
    std::string drawingFile;
    QRgb shown;  // 0: nothing read
  };
  const Case cases[] = {
      {"./img/a.bmp", drawing, qRgb(255, 0, 0)},
      {".\\img\\a.bmp", drawing, qRgb(255, 0, 0)},  // written with backslashes
      {"./img/b.bmp", drawing, qRgb(0, 0, 255)},    // only where the program was started
      {"./img/a.bmp", "", qRgb(0, 0, 255)},         // a drawing never saved
      {"./img/c.bmp", drawing, 0},
  };
  testing::InFolder started(dir.filePath("started"));
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.stored) + " in " + c.drawingFile);
    CanvasPainter painter;
    painter.setDrawingFile(c.drawingFile);
    const QImage& image = painter.image(c.stored);
    if (c.shown == 0) {
      EXPECT_TRUE(image.isNull());
    } else {
      ASSERT_FALSE(image.isNull());
      EXPECT_EQ(image.pixel(1, 1), c.shown);
    }
  }
  // Another drawing file: what was read for the first is not kept.
  painter_.setDrawingFile(drawing);
  EXPECT_EQ(painter_.image("./img/a.bmp").pixel(1, 1), qRgb(255, 0, 0));
  painter_.setDrawingFile("");
  EXPECT_EQ(painter_.image("./img/a.bmp").pixel(1, 1), qRgb(0, 0, 255));
}

// The image allocation limit, lowered for a test so that small files stand for huge ones.
class ImageLimit {
 public:
  explicit ImageLimit(int megabytes) : before_(QImageReader::allocationLimit()) {
    QImageReader::setAllocationLimit(megabytes);
  }
  ~ImageLimit() { QImageReader::setAllocationLimit(before_); }

 private:
  int before_;
};

// What Qt writes to its log while it lives.
class QtMessages {
 public:
  QtMessages() { before_ = qInstallMessageHandler(&QtMessages::note); }
  ~QtMessages() { qInstallMessageHandler(before_); }
  static QStringList& seen() {
    static QStringList messages;
    return messages;
  }

 private:
  static void note(QtMsgType, const QMessageLogContext&, const QString& text) { seen() << text; }
  QtMessageHandler before_;
};

TEST_F(PainterTest, APictureOverTheImageLimitIsShownSmallerOrAsABoxThatSaysSo) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QImage green(1600, 1200, QImage::Format_RGB32);  // 7.3 MB at four bytes a pixel
  green.fill(QColor(0, 160, 0));
  for (const char* type : {"png", "jpg", "bmp"})
    ASSERT_TRUE(green.save(dir.filePath(QStringLiteral("big.") + type), type)) << type;
  const ImageLimit limit(2);
  QtMessages::seen().clear();
  const QtMessages log;
  for (const char* type : {"png", "jpg"}) {
    SCOPED_TRACE(type);
    LooseObject picture(ObjectType::Bitmap);
    picture.setFilename(dir.filePath(QStringLiteral("big.") + type).toStdString());
    picture.x = 40, picture.y = 40, picture.width = 320, picture.height = 240;
    const PictureFile read = readPicture(picture.filename, "");
    ASSERT_EQ(read.problem, PictureFile::Problem::None);
    EXPECT_EQ(read.size, QSize(1600, 1200));
    EXPECT_LT(read.image.sizeInBytes(), 2 * 1024 * 1024);
    EXPECT_NEAR(double(read.image.width()) / read.image.height(), 4.0 / 3.0, 0.01);
    const QColor centre = paintAlone(picture).pixelColor(40, 35);
    EXPECT_GT(centre.green(), 120);
    EXPECT_LT(centre.red(), 60);
  }
  // A type that cannot be read scaled is left out, and the box says why.
  LooseObject bmp(ObjectType::Bitmap);
  bmp.setFilename(dir.filePath("big.bmp").toStdString());
  bmp.x = 40, bmp.y = 40, bmp.width = 320, bmp.height = 240;
  const PictureFile read = readPicture(bmp.filename, "");
  EXPECT_EQ(read.problem, PictureFile::Problem::TooLarge);
  EXPECT_TRUE(read.image.isNull());
  const QImage box = paintAlone(bmp);
  EXPECT_GT(inkIn(box, QRect(10, 10, 80, 60)), 0);
  EXPECT_EQ(box.pixelColor(40, 35).green(), box.pixelColor(40, 35).red()) << "grey, not the picture";

  engine::Canvas canvas;
  ASSERT_EQ(canvas.SetDataObject("d_flow_design_draw"), "");
  canvas.InsertRow(0);
  ASSERT_EQ(canvas.Modify("create bitmap(band=detail name=p_1 filename='" + bmp.filename + "')"), "");
  ASSERT_EQ(canvas.Modify("create bitmap(band=detail name=p_2 filename='./nowhere.png')"), "");
  const std::vector<std::string> warnings = pictureWarnings(canvas, "");
  ASSERT_EQ(warnings.size(), 2u);
  EXPECT_NE(warnings[0].find("p_1"), std::string::npos);
  EXPECT_NE(warnings[0].find("1600 × 1200"), std::string::npos) << warnings[0];
  EXPECT_NE(warnings[1].find("./nowhere.png"), std::string::npos) << warnings[1];
  for (const QString& message : QtMessages::seen())
    EXPECT_FALSE(message.contains(QStringLiteral("imageio"))) << message.toStdString();
}

// ---- Canvas painting ----------------------------------------------------------------------------------

class CanvasPaintingTest : public PainterTest {
 protected:
  void SetUp() override {
    PainterTest::SetUp();
    canvas_ = testing::drawingCanvas();
  }
  // A refused command stops the test.
  void create(const std::string& command) {
    flow::testing::require_accepted(canvas_->Modify(command), command);
  }
  std::unique_ptr<engine::Canvas> canvas_;
};

TEST_F(CanvasPaintingTest, ObjectsArePaintedBackToFrontAndHiddenOnesNotAtAll) {
  create("create rectangle(band=detail x='40' y='40' width='200' height='200' name=back "
         "brush.hatch='6' brush.color='255' pen.style='5')");
  create("create rectangle(band=detail x='120' y='120' width='200' height='200' name=front "
         "brush.hatch='6' brush.color='16711680' pen.style='5')");
  create("create ellipse(band=detail x='400' y='40' width='200' height='200' name=hidden "
         "visible='0' brush.hatch='6' brush.color='65280' pen.style='5')");
  QImage image = testing::renderCanvas(*canvas_);
  EXPECT_EQ(image.pixelColor(45, 45), QColor(0, 0, 255)) << "overlap shows the front object";
  EXPECT_EQ(image.pixelColor(15, 15), QColor(255, 0, 0));
  EXPECT_NE(image.pixelColor(125, 35), QColor(0, 255, 0)) << "invisible objects are not drawn";

  ASSERT_EQ(canvas_->SetPosition("back", "", true), 1);
  image = testing::renderCanvas(*canvas_);
  EXPECT_EQ(image.pixelColor(45, 45), QColor(255, 0, 0));
}

TEST_F(CanvasPaintingTest, DetailBandNeedsADataRow) {
  engine::Canvas bare;
  bare.SetDataObject("d_flow_design_draw");
  ASSERT_EQ(bare.Modify("create rectangle(band=detail x='40' y='40' width='200' height='200' "
                        "name=r brush.hatch='6' brush.color='255')"),
            "");
  ASSERT_FALSE(bare.BandShown("detail"));
  EXPECT_NE(testing::renderCanvas(bare).pixelColor(35, 35), QColor(255, 0, 0));
  ASSERT_GT(bare.InsertRow(0), 0);
  EXPECT_EQ(testing::renderCanvas(bare).pixelColor(35, 35), QColor(255, 0, 0));
}

TEST_F(CanvasPaintingTest, OnlyObjectsMeetingTheExposedAreaArePainted) {
  // Far from the layout's own objects: a row of boxes and a long horizontal line below them.
  for (int i = 0; i < 10; ++i)
    create("create rectangle(band=detail x='" + std::to_string(20000 + 1000 * i) +
           "' y='20100' width='100' height='100' name=r" + std::to_string(i) + ")");
  create("create line(band=detail x1='20000' y1='25000' x2='30000' y2='25000' name=l1)");
  QImage image(10, 10, QImage::Format_ARGB32);
  QPainter painter(&image);
  CanvasPainter objects;
  EXPECT_EQ(objects.paint(painter, *canvas_, QRectF(22900, 20050, 300, 300)), 1)
      << "the area around the third box";
  EXPECT_EQ(objects.paint(painter, *canvas_, QRectF(24000, 24900, 100, 200)), 1)
      << "a strip that the line alone crosses";
  EXPECT_EQ(objects.paint(painter, *canvas_, QRectF(20500, 20100, 400, 100)), 0)
      << "between two boxes";
  EXPECT_EQ(objects.paint(painter, *canvas_, QRectF(19000, 19000, 12000, 7000)), 11);
}

TEST_F(CanvasPaintingTest, ExtentCoversEveryPaintedObject) {
  create("create rectangle(band=detail x='100' y='100' width='100' height='100' name=a)");
  create("create line(band=detail x1='0' y1='0' x2='9000' y2='7000' name=l)");
  const QRectF extent = CanvasPainter::extent(*canvas_);
  EXPECT_GE(extent.right(), 9000);
  EXPECT_GE(extent.bottom(), 7000);
}

// A drawing shown whole at a small scale: what is under a pixel is left out, text too small to
// read is a grey bar where its line runs, and at full size everything is there.
TEST_F(CanvasPaintingTest, AtSmallScalesTinyThingsAreLeftOutAndUnreadableTextIsABar) {
  create("create rectangle(band=detail x='400' y='400' width='2000' height='1000' name=big "
         "brush.hatch='6' brush.color='16711680' pen.style='5')");
  create("create line(band=detail x1='3000' y1='400' x2='3015' y2='403' name=barb pen.width='1')");
  create("create text(band=detail x='400' y='2000' width='2400' height='400' name=caption "
         "text='审批通过 approved' alignment='2' color='0' font.height='-10' background.mode='1')");
  struct Painted {
    int count;
    int darkestInText;  // grey level of the darkest pixel in the text's box
    int inkInText;      // pixels that are not white there
  };
  auto paintAt = [&](qreal zoom) {
    QImage image(800, 800, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    CanvasPainter::beginUnits(painter, {}, zoom);
    CanvasPainter objects;
    objects.setLevelsOfDetail(true);
    Painted result{objects.paint(painter, *canvas_, QRectF(0, 0, 3200 / zoom, 3200 / zoom)), 255, 0};
    painter.end();
    const QRect text(QPoint(qFloor(400 * zoom / 4), qFloor(2000 * zoom / 4)),
                     QPoint(qCeil(2800 * zoom / 4), qCeil(2400 * zoom / 4)));
    for (int y = text.top(); y <= text.bottom(); ++y)
      for (int x = text.left(); x <= text.right(); ++x) {
        result.darkestInText = std::min(result.darkestInText, qGray(image.pixel(x, y)));
        result.inkInText += image.pixel(x, y) != kWhite;
      }
    EXPECT_EQ(image.pixelColor(QPoint(1400, 900) * zoom / 4), QColor(0, 0, 255))
        << zoom << ": blocks are always painted";
    return result;
  };
  const Painted full = paintAt(1.0), third = paintAt(0.37), tenth = paintAt(0.1);
  EXPECT_EQ(third.count, full.count);
  EXPECT_EQ(tenth.count, full.count - 1) << "the line shorter than a pixel is left out";
  // Glyphs of black text, antialiased (small ones only grey), against the bars' lighter grey.
  EXPECT_LT(full.darkestInText, 100) << "black glyphs";
  EXPECT_LT(third.darkestInText, 140) << "black glyphs at 37 %";
  EXPECT_GT(tenth.inkInText, 0) << "the bar";
  EXPECT_GE(tenth.darkestInText, 150) << "a grey bar, not black glyphs";
}

// A selected text too small to be painted leaves the objects after it as they are: the next
// caption is neither haloed nor laid out as the selected one.
TEST_F(CanvasPaintingTest, ASelectedTextLeftOutChangesNothingPaintedAfterIt) {
  create("create text(band=detail x='40' y='40' width='2' height='2' name=tiny text='甲' "
         "color='0' font.height='-10' background.mode='1')");
  create("create text(band=detail x='40' y='200' width='600' height='200' name=caption "
         "text='骨直审批' alignment='0' color='0' font.height='-20' background.mode='1')");
  const engine::Object* tiny = canvas_->Find("tiny");
  ASSERT_NE(tiny, nullptr);
  auto paintWith = [&](const Highlight* highlight) {
    QImage image(200, 120, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    CanvasPainter::beginUnits(painter);
    CanvasPainter objects;
    objects.setLevelsOfDetail(true);
    objects.setHighlight(highlight);
    objects.paint(painter, *canvas_, QRectF(0, 0, 800, 480));
    return image;
  };
  Highlight selected;
  selected.texts.insert(tiny);
  const QImage unselected = paintWith(nullptr);
  QImage blank(unselected.size(), unselected.format());
  blank.fill(Qt::white);
  ASSERT_NE(unselected, blank) << "the caption shows";
  EXPECT_EQ(paintWith(&selected), unselected);
}

// A picture or a print of the drawing keeps every object whole at any scale.
TEST_F(CanvasPaintingTest, WithoutLevelsOfDetailEveryObjectIsPaintedWhole) {
  create("create line(band=detail x1='3000' y1='400' x2='3015' y2='403' name=barb pen.width='1')");
  create("create text(band=detail x='400' y='2000' width='2400' height='400' name=caption "
         "text='审批通过' color='0' font.height='-10' background.mode='1')");
  QImage image(100, 100, QImage::Format_ARGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  CanvasPainter::beginUnits(painter, {}, 0.1);
  CanvasPainter objects;
  CanvasPainter detailed;
  detailed.setLevelsOfDetail(true);
  const QRectF all(0, 0, 4000, 4000);
  EXPECT_EQ(objects.paint(painter, *canvas_, all), detailed.paint(painter, *canvas_, all) + 1)
      << "the line under a pixel is painted too";
}

}  // namespace
}  // namespace flow::ui
