#pragma once
// How a picture of the drawing is made: its size, margin, resolution, background and page.

namespace flow::ui {

enum class PictureBackground { White, Transparent };
// A PDF page: sized to the drawing, or a sheet the drawing is fitted on.
enum class PaperSize { Drawing, A4, A3 };

struct ExportOptions {
  // Room around the drawn objects, in picture pixels.
  int marginPixels = 20;
  // Picture pixels per pixel of the view (one per four window units at 1).
  double scale = 1.0;
  // Fit the picture to this many pixels across or down, keeping the ratio (0: not set). When
  // both are set the picture fits inside both.
  int widthPixels = 0;
  int heightPixels = 0;
  // Picture pixels per inch: the resolution a PNG or JPEG file records, and the size of a
  // PDF page sized to the drawing.
  int dpi = 96;
  PictureBackground background = PictureBackground::White;
  PaperSize paper = PaperSize::Drawing;
  bool landscape = false;
};

}  // namespace flow::ui
