#pragma once
// 导出 and 打印 in the window: the export dialog (a file name and a picture type, then the
// picture written as `flowtool export` writes it) and the print dialog with its preview.

#include "platform/window_system.h"
#include "engine/canvas.h"

#include <QString>

class QWidget;

namespace flow::ui {

// The 导出 dialog, opened in `folder` (where the drawing's own file is), and the export.
// Answers the name of the picture file written ("" when none was: cancelled, failed, or a
// BPMN model, which the designer writes and reports).
QString runExportDialog(QWidget* parent, const engine::Canvas& canvas,
                        const PictureRequest& request, const QString& folder);
// The print dialog, which also leads to the preview; or, with `preview`, the preview alone.
// Answers whether the drawing went to the printer.
bool runPrintDialog(QWidget* parent, const engine::Canvas& canvas, const PictureRequest& request,
                    bool preview);

}  // namespace flow::ui
