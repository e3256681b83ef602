#pragma once
// The picture types a drawing can be exported to: the one table that the command line, the
// export dialog's filters and the dispatch to the writers all read.

#include <QString>
#include <span>

#include "render/export_options.h"
#include "render/export_result.h"

class QIODevice;

namespace flow::ui {

class DrawingPicture;

using PictureWriter = ExportResult (*)(const DrawingPicture&, const ExportOptions&, QIODevice&);

struct PictureFormat {
  const char* extension;  // lower case, without the dot
  const char* filter;     // the export dialog's filter for the type
  bool raster;            // pixels (limited in size) rather than vectors
  bool transparency;      // can leave the background transparent
  PictureWriter write;
};

std::span<const PictureFormat> pictureFormats();
// The format for a file extension or a --format name (any case; "jpeg" is "jpg"), or null.
const PictureFormat* pictureFormat(const QString& extension);
// The extensions of every format, for messages: "png、svg、pdf、jpg".
QString pictureExtensions();

// Writes the picture to `path` as a whole, as a drawing is saved (engine/atomic_file.h): the
// file appears, or is replaced, only when every byte was written; a read-only file is refused.
ExportResult exportToFile(const DrawingPicture& picture, const PictureFormat& format,
                          const ExportOptions& options, const QString& path);

}  // namespace flow::ui
