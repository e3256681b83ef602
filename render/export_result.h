#pragma once
// How writing a picture of the drawing went. The command line and the designer each word it
// for their reader.

#include <QSize>
#include <QString>

#include "engine/atomic_file.h"

namespace flow::ui {

enum class ExportProblem {
  None,
  TooLarge,     // beyond the raster limits: `pixels` says how large, `fittingScale` what fits
  NoRoom,       // the width or height to fit leaves no room inside the margins
  OutOfMemory,  // a band of the picture could not be allocated
  WriteFailed,  // the output refused the bytes: `detail` says why (`saveProblem` of a file)
};

struct ExportResult {
  ExportProblem problem = ExportProblem::None;
  QSize pixels;               // the picture's size (for TooLarge, what it would have been)
  double fittingScale = 0;    // TooLarge: the largest scale within the limits
  QString detail;
  // WriteFailed while saving the file: what kind of failure (the reason a reader is told).
  engine::SaveProblem saveProblem = engine::SaveProblem::None;

  bool ok() const { return problem == ExportProblem::None; }
  static ExportResult failed(ExportProblem problem, QString detail = {}) {
    ExportResult result;
    result.problem = problem;
    result.detail = std::move(detail);
    return result;
  }
};

}  // namespace flow::ui
