#pragma once
// A picture of the drawing on a page (a printer's or a PDF writer's): at its own size, shrunk
// to fit the printable area when it is larger, centred across the page and at its top.

#include "render/export_options.h"

class QPagedPaintDevice;
class QPainter;

namespace flow::ui {

class DrawingPicture;

// Paints `picture` on the current page of `device` with `painter` (begun on it).
void paintOnPage(QPainter& painter, const QPagedPaintDevice& device, const DrawingPicture& picture,
                 const ExportOptions& options);

}  // namespace flow::ui
