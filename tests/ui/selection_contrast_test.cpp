// The selection reads on every fill, measured on the real window: a selected block's caption, a
// selected text block and a selected connector are painted in the highlight's colour, and
// their glyphs (or its line) keep a contrast ratio of at least 4.5:1 against what the view
// paints right around them (WCAG's relative luminance), on each kind's own fill, on a dark
// picture and on dark fills a user chose, at 100 % and zoomed in. The drawing keeps its own
// colours.

#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/kinds.h"
#include "render/canvas_painter.h"
#include "render/colors.h"
#include "tests/ui/user_session.h"

namespace flow::ui {
namespace {

// WCAG 2's relative luminance of an sRGB colour, 0 (black) to 1 (white).
double relativeLuminance(const QColor& color) {
  auto linear = [](int channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(color.red()) + 0.7152 * linear(color.green()) +
         0.0722 * linear(color.blue());
}

double contrastRatio(double a, double b) {
  return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

struct Contrast {
  int ink = 0;           // pixels painted in the highlight's colour
  int surroundings = 0;  // pixels measured around them
  double ratio = 0;
};

// Whether `pixel` shows the highlight's colour `highlight`, wholly or blended with white as a
// glyph's or a line's antialiased edge is: on the way from the one to the other in RGB, and
// not white itself.
bool isInk(const QColor& pixel, const QColor& highlight) {
  const double h[3] = {highlight.redF(), highlight.greenF(), highlight.blueF()};
  const double c[3] = {pixel.redF(), pixel.greenF(), pixel.blueF()};
  double along = 0, length = 0;
  for (int i = 0; i < 3; ++i) {
    along += (c[i] - h[i]) * (1 - h[i]);
    length += (1 - h[i]) * (1 - h[i]);
  }
  const double t = std::clamp(along / length, 0.0, 1.0);
  double away = 0;
  for (int i = 0; i < 3; ++i) away += std::pow(c[i] - (h[i] + t * (1 - h[i])), 2);
  return t < 0.85 && away < 0.12 * 0.12;
}

// The contrast of what the view paints in the highlight's colour within `area` (viewport
// pixels) against what lies right around it. The ink is every pixel of that colour,
// antialiased edges included; its darkest fifth, where a glyph or a line covers the pixel
// (nearly) whole, is what the text or the line is painted in. The surroundings are the pixels
// that touch the ink and are none of it. The ratio is taken between the darkest fifth's mean
// luminance and the surroundings' median.
Contrast measure(const QImage& image, const QRect& area, const QColor& highlight) {
  const qreal ratio = image.devicePixelRatio();
  const QRect device(QPoint(qFloor(area.left() * ratio), qFloor(area.top() * ratio)),
                     QPoint(qCeil(area.right() * ratio), qCeil(area.bottom() * ratio)));
  const QRect scanned = device.intersected(image.rect());
  auto inkAt = [&](int x, int y) {
    return scanned.contains(x, y) && isInk(image.pixelColor(x, y), highlight);
  };
  auto touchesInk = [&](int x, int y) {
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        if (inkAt(x + dx, y + dy)) return true;
    return false;
  };
  std::vector<double> ink, around;
  for (int y = scanned.top(); y <= scanned.bottom(); ++y)
    for (int x = scanned.left(); x <= scanned.right(); ++x) {
      if (inkAt(x, y))
        ink.push_back(relativeLuminance(image.pixelColor(x, y)));
      else if (touchesInk(x, y))
        around.push_back(relativeLuminance(image.pixelColor(x, y)));
    }
  Contrast found{static_cast<int>(ink.size()), static_cast<int>(around.size())};
  if (ink.empty() || around.empty()) return found;
  std::sort(ink.begin(), ink.end());
  const std::size_t darkest = std::max<std::size_t>(1, ink.size() / 5);
  double painted = 0;
  for (std::size_t i = 0; i < darkest; ++i) painted += ink[i];
  std::nth_element(around.begin(), around.begin() + around.size() / 2, around.end());
  found.ratio = contrastRatio(painted / darkest, around[around.size() / 2]);
  return found;
}

class SelectionContrast : public testing::UserSession {
 protected:
  // A block of `kind` placed with its button under a click at (x, y), showing `name`; a
  // picture block shows a dark picture.
  NodeId place(const Kind& kind, int x, int y, const char* name) {
    if (kind.picture_file) testing::answerFileDialog(darkPicture());
    press(kind.button_caption.data());
    clickCanvas(x, y);
    const NodeId node = designer_->model().node_at(x, y);
    flow::testing::require(static_cast<bool>(node), "no block placed at the click");
    designer_->edits().set_text(node, name, "");
    settle();
    return node;
  }

  // A picture almost black, with a lighter band across its middle where the caption lies.
  QString darkPicture() {
    const QString path = folder_.filePath(QStringLiteral("暗.png"));
    QImage picture(120, 60, QImage::Format_RGB32);
    picture.fill(QColor(25, 25, 30));
    for (int y = 25; y < 35; ++y)
      for (int x = 0; x < 120; ++x) picture.setPixelColor(x, y, QColor(90, 60, 40));
    flow::testing::require(picture.save(path), "the picture could not be written");
    return path;
  }

  // A fill the user chose for the block, as 背景颜色 gives it (the shape's brush too).
  void chooseFill(NodeId id, std::int64_t color) {
    const std::optional<Node> node = designer_->model().node(id);
    flow::testing::require(node.has_value(), "the block is gone");
    designer_->edits().restyle(id, BlockPart::Caption, "background.color", std::to_string(color));
    if (node->kind->filled)
      designer_->edits().restyle(id, BlockPart::Shape, "brush.color", std::to_string(color));
    settle();
  }

  // The contrast of the block's selected text as the view paints it now.
  Contrast textContrast(NodeId id) {
    const std::optional<Node> node = designer_->model().node(id);
    flow::testing::require(node && node->text, "the block shows no text");
    const QRect box = viewPixelsOf(engine::FootprintOf(*node->text));
    return measure(shown(), box.adjusted(-3, -3, 3, 3), highlightColor());
  }

  // A drawing box in viewport pixels at the view's zoom and scroll, rounded outwards.
  QRect viewPixelsOf(const engine::Box& box) const {
    const qreal perUnit = window_->canvasView()->zoom() / kUnitsPerPixel;
    const qreal left = canvas_.HorizontalScrollPosition(), top = canvas_.VerticalScrollPosition();
    return QRect(QPoint(qFloor((box.left - left) * perUnit), qFloor((box.top - top) * perUnit)),
                 QPoint(qCeil((box.right - left) * perUnit), qCeil((box.bottom - top) * perUnit)));
  }

  // What the view paints the highlight in.
  static QColor highlightColor() { return resolveColor(kHighlightColor); }

  QTemporaryDir folder_;
};

constexpr std::int64_t kBlack = 0;
constexpr std::int64_t kDarkRed = 128;         // RGB(128, 0, 0): the highlight's own hue
constexpr std::int64_t kNavy = 128 * 65536;    // RGB(0, 0, 128)
constexpr std::int64_t kDarkGreen = 64 * 256;  // RGB(0, 64, 0)

TEST_F(SelectionContrast, ASelectedCaptionReadsOnEveryKindsFillAndOnDarkFillsChosen) {
  struct Case {
    NodeKind kind;
    std::int64_t fill;  // -1: the kind's own
    float zoom;
  };
  std::vector<Case> cases;
  for (const Kind& kind : kinds_table()) cases.push_back({kind.kind, -1, 1.0f});
  for (const Kind& kind : kinds_table())
    if (kind.filled || kind.caption == CaptionRule::OwnText)
      for (std::int64_t dark : {kBlack, kDarkRed, kNavy, kDarkGreen})
        cases.push_back({kind.kind, dark, 1.0f});
  cases.push_back({NodeKind::Ellipse, -1, 2.0f});
  cases.push_back({NodeKind::Ellipse, kDarkRed, 2.5f});
  for (const Case& c : cases) {
    const Kind& kind = kind_row(c.kind);
    SCOPED_TRACE(std::string(kind.button_caption) + " fill " + std::to_string(c.fill) + " zoom " +
                 std::to_string(c.zoom));
    designer_->wf_set_modified(false);
    designer_->wf_new_flow();
    window_->canvasView()->resetZoom();
    const NodeId node = place(kind, 1200, 800, "部门经理审批");
    if (HasFatalFailure()) return;
    if (c.fill >= 0) chooseFill(node, c.fill);
    const std::int64_t ownColor = designer_->model().node(node)->text->look().color;
    clickCanvas(1200, 800);
    ASSERT_TRUE(designer_->selection().highlighted(node)) << "the click selects the block";
    // Zoomed in around the block, which stays where it is on the screen.
    if (c.zoom != 1.0f) {
      window_->canvasView()->zoomAt(c.zoom, pixelOf(1200, 800));
      settle();
    }

    const Contrast contrast = textContrast(node);
    EXPECT_GE(contrast.ink, 40) << "the caption shows in the highlight's colour";
    EXPECT_GE(contrast.surroundings, 20);
    EXPECT_GE(contrast.ratio, 4.5);
    EXPECT_EQ(designer_->model().node(node)->text->look().color, ownColor)
        << "the drawing keeps its colour";
  }
}

TEST_F(SelectionContrast, ASelectedConnectorReadsAgainstTheCanvas) {
  const NodeId from = place(kind_row(NodeKind::Ellipse), 600, 800, "开始");
  const NodeId to = place(kind_row(NodeKind::Rectangle), 2200, 800, "结束");
  if (HasFatalFailure()) return;
  press("新建流向");
  clickCanvas(500, 800);
  clickCanvas(2100, 800);
  const std::vector<EdgeId> edges = designer_->model().edges_out_of(from);
  ASSERT_EQ(edges.size(), 1u);
  ASSERT_EQ(designer_->model().edge(edges.front())->to, to);
  const engine::Object& leg = *designer_->model().segments(edges.front()).front();
  const std::int64_t ownColor = leg.look().pen_color;
  clickCanvas((leg.x1 + leg.x2) / 2, (leg.y1 + leg.y2) / 2);
  ASSERT_TRUE(designer_->selection().highlighted(edges.front()));

  engine::Box span = engine::FootprintOf(leg);
  for (const engine::Object* segment : designer_->model().segments(edges.front()))
    span.Unite(engine::FootprintOf(*segment));
  const Contrast contrast =
      measure(shown(), viewPixelsOf(span).adjusted(-4, -4, 4, 4), highlightColor());
  EXPECT_GE(contrast.ink, 50) << "the connector shows in the highlight's colour";
  EXPECT_GE(contrast.ratio, 4.5);
  EXPECT_EQ(leg.look().pen_color, ownColor) << "the drawing keeps its colour";
}

}  // namespace
}  // namespace flow::ui
