#pragma once
// What a painter paints as text, read where Qt hands it to a paint engine: each run of glyphs
// with its characters, its font and where its baseline starts (in the painter's own
// coordinates, before its transform). Shapes, lines and pictures are taken and dropped.

#include <QFont>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPointF>
#include <QString>
#include <QTextItem>
#include <algorithm>
#include <cmath>
#include <vector>

namespace flow::ui::testing {

struct PaintedRun {
  QPointF baseline;
  QString text;
  QFont font;
};

// A line as the eye reads it: the runs on one baseline, left to right.
struct PaintedLine {
  qreal baseline = 0;
  QString text;
  QFont font;
};

class TextRecordingEngine : public QPaintEngine {
 public:
  // Claims every feature, so that QPainter hands text over as text and emulates nothing.
  TextRecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}

  bool begin(QPaintDevice*) override { return true; }
  bool end() override { return true; }
  void updateState(const QPaintEngineState&) override {}
  Type type() const override { return QPaintEngine::User; }
  void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
  void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}
  void drawTiledPixmap(const QRectF&, const QPixmap&, const QPointF&) override {}
  void drawPath(const QPainterPath&) override {}
  void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
  void drawPolygon(const QPoint*, int, PolygonDrawMode) override {}
  void drawLines(const QLineF*, int) override {}
  void drawLines(const QLine*, int) override {}
  void drawRects(const QRectF*, int) override {}
  void drawRects(const QRect*, int) override {}
  void drawEllipse(const QRectF&) override {}
  void drawPoints(const QPointF*, int) override {}

  void drawTextItem(const QPointF& at, const QTextItem& item) override {
    runs.push_back({at, item.text(), item.font()});
  }

  std::vector<PaintedRun> runs;
};

class TextRecordingDevice : public QPaintDevice {
 public:
  explicit TextRecordingDevice(QSize size) : size_(size) {}
  QPaintEngine* paintEngine() const override { return &engine_; }
  const std::vector<PaintedRun>& runs() const { return engine_.runs; }

  // The runs gathered into lines by their baselines, top to bottom.
  std::vector<PaintedLine> lines() const {
    std::vector<PaintedRun> runs = engine_.runs;
    std::sort(runs.begin(), runs.end(), [](const PaintedRun& a, const PaintedRun& b) {
      if (std::abs(a.baseline.y() - b.baseline.y()) > 0.5) return a.baseline.y() < b.baseline.y();
      return a.baseline.x() < b.baseline.x();
    });
    std::vector<PaintedLine> lines;
    for (const PaintedRun& run : runs) {
      if (lines.empty() || std::abs(lines.back().baseline - run.baseline.y()) > 0.5)
        lines.push_back({run.baseline.y(), QString(), run.font});
      lines.back().text += run.text;
    }
    return lines;
  }

 protected:
  int metric(PaintDeviceMetric metric) const override {
    switch (metric) {
      case PdmWidth: return size_.width();
      case PdmHeight: return size_.height();
      case PdmWidthMM: return size_.width() * 254 / 960;
      case PdmHeightMM: return size_.height() * 254 / 960;
      case PdmNumColors: return 1 << 24;
      case PdmDepth: return 32;
      case PdmDpiX:
      case PdmDpiY:
      case PdmPhysicalDpiX:
      case PdmPhysicalDpiY: return 96;
      case PdmDevicePixelRatio: return 1;
      case PdmDevicePixelRatioScaled: return static_cast<int>(devicePixelRatioFScale());
      default: return 0;
    }
  }

 private:
  QSize size_;
  mutable TextRecordingEngine engine_;
};

}  // namespace flow::ui::testing
