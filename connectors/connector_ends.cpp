#include "connectors/connector_ends.h"

#include <algorithm>
#include <charconv>

#include "core/object_kinds.h"
#include "core/connector_tag.h"

namespace flow {

ConnectorEnds::ConnectorEnds(engine::Canvas& canvas) : canvas_(canvas) {
  subscription_ = canvas_.SubscribeChanges([this](const engine::Change& c) { on_change(c); });
}

ConnectorEnds::~ConnectorEnds() { canvas_.Unsubscribe(subscription_); }

int ConnectorEnds::first_segment_number(std::string_view name) {
  constexpr std::string_view kFirst = kinds::kConnectorPrefix;
  if (name.substr(0, kFirst.size()) != kFirst) return 0;
  const std::string_view digits = name.substr(kFirst.size());
  // Exactly what the prefix and the number's decimal text give.
  if (digits.empty() || digits.size() > 9 || digits[0] == '0') return 0;
  int number = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  if (error != std::errc() || end != digits.data() + digits.size()) return 0;
  return number;
}

void ConnectorEnds::on_change(const engine::Change& change) {
  using Kind = engine::Change::Kind;
  if (change.kind == Kind::Replaced) {
    stale_ = true;
    ends_.clear();
    at_.clear();
    return;
  }
  if (stale_ || !change.object) return;
  const int number = first_segment_number(change.object->name);
  if (number == 0) return;
  switch (change.kind) {
    case Kind::Created: read(*change.object, number); break;
    case Kind::Destroying: forget(number); break;
    case Kind::Changed:
      if (change.aspects & engine::kChangeTag) read(*change.object, number);
      break;
    default: break;
  }
}

void ConnectorEnds::read(const engine::Object& segment, int number) const {
  forget(number);
  const line_tag tag = parse_line_tag_text(segment.tag);
  ends_[number] = {tag.is_start_object, tag.is_end_object};
  at_[tag.is_start_object].insert(number);
  at_[tag.is_end_object].insert(number);
}

void ConnectorEnds::forget(int number) const {
  const auto found = ends_.find(number);
  if (found == ends_.end()) return;
  for (const std::string* object : {&found->second.start, &found->second.end}) {
    const auto numbers = at_.find(*object);
    if (numbers == at_.end()) continue;
    numbers->second.erase(number);
    if (numbers->second.empty()) at_.erase(numbers);
  }
  ends_.erase(found);
}

void ConnectorEnds::read_all() const {
  if (!stale_) return;
  stale_ = false;
  canvas_.ForEachObject(engine::Canvas::StackOrder::BackToFront, [this](const engine::Object& o) {
    if (const int number = first_segment_number(o.name)) read(o, number);
    return true;
  });
}

std::vector<int> ConnectorEnds::touching(std::string_view object) const {
  return touching_any({std::string(object)});
}

std::vector<int> ConnectorEnds::touching_any(const std::vector<std::string>& objects) const {
  read_all();
  std::vector<int> numbers;
  for (const std::string& object : objects) {
    const auto found = at_.find(object);
    if (found != at_.end()) numbers.insert(numbers.end(), found->second.begin(), found->second.end());
  }
  std::sort(numbers.begin(), numbers.end());
  numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
  return numbers;
}

}  // namespace flow
