#include "connectors/layering.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <string_view>
#include <unordered_set>

namespace flow {
namespace {

// The text objects of all bands in canvas order: exactly what wf_dw_get_objects answers for
// the type "text" and the band "*" (an object's name is letters, digits and '_', so every one
// answers its own type). It is read from the engine's objects in one pass, because a describe
// request per object costs a name lookup for every object of the drawing, which would make
// one redraw after a move grow with the whole drawing. The views point at the objects' names,
// which restacking leaves alone.
std::vector<std::string_view> text_objects(const engine::Canvas& canvas) {
  std::vector<std::string_view> texts;
  canvas.ForEachCreated([&](const engine::Object& object) {
    if (object.type == engine::ObjectType::Text) texts.push_back(object.name);
    return true;
  });
  return texts;
}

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

std::vector<std::string_view> net_front_order(
    const std::vector<FrontCall>& calls, const std::vector<std::string_view>& texts,
    const std::function<bool(std::string_view)>& is_text) {
  const auto none = [](std::string_view) { return false; };
  auto last_walk = std::find_if(calls.rbegin(), calls.rend(),
                                [](const FrontCall& call) { return call.all_texts; });
  if (last_walk == calls.rend()) return at_last_call(calls.begin(), calls.end(), none);
  const auto walk = std::prev(last_walk.base());
  // After the last walk: those names at their last call, on top of everything.
  const std::vector<std::string_view> after = at_last_call(std::next(walk), calls.end(), none);
  const auto brought_after = [&after](std::string_view name) {
    return std::find(after.begin(), after.end(), name) != after.end();
  };
  // Before it: a text's place is the walk's, so only the other names keep theirs.
  std::vector<std::string_view> order = at_last_call(calls.begin(), walk, [&](std::string_view name) {
    return is_text(name) || brought_after(name);
  });
  order.reserve(order.size() + texts.size() + after.size());
  for (std::string_view text : texts)
    if (!brought_after(text)) order.push_back(text);
  order.insert(order.end(), after.begin(), after.end());
  return order;
}

void w_flow_design::bring_to_front(const std::string& name) {
  if (front_batch_) {
    front_batch_->calls.push_back({false, name});
    return;
  }
  dw_drawing.SetPosition(name, "", true);
}

void w_flow_design::bring_texts_to_front() {
  if (front_batch_) {
    front_batch_->calls.push_back({true, {}});
    front_batch_->has_text_walk = true;
    return;
  }
  // Captions, text blocks and any other text objects lie above the connector lines.
  std::vector<std::string> texts;
  const int count = wf_dw_get_objects(dw_drawing, texts, "text", "*");
  for (int i = 0; i < count; ++i) dw_drawing.SetPosition(texts[i], "", true);
}

void w_flow_design::apply_front_batch(const FrontBatch& batch) {
  std::vector<std::string_view> texts;
  if (batch.has_text_walk) texts = text_objects(dw_drawing);
  const auto is_text = [this](std::string_view name) {
    const engine::Object* object = dw_drawing.Find(name);
    return object && object->type == engine::ObjectType::Text;
  };
  // One restack of the canvas, not one per object: each would tell every listener.
  dw_drawing.BringToFront(net_front_order(batch.calls, texts, is_text));
}

}  // namespace flow
