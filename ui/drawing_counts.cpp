#include "ui/drawing_counts.h"

#include <string_view>

#include "core/object_kinds.h"

namespace flow::ui {
namespace {

// The count an object of this name adds to, or null when it is none of them (a caption, a
// segment after a connector's first, a grid line, a handle).
long* countOf(DrawingTally& tally, std::string_view name) {
  if (kinds::is_shape(name)) return &tally.blocks;
  if (kinds::is_text_block(name)) return &tally.texts;
  // A connector's first segment "line_<n>" stands for the connector.
  if (kinds::is_connector_segment(name) && kinds::connector_of_segment(name) == name)
    return &tally.connectors;
  return nullptr;
}

}  // namespace

DrawingTally countDrawing(const engine::Canvas& canvas) {
  DrawingTally tally;
  canvas.ForEachObject(engine::Canvas::StackOrder::BackToFront, [&](const engine::Object& object) {
    if (long* count = countOf(tally, object.name)) ++*count;
    return true;
  });
  return tally;
}

DrawingCounts::DrawingCounts(engine::Canvas& canvas, std::function<void()> changed)
    : canvas_(canvas), changed_(std::move(changed)), tally_(countDrawing(canvas)) {
  subscription_ = canvas_.SubscribeChanges([this](const engine::Change& change) { note(change); });
}

DrawingCounts::~DrawingCounts() { canvas_.Unsubscribe(subscription_); }

void DrawingCounts::note(const engine::Change& change) {
  using Kind = engine::Change::Kind;
  const DrawingTally before = tally_;
  if (change.kind == Kind::Replaced) {
    tally_ = countDrawing(canvas_);
  } else if (change.object && (change.kind == Kind::Created || change.kind == Kind::Destroying)) {
    if (long* count = countOf(tally_, change.object->name))
      *count += change.kind == Kind::Created ? 1 : -1;
  }
  if (!(tally_ == before) && changed_) changed_();
}

}  // namespace flow::ui
