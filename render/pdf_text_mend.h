#pragma once
// The text a PDF reader finds in our PDFs. Qt maps each glyph of a PDF back to a character
// (the font's ToUnicode map) by the lowest character that the font draws with it. CJK fonts
// draw a radical and its ideograph with one glyph, and the radicals come first in Unicode:
// a PDF of 部门 read, searched and copied as 部⻔, 一 as ⼀, 日 as ⽇. The maps are mended to
// name the ideographs. Every edit keeps the number of bytes, so the offsets the PDF records
// stay right and a PDF can be mended as it is written, or in place.

#include <QByteArray>
#include <QIODevice>
#include <QString>

namespace flow::ui {

class PdfTextMend {
 public:
  // Takes the next bytes of a PDF; answers those that are final (a map is held back until its
  // end has come).
  QByteArray feed(const QByteArray& bytes);
  // The bytes still held, at the PDF's end.
  QByteArray finish();

 private:
  QByteArray held_;
  bool inMap_ = false;
};

// Writes a PDF to `target` with its text mended. finish() writes what is held back once the
// PDF is complete; the target is left open.
class MendedPdfDevice : public QIODevice {
 public:
  explicit MendedPdfDevice(QIODevice& target) : target_(target) {}
  bool finish();

 protected:
  qint64 readData(char*, qint64) override { return -1; }
  qint64 writeData(const char* data, qint64 length) override;

 private:
  bool put(const QByteArray& bytes);

  QIODevice& target_;
  PdfTextMend mend_;
};

// Mends the PDF file at `path` in place (a print to a file); false when it cannot be read or
// written back.
bool mendPdfFile(const QString& path);

}  // namespace flow::ui
