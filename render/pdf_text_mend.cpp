#include "render/pdf_text_mend.h"

#include <QFile>
#include <QList>
#include <algorithm>
#include <utility>

#include "render/radical_equivalents.h"

namespace flow::ui {
namespace {

// A map's entries lie between these; "bfchar" maps one glyph a line, "bfrange" a run.
const QByteArray kMapStart = QByteArrayLiteral("beginbf");
const QByteArray kMapEnd = QByteArrayLiteral("endbf");
// The longest keywords that begin and end a map ("beginbfrange", "endbfrange").
constexpr qsizetype kLongestStart = 12, kLongestEnd = 10;
// A map holds at most 100 entries a section: bytes that run on longer without its end were
// no map, and go out as they came.
constexpr qsizetype kLongestMap = 1 << 16;

bool startsMap(const QByteArray& text) {
  return text.startsWith(QByteArrayLiteral("beginbfrange")) ||
         text.startsWith(QByteArrayLiteral("beginbfchar"));
}

// The token "<…>" that begins at `at`.
QByteArray tokenAt(const QByteArray& text, qsizetype at) {
  const qsizetype end = text.indexOf('>', at);
  return end < 0 ? text.mid(at) : text.mid(at, end - at + 1);
}

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The character a token "<XXXX>" at `at` (its '<') names; -1 when it is no such token.
int fourDigitCharacter(const QByteArray& text, qsizetype at) {
  if (at + 5 >= text.size() || text[at + 5] != '>') return -1;
  int value = 0;
  for (qsizetype i = at + 1; i <= at + 4; ++i) {
    const int digit = hexValue(text[i]);
    if (digit < 0) return -1;
    value = value * 16 + digit;
  }
  return value;
}

void writeHex(QByteArray& text, qsizetype at, char16_t code) {
  static const char digits[] = "0123456789ABCDEF";
  for (int i = 3; i >= 0; --i) {
    text[at + 1 + i] = digits[code & 0xF];
    code >>= 4;
  }
}

// Mends the characters on one line of a map. The first token names a glyph (in a range the
// first two do); the characters follow. A range with one character maps the run to that
// character and the ones after it, so it is mended only when the run is one glyph.
void mendLine(QByteArray& text, qsizetype from, qsizetype to, bool range) {
  QList<qsizetype> tokens;
  for (qsizetype i = from; i < to; ++i)
    if (text[i] == '<') tokens << i;
  const qsizetype glyphs = range ? 2 : 1;
  if (tokens.size() <= glyphs) return;
  const qsizetype list = text.indexOf('[', from);
  const bool listed = range && list >= 0 && list < to;
  if (range && !listed && tokenAt(text, tokens[0]) != tokenAt(text, tokens[1])) return;
  for (qsizetype t = glyphs; t < tokens.size(); ++t) {
    const int code = fourDigitCharacter(text, tokens[t]);
    if (code < 0) continue;
    if (const char16_t ideograph = ideographOfRadical(char16_t(code))) writeHex(text, tokens[t], ideograph);
  }
}

// `map` runs from "beginbf…" to the end of "endbf…".
void mendMap(QByteArray& map) {
  const bool range = map.startsWith(QByteArrayLiteral("beginbfrange"));
  qsizetype line = map.indexOf('\n');
  while (line >= 0 && line < map.size()) {
    const qsizetype next = map.indexOf('\n', line + 1);
    const qsizetype end = next < 0 ? map.size() : next;
    mendLine(map, line + 1, end, range);
    line = next;
  }
}

}  // namespace

QByteArray PdfTextMend::feed(const QByteArray& bytes) {
  held_ += bytes;
  QByteArray ready;
  for (;;) {
    if (!inMap_) {
      const qsizetype start = held_.indexOf(kMapStart);
      if (start < 0) {
        // Enough is kept for a keyword cut between two writes.
        const qsizetype keep = std::min<qsizetype>(held_.size(), kMapStart.size() - 1);
        ready += held_.left(held_.size() - keep);
        held_ = held_.right(keep);
        return ready;
      }
      ready += held_.left(start);
      held_ = held_.mid(start);
      if (held_.size() < kLongestStart) return ready;
      if (!startsMap(held_)) {  // the letters by chance, in other bytes
        ready += held_.left(kMapStart.size());
        held_ = held_.mid(kMapStart.size());
        continue;
      }
      inMap_ = true;
    }
    const qsizetype end = held_.indexOf(kMapEnd);
    if (end < 0 && held_.size() > kLongestMap) {
      ready += std::exchange(held_, QByteArray());
      inMap_ = false;
      return ready;
    }
    if (end < 0 || held_.size() < end + kLongestEnd) return ready;
    QByteArray map = held_.left(end + kMapEnd.size());
    mendMap(map);
    ready += map;
    held_ = held_.mid(map.size());
    inMap_ = false;
  }
}

QByteArray PdfTextMend::finish() {
  QByteArray rest = std::exchange(held_, QByteArray());
  if (inMap_) mendMap(rest);
  inMap_ = false;
  return rest;
}

qint64 MendedPdfDevice::writeData(const char* data, qint64 length) {
  return put(mend_.feed(QByteArray(data, length))) ? length : -1;
}

bool MendedPdfDevice::finish() { return put(mend_.finish()); }

bool MendedPdfDevice::put(const QByteArray& bytes) {
  if (bytes.isEmpty()) return true;
  if (target_.write(bytes) == bytes.size()) return true;
  setErrorString(target_.errorString());
  return false;
}

bool mendPdfFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadWrite)) return false;
  PdfTextMend mend;
  QByteArray mended = mend.feed(file.readAll());
  mended += mend.finish();
  if (mended.size() != file.size()) return false;
  return file.seek(0) && file.write(mended) == mended.size();
}

}  // namespace flow::ui
