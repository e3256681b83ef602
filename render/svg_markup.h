#pragma once
// The SVG text of a picture, written as it is made: elements and attributes from a fixed
// vocabulary only, every value escaped, characters XML cannot hold replaced, numbers in the
// one form every reader takes whatever its locale. A drawing's texts (captions, font names)
// reach the file as character data and attribute values, never as markup.
//
// The text goes out through a buffer of its own, so a picture of any size is never whole in
// memory.

#include <QString>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

class QIODevice;

namespace flow::ui {

// Every element the writer can emit.
enum class SvgElement {
  Svg, Title, Defs, Group, Rect, Ellipse, Line, Polyline, Polygon, Path, Text, Image,
  ClipPath, Pattern,
};

// Every attribute the writer can emit.
enum class SvgAttribute {
  Xmlns, XmlnsXlink, Version, Width, Height, ViewBox, Id, X, Y, X1, Y1, X2, Y2, Cx, Cy, Rx, Ry,
  Points, D, Transform, Fill, FillOpacity, FillRule, Stroke, StrokeOpacity, StrokeWidth,
  StrokeLinecap, StrokeLinejoin, StrokeMiterlimit, StrokeDasharray, StrokeDashoffset,
  VectorEffect, ClipPathRef, ClipPathUnits, PatternUnits, PatternTransform, FontFamily,
  FontSize, FontWeight, FontStyle, XmlSpace, XmlLang, PreserveAspectRatio, XlinkHref, Opacity,
};

// The names as written, for whoever checks a file against what the writer may emit.
std::string_view svgName(SvgElement element);
std::string_view svgName(SvgAttribute attribute);
std::span<const SvgElement> svgElements();
std::span<const SvgAttribute> svgAttributes();

class SvgMarkup {
 public:
  explicit SvgMarkup(QIODevice& out);
  ~SvgMarkup();
  SvgMarkup(const SvgMarkup&) = delete;
  SvgMarkup& operator=(const SvgMarkup&) = delete;

  // The XML declaration.
  void declaration();
  // "<name"; attributes follow until endStart() or endEmpty().
  void start(SvgElement element);
  void attribute(SvgAttribute attribute, std::string_view text);
  void attribute(SvgAttribute attribute, const QString& text);
  void attribute(SvgAttribute attribute, double number);
  // Numbers separated by `separator` ("matrix(" + ... + ")" is built with prefix and suffix).
  void numbers(SvgAttribute attribute, std::initializer_list<double> values,
               std::string_view prefix = {}, std::string_view suffix = {});
  // ">" after the attributes: content follows.
  void endStart();
  // "/>": the element has no content.
  void endEmpty();
  // "</name>".
  void end(SvgElement element);
  // A line break between elements, which keeps the file readable.
  void newline();
  // Character data (UTF-8), escaped.
  void text(std::string_view text);
  void text(const QString& text);

  // An attribute value written in pieces (a long path or a list of points), never held
  // whole: begin, pieces, finish. Pieces are escaped like any value.
  void beginValue(SvgAttribute attribute);
  void valueNumber(double number);
  void valuePiece(std::string_view text);
  void finishValue();

  // Writes out what is buffered; false when the device refused bytes at any time.
  bool flush();
  bool ok() const { return ok_; }
  QString errorString() const;

  // The form numbers are written in: at most three decimals, no exponent, "." always.
  static void appendNumber(std::string& out, double number);

 private:
  void put(std::string_view raw);
  void putEscaped(std::string_view text);
  void spill();

  QIODevice& out_;
  std::string buffer_;
  std::string scratch_;
  bool ok_ = true;
};

}  // namespace flow::ui
