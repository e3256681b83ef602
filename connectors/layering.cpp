#include "connectors/layering.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <string_view>
#include <unordered_set>

namespace flow {
namespace {

// The names of `calls` (none of them a text walk), each at its last call, in call order.
std::vector<std::string_view> at_last_call(std::vector<FrontCall>::const_iterator begin,
                                           std::vector<FrontCall>::const_iterator end,
                                           const std::function<bool(std::string_view)>& skip) {
  std::unordered_set<std::string_view> seen;
  std::vector<std::string_view> reversed;
  for (auto call = end; call != begin;) {
    --call;
    if (call->all_texts || skip(call->name)) continue;
    if (seen.insert(call->name).second) reversed.push_back(call->name);
  }
  return {reversed.rbegin(), reversed.rend()};
}

}  // namespace

FrontOrder net_front_order(const std::vector<FrontCall>& calls,
                           const std::function<bool(std::string_view)>& is_text) {
  const auto none = [](std::string_view) { return false; };
  auto last_walk = std::find_if(calls.rbegin(), calls.rend(),
                                [](const FrontCall& call) { return call.all_texts; });
  if (last_walk == calls.rend()) return {at_last_call(calls.begin(), calls.end(), none), false, {}};
  const auto walk = std::prev(last_walk.base());
  FrontOrder order;
  order.texts = true;
  // After the last walk: those names at their last call, on top of everything.
  order.after = at_last_call(std::next(walk), calls.end(), none);
  // Before it: a text's place is the walk's, so only the other names keep theirs.
  order.before = at_last_call(calls.begin(), walk, [&](std::string_view name) {
    return is_text(name) ||
           std::find(order.after.begin(), order.after.end(), name) != order.after.end();
  });
  return order;
}

void ConnectorDrawing::bring_to_front(const std::string& name) {
  if (front_batch_) {
    front_batch_->calls.push_back({false, name});
    return;
  }
  edits_.canvas().SetPosition(name, "", true);
}

void ConnectorDrawing::bring_texts_to_front() {
  if (front_batch_) {
    front_batch_->calls.push_back({true, {}});
    front_batch_->has_text_walk = true;
    return;
  }
  // Captions, text blocks and any other text objects lie above the connector lines.
  engine::Canvas& canvas = edits_.canvas();
  std::vector<std::string> texts;
  canvas.ForEachCreated([&](const engine::Object& object) {
    if (object.type == engine::ObjectType::Text) texts.push_back(object.name);
    return true;
  });
  for (const std::string& text : texts) canvas.SetPosition(text, "", true);
}

void ConnectorDrawing::bring_to_front_once(const std::function<void()>& draw) {
  FrontBatch batch;
  front_batch_ = &batch;
  struct StopCollecting {  // however `draw` ends
    FrontBatch*& slot;
    ~StopCollecting() { slot = nullptr; }
  } stop_collecting{front_batch_};
  draw();
  front_batch_ = nullptr;
  apply_front_batch(batch);
}

void ConnectorDrawing::apply_front_batch(const FrontBatch& batch) {
  engine::Canvas& canvas = edits_.canvas();
  const auto is_text = [&canvas](std::string_view name) {
    const engine::Object* object = canvas.Find(name);
    return object && object->type == engine::ObjectType::Text;
  };
  // One restack of the canvas, not one per object (each would tell every listener), and the
  // text objects taken in canvas order by the canvas itself, not looked up one by one.
  const FrontOrder order = net_front_order(batch.calls, is_text);
  if (order.texts) {
    canvas.RaiseInCreationOrder(engine::ObjectType::Text, order.before, order.after);
  } else {
    canvas.BringToFront(order.before);
  }
}

}  // namespace flow
