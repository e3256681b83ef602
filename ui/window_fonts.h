#pragma once
// The window's own texts in the Simplified Chinese forms the drawing is painted with
// (render/chinese_glyphs.h), whatever the machine's language.

namespace flow::ui {

// Substitutes the Simplified Chinese families for the fonts the window asks for by name (the
// buttons' 宋体, the captions' Arial, the application's own font), for the whole program.
// Once, at start, after the application object exists and before any window.
void useSimplifiedChineseInTheWindow();

}  // namespace flow::ui
