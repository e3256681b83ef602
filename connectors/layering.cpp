#include "connectors/layering.h"

#include <algorithm>
#include <string_view>
#include <unordered_set>

namespace flow {
namespace {

// Whether "<name>.type" reaches the object: a blank would split the request and a dot would
// end the name early, so the describe listing never includes such names.
bool describable(const std::string& name) {
  return !name.empty() && name.find_first_of(" \t\r\n.") == std::string::npos;
}

// The text objects of all bands in canvas order: exactly what wf_dw_get_objects answers for
// the type "text" and the band "*". It is read from the engine's object list in one pass,
// because a describe request per object costs a name lookup for every object of the drawing,
// which would make one redraw after a move grow with the whole drawing.
std::vector<std::string> text_objects(const engine::Canvas& canvas) {
  std::vector<std::string> texts;
  for (const engine::Object* object : canvas.CreationOrder()) {
    if (object->type == engine::ObjectType::Text && describable(object->name)) {
      texts.push_back(object->name);
    }
  }
  return texts;
}

}  // namespace

std::vector<std::string_view> net_front_order(const std::vector<FrontCall>& calls,
                                              const std::vector<std::string>& texts) {
  // Walk backwards and keep each name at its last call; the text walks are all alike, so
  // only the last one counts.
  std::unordered_set<std::string_view> seen;
  seen.reserve(calls.size() + texts.size());
  std::vector<std::string_view> reversed;
  reversed.reserve(calls.size() + texts.size());
  bool texts_placed = false;
  for (auto call = calls.rbegin(); call != calls.rend(); ++call) {
    if (!call->all_texts) {
      if (seen.insert(call->name).second) reversed.push_back(call->name);
      continue;
    }
    if (texts_placed) continue;
    texts_placed = true;
    for (auto text = texts.rbegin(); text != texts.rend(); ++text) {
      if (seen.insert(*text).second) reversed.push_back(*text);
    }
  }
  std::reverse(reversed.begin(), reversed.end());
  return reversed;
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
  std::vector<std::string> texts;
  if (batch.has_text_walk) texts = text_objects(dw_drawing);
  // One call: the objects already in the order that bringing them all to the front would
  // give stay where they are, so a redraw that changes little restacks little (and the
  // drawing's history keeps only what moved).
  dw_drawing.BringToFront(net_front_order(batch.calls, texts));
}

}  // namespace flow
