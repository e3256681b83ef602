#pragma once
// The writers of each picture type: a picture of the drawing, made with the options, written
// to an open device.

#include "render/export_options.h"
#include "render/export_result.h"

class QIODevice;

namespace flow::ui {

class DrawingPicture;

// Raster pictures, painted and encoded in bands on several threads.
ExportResult writePng(const DrawingPicture& picture, const ExportOptions& options, QIODevice& out);
ExportResult writeJpeg(const DrawingPicture& picture, const ExportOptions& options, QIODevice& out);
// Vector pictures: no pixel limits.
ExportResult writeSvg(const DrawingPicture& picture, const ExportOptions& options, QIODevice& out);
ExportResult writePdf(const DrawingPicture& picture, const ExportOptions& options, QIODevice& out);

}  // namespace flow::ui
