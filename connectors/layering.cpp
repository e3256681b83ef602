#include "connectors/layering.h"

#include <algorithm>
#include <unordered_set>

namespace flow {

std::vector<std::string> net_front_order(const std::vector<FrontCall>& calls,
                                         const std::vector<std::string>& texts) {
  // Walk backwards and keep each name at its last call; the text walks are all alike, so
  // only the last one counts.
  std::unordered_set<std::string> seen;
  std::vector<std::string> reversed;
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
  if (batch.has_text_walk) texts.resize(wf_dw_get_objects(dw_drawing, texts, "text", "*"));
  for (const auto& name : net_front_order(batch.calls, texts)) {
    dw_drawing.SetPosition(name, "", true);
  }
}

}  // namespace flow
