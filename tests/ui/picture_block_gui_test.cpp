// A picture block from a PNG file on the real window: 新建图片, a click on the canvas, the real
// file dialog, whose first filter offers every picture type, and the picture on the canvas.

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <string>

#include "tests/support/saved_text.h"
#include "tests/ui/user_session.h"

namespace flow::ui {
namespace {

class PictureBlock : public testing::UserSession {};

TEST_F(PictureBlock, APngChosenThroughTheFirstFilterIsPlacedAndShown) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString png = dir.filePath(QStringLiteral("流程图.png"));
  QImage red(64, 32, QImage::Format_RGB32);
  red.fill(QColor(220, 20, 20));
  ASSERT_TRUE(red.save(png));

  testing::FileDialogSeen seen;
  testing::answerFileDialog(png, &seen);
  press("新建图片");
  clickCanvas(1000, 800);

  ASSERT_FALSE(seen.filters.isEmpty()) << "the picture dialog did not open";
  EXPECT_EQ(seen.filters.first(), QStringLiteral("图片文件 (*.jpg *.jpeg *.gif *.bmp *.png)"));
  EXPECT_EQ(seen.filters.size(), 4) << "the three one-type filters follow";
  ASSERT_TRUE(exists("p_1"));
  EXPECT_EQ(QDir(QString::fromStdString(object("p_1").filename)).absolutePath(),
            QDir(png).absolutePath());

  // The picture shows in the block's box, beside the caption in its middle.
  const engine::Object& block = object("p_1");
  const QImage shown = window_->canvasView()->viewport()->grab().toImage();
  const QPoint inside = pixelOf(block.x + block.width / 12, block.y + block.height / 12);
  EXPECT_EQ(shown.pixelColor(inside * shown.devicePixelRatio()), QColor(220, 20, 20));
}

TEST_F(PictureBlock, ADrawingOpenedFromAnotherFolderShowsThePicturesBesideIt) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("flows/work")));
  QImage red(64, 32, QImage::Format_RGB32);
  red.fill(QColor(220, 20, 20));
  ASSERT_TRUE(red.save(dir.filePath(QStringLiteral("flows/work/seal.png"))));
  const std::string drawing = dir.filePath(QStringLiteral("flows/印章.PSR")).toStdString();
  flow::testing::write_drawing(drawing, "create bitmap(band=detail name=p_1 x=800 y=600 width=800 "
                                        "height=400 filename='./work/seal.png' visible='1')");
  // The designer was started in another folder.
  testing::InFolder started(dir.path());
  testing::answerFileDialog(QString::fromStdString(drawing));
  press("打开");
  ASSERT_TRUE(exists("p_1"));
  EXPECT_EQ(object("p_1").filename, "./work/seal.png") << "the stored path stays as it is";
  settle();
  const QImage shown = window_->canvasView()->viewport()->grab().toImage();
  EXPECT_EQ(shown.pixelColor(pixelOf(1000, 700) * shown.devicePixelRatio()), QColor(220, 20, 20));
}

}  // namespace
}  // namespace flow::ui
