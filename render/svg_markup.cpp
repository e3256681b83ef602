#include "render/svg_markup.h"

#include <QIODevice>
#include <array>
#include <charconv>
#include <cmath>

#include "core/xml_text.h"

namespace flow::ui {
namespace {

// Bytes gathered before they go to the device.
constexpr std::size_t kBufferBytes = 64 * 1024;
// Significant digits of a number: finer than a device pixel of any picture the limits allow.
constexpr int kSignificantDigits = 6;
constexpr int kMostDecimals = 9;

constexpr std::array kElements = {
    SvgElement::Svg,     SvgElement::Title,   SvgElement::Defs,     SvgElement::Group,
    SvgElement::Rect,    SvgElement::Ellipse, SvgElement::Line,     SvgElement::Polyline,
    SvgElement::Polygon, SvgElement::Path,    SvgElement::Text,     SvgElement::Image,
    SvgElement::ClipPath, SvgElement::Pattern,
};

constexpr std::array kAttributes = {
    SvgAttribute::Xmlns, SvgAttribute::XmlnsXlink, SvgAttribute::Version, SvgAttribute::Width,
    SvgAttribute::Height, SvgAttribute::ViewBox, SvgAttribute::Id, SvgAttribute::X,
    SvgAttribute::Y, SvgAttribute::X1, SvgAttribute::Y1, SvgAttribute::X2, SvgAttribute::Y2,
    SvgAttribute::Cx, SvgAttribute::Cy, SvgAttribute::Rx, SvgAttribute::Ry,
    SvgAttribute::Points, SvgAttribute::D, SvgAttribute::Transform, SvgAttribute::Fill,
    SvgAttribute::FillOpacity, SvgAttribute::FillRule, SvgAttribute::Stroke,
    SvgAttribute::StrokeOpacity, SvgAttribute::StrokeWidth, SvgAttribute::StrokeLinecap,
    SvgAttribute::StrokeLinejoin, SvgAttribute::StrokeMiterlimit, SvgAttribute::StrokeDasharray,
    SvgAttribute::StrokeDashoffset, SvgAttribute::VectorEffect, SvgAttribute::ClipPathRef,
    SvgAttribute::ClipPathUnits, SvgAttribute::PatternUnits, SvgAttribute::PatternTransform,
    SvgAttribute::FontFamily, SvgAttribute::FontSize, SvgAttribute::FontWeight,
    SvgAttribute::FontStyle, SvgAttribute::XmlSpace, SvgAttribute::XmlLang,
    SvgAttribute::PreserveAspectRatio, SvgAttribute::XlinkHref, SvgAttribute::Opacity,
};

// Whether `text` can go out as it is: no markup character, no control, nothing beyond ASCII
// (which the escaping checks for well-formed UTF-8 and for characters XML cannot hold).
bool plain(std::string_view text) {
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte >= 0x80 || c == '&' || c == '<' || c == '>' || c == '"' || c == '\'')
      return false;
  }
  return true;
}

}  // namespace

std::string_view svgName(SvgElement element) {
  switch (element) {
    case SvgElement::Svg: return "svg";
    case SvgElement::Title: return "title";
    case SvgElement::Defs: return "defs";
    case SvgElement::Group: return "g";
    case SvgElement::Rect: return "rect";
    case SvgElement::Ellipse: return "ellipse";
    case SvgElement::Line: return "line";
    case SvgElement::Polyline: return "polyline";
    case SvgElement::Polygon: return "polygon";
    case SvgElement::Path: return "path";
    case SvgElement::Text: return "text";
    case SvgElement::Image: return "image";
    case SvgElement::ClipPath: return "clipPath";
    case SvgElement::Pattern: return "pattern";
  }
  return "g";
}

std::string_view svgName(SvgAttribute attribute) {
  switch (attribute) {
    case SvgAttribute::Xmlns: return "xmlns";
    case SvgAttribute::XmlnsXlink: return "xmlns:xlink";
    case SvgAttribute::Version: return "version";
    case SvgAttribute::Width: return "width";
    case SvgAttribute::Height: return "height";
    case SvgAttribute::ViewBox: return "viewBox";
    case SvgAttribute::Id: return "id";
    case SvgAttribute::X: return "x";
    case SvgAttribute::Y: return "y";
    case SvgAttribute::X1: return "x1";
    case SvgAttribute::Y1: return "y1";
    case SvgAttribute::X2: return "x2";
    case SvgAttribute::Y2: return "y2";
    case SvgAttribute::Cx: return "cx";
    case SvgAttribute::Cy: return "cy";
    case SvgAttribute::Rx: return "rx";
    case SvgAttribute::Ry: return "ry";
    case SvgAttribute::Points: return "points";
    case SvgAttribute::D: return "d";
    case SvgAttribute::Transform: return "transform";
    case SvgAttribute::Fill: return "fill";
    case SvgAttribute::FillOpacity: return "fill-opacity";
    case SvgAttribute::FillRule: return "fill-rule";
    case SvgAttribute::Stroke: return "stroke";
    case SvgAttribute::StrokeOpacity: return "stroke-opacity";
    case SvgAttribute::StrokeWidth: return "stroke-width";
    case SvgAttribute::StrokeLinecap: return "stroke-linecap";
    case SvgAttribute::StrokeLinejoin: return "stroke-linejoin";
    case SvgAttribute::StrokeMiterlimit: return "stroke-miterlimit";
    case SvgAttribute::StrokeDasharray: return "stroke-dasharray";
    case SvgAttribute::StrokeDashoffset: return "stroke-dashoffset";
    case SvgAttribute::VectorEffect: return "vector-effect";
    case SvgAttribute::ClipPathRef: return "clip-path";
    case SvgAttribute::ClipPathUnits: return "clipPathUnits";
    case SvgAttribute::PatternUnits: return "patternUnits";
    case SvgAttribute::PatternTransform: return "patternTransform";
    case SvgAttribute::FontFamily: return "font-family";
    case SvgAttribute::FontSize: return "font-size";
    case SvgAttribute::FontWeight: return "font-weight";
    case SvgAttribute::FontStyle: return "font-style";
    case SvgAttribute::XmlSpace: return "xml:space";
    case SvgAttribute::XmlLang: return "xml:lang";
    case SvgAttribute::PreserveAspectRatio: return "preserveAspectRatio";
    case SvgAttribute::XlinkHref: return "xlink:href";
    case SvgAttribute::Opacity: return "opacity";
  }
  return "id";
}

