#pragma once
// A paint device whose painting becomes SVG text as it happens: each shape, text and picture
// a QPainter draws on it is written out at once (ui/svg_markup.h), and nothing of the picture
// is kept, so a drawing of any size is exported in the memory its own objects take.
//
// It understands what the canvas painter does: solid and hatched fills, cosmetic and scaled
// pens with dashes, transforms, rectangular clips, texts and images. Texts keep their font
// and are written as text, so the picture stays searchable.

#include <QPaintDevice>
#include <QSize>
#include <QString>
#include <memory>

class QIODevice;

namespace flow::ui {

class SvgStreamEngine;

class SvgStreamDevice : public QPaintDevice {
 public:
  // A picture `pixels` large, `dpi` pixels an inch (its size in millimetres), titled `title`.
  SvgStreamDevice(QIODevice& out, QSize pixels, int dpi, const QString& title);
  ~SvgStreamDevice() override;

  QPaintEngine* paintEngine() const override;
  // Whether every byte so far reached the device.
  bool ok() const;
  QString errorString() const;

 protected:
  int metric(PaintDeviceMetric metric) const override;

 private:
  std::unique_ptr<SvgStreamEngine> engine_;
  QSize pixels_;
  int dpi_;
};

}  // namespace flow::ui
