#pragma once
// The font-family list an SVG text names, as CSS writes one: a viewer draws an SVG's text
// itself, with the first family it has that holds each character. The text's own families
// come first (their Latin letters and digits), then the Simplified Chinese ones the window
// draws Chinese with, then the generic sans-serif, so that a viewer without any of them still
// draws the captions in a plain face, and Han characters in their Simplified forms where it
// has such a font.

#include <QFont>
#include <QString>

namespace flow::ui {

// A family that needs it is quoted, so that a name can hold anything (a quote, a comma,
// markup) and still be one name.
QString cssFontFamilies(const QFont& font);

}  // namespace flow::ui
