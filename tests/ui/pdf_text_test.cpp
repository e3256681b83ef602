// The text a PDF reader finds in our PDFs is the drawing's: characters that CJK fonts draw
// with a radical's glyph (一, 日, 门, 马 …) are read as themselves, not as the radicals.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "tests/support/program_run.h"
#include "tests/ui/canvas_test_support.h"
#include "render/drawing_picture.h"
#include "render/pdf_text_mend.h"
#include "render/picture_formats.h"

namespace flow::ui {
namespace {

TEST(PdfText, AnExportedPdfReadsAsTheDrawingsText) {
  testing::ensureApplication();
  const std::string text = "一人口日月木水火大小，部门经理审批，马车长见";
  auto canvas = testing::drawingCanvas();
  ASSERT_EQ(canvas->Modify("create text(band=detail x='40' y='40' width='4000' height='200' "
                           "name=text_1 alignment='0' color='0' font.height='-12' "
                           "font.face='Arial' text='" + text + "')"),
            "");
  QTemporaryDir folder;
  const QString pdf = folder.filePath(QStringLiteral("文字.pdf"));
  ASSERT_TRUE(exportToFile(DrawingPicture(*canvas, ""), *pictureFormat(QStringLiteral("pdf")),
                           ExportOptions{}, pdf)
                  .ok());
  const auto read = program_run::run("pdftotext", {pdf.toStdString(), "-"});
  ASSERT_EQ(read.status, 0) << read.err;
  EXPECT_NE(read.out.find(text), std::string::npos) << read.out;
}

TEST(PdfText, MapsAreMendedWhereverTheWritesCutThem) {
  // A glyph-to-character map as Qt writes it, between other bytes of the PDF.
  const QByteArray written =
      "<</Length 9>>stream\n<2ED4> beginbf\nendstream\n"
      "2 beginbfrange\n<0000> <0000> <0000>\n<0001> <0003> [<90E8> <2ED4> <2F00> ]\n"
      "<0004> <0004> <2F47>\n<0005> <0006> <2F00>\nendbfrange\n"
      "1 beginbfchar\n<2ED4> <2ED4>\nendbfchar\nendcmap <2F00>\n";
  // Characters only, never glyphs nor anything outside a map; a run of two glyphs given one
  // character stays, as mending it would move the character of the second.
  const QByteArray mended =
      "<</Length 9>>stream\n<2ED4> beginbf\nendstream\n"
      "2 beginbfrange\n<0000> <0000> <0000>\n<0001> <0003> [<90E8> <95E8> <4E00> ]\n"
      "<0004> <0004> <65E5>\n<0005> <0006> <2F00>\nendbfrange\n"
      "1 beginbfchar\n<2ED4> <95E8>\nendbfchar\nendcmap <2F00>\n";
  ASSERT_EQ(written.size(), mended.size());
  for (qsizetype cut = 0; cut <= written.size(); ++cut) {
    SCOPED_TRACE(cut);
    PdfTextMend mend;
    QByteArray out = mend.feed(written.left(cut));
    out += mend.feed(written.mid(cut));
    out += mend.finish();
    EXPECT_EQ(out, mended);
  }
}

}  // namespace
}  // namespace flow::ui