std::span<const SvgElement> svgElements() { return kElements; }
std::span<const SvgAttribute> svgAttributes() { return kAttributes; }

SvgMarkup::SvgMarkup(QIODevice& out) : out_(out) { buffer_.reserve(kBufferBytes + 4096); }

SvgMarkup::~SvgMarkup() = default;

void SvgMarkup::appendNumber(std::string& out, double number) {
  if (!std::isfinite(number)) number = 0;
  const double size = std::fabs(number);
  int decimals = kSignificantDigits;
  for (double limit = 1; limit <= size && decimals > 0; limit *= 10) --decimals;
  if (size > 0 && size < 1)
    for (double limit = 0.1; limit > size && decimals < kMostDecimals; limit /= 10) ++decimals;
  char digits[64];
  auto [end, error] = std::to_chars(digits, digits + sizeof digits, number,
                                    std::chars_format::fixed, decimals);
  if (error != std::errc()) {
    out += '0';
    return;
  }
  char* last = end;
  if (decimals > 0) {
    while (last[-1] == '0') --last;
    if (last[-1] == '.') --last;
  }
  std::string_view written(digits, static_cast<std::size_t>(last - digits));
  if (written == "-0") written = "0";
  out.append(written);
}

void SvgMarkup::put(std::string_view raw) {
  buffer_.append(raw);
  if (buffer_.size() >= kBufferBytes) spill();
}

void SvgMarkup::putEscaped(std::string_view text) {
  if (plain(text)) {
    put(text);
    return;
  }
  scratch_.clear();
  append_xml_escaped(scratch_, text);
  put(scratch_);
}

void SvgMarkup::spill() {
  if (buffer_.empty()) return;
  if (ok_) {
    const qint64 size = static_cast<qint64>(buffer_.size());
    ok_ = out_.write(buffer_.data(), size) == size;
  }
  buffer_.clear();
}

void SvgMarkup::declaration() { put("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"); }

void SvgMarkup::start(SvgElement element) {
  put("<");
  put(svgName(element));
}

void SvgMarkup::attribute(SvgAttribute attribute, std::string_view text) {
  beginValue(attribute);
  valuePiece(text);
  finishValue();
}

void SvgMarkup::attribute(SvgAttribute attribute, const QString& text) {
  const QByteArray utf8 = text.toUtf8();
  this->attribute(attribute, std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
}

void SvgMarkup::attribute(SvgAttribute attribute, double number) {
  beginValue(attribute);
  valueNumber(number);
  finishValue();
}

void SvgMarkup::numbers(SvgAttribute attribute, std::initializer_list<double> values,
                        std::string_view prefix, std::string_view suffix) {
  beginValue(attribute);
  valuePiece(prefix);
  bool first = true;
  for (double value : values) {
    if (!first) valuePiece(",");
    first = false;
    valueNumber(value);
  }
  valuePiece(suffix);
  finishValue();
}

void SvgMarkup::beginValue(SvgAttribute attribute) {
  put(" ");
  put(svgName(attribute));
  put("=\"");
}

void SvgMarkup::valueNumber(double number) {
  // Digits, '-' and '.' need no escaping.
  appendNumber(buffer_, number);
  if (buffer_.size() >= kBufferBytes) spill();
}

void SvgMarkup::valuePiece(std::string_view text) { putEscaped(text); }

void SvgMarkup::finishValue() { put("\""); }

void SvgMarkup::endStart() { put(">"); }

void SvgMarkup::endEmpty() { put("/>\n"); }

void SvgMarkup::end(SvgElement element) {
  put("</");
  put(svgName(element));
  put(">\n");
}

void SvgMarkup::newline() { put("\n"); }

void SvgMarkup::text(std::string_view text) { putEscaped(text); }

void SvgMarkup::text(const QString& text) {
  const QByteArray utf8 = text.toUtf8();
  putEscaped(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
}

bool SvgMarkup::flush() {
  spill();
  return ok_;
}

QString SvgMarkup::errorString() const { return out_.errorString(); }

}  // namespace flow::ui
