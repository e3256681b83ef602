#pragma once
// The zoom in the status bar: shows the canvas view's scale, offers the zoom steps, and takes
// a scale typed into it ("150", "150%"), applied around the middle of the view on Enter.

#include <QComboBox>
#include <optional>

namespace flow::ui {

class CanvasView;

// The scale a typed text asks for (1.5 for "150" or "150 %"), not yet clamped to the view's
// range; nothing for a text that is no positive number.
std::optional<float> typedZoom(const QString& text);

// How a scale reads in the field ("125%", "87.5%").
QString zoomText(float zoom);

class ZoomField : public QComboBox {
 public:
  ZoomField(CanvasView& view, QWidget* parent = nullptr);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void apply(const QString& text);
  void showZoom(float zoom);

  CanvasView& view_;
};

}  // namespace flow::ui
