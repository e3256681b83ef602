#include "clipboard/fragment_text.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <unordered_set>

#include "core/connector_tag.h"
#include "core/kinds.h"
#include "core/object_kinds.h"
#include "core/unit_limit.h"
#include "engine/document.h"
#include "engine/psr_file.h"

namespace flow {
namespace {

constexpr int kSegmentCodes[] = {0, 1, 2, 7, 8, 9};

// A name as a message shows it: names come from outside and may be long.
std::string shown(std::string_view name) {
  constexpr std::size_t kLongest = 64;
  return name.size() <= kLongest ? std::string(name) : std::string(name.substr(0, kLongest)) + "…";
}

FragmentReading refused(std::string why) {
  return {std::nullopt, "剪贴板中的流程片段" + std::move(why) + "，没有粘贴。"};
}

// `name` is `prefix` and a number as the counters give them (no sign, no leading zero).
bool numbered(std::string_view name, std::string_view prefix) {
  if (name.substr(0, prefix.size()) != prefix) return false;
  const std::string_view digits = name.substr(prefix.size());
  if (digits.empty() || digits.size() > 9 || digits[0] == '0') return false;
  return std::all_of(digits.begin(), digits.end(),
                     [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

// The segment code `name` has as a segment of connector `number`, or -1.
int segment_code(std::string_view name, int number) {
  for (int code : kSegmentCodes)
    if (name == segment_name(number, code)) return code;
  return -1;
}

// How many create commands the text can hold at most: reading it must not make more objects
// than a fragment may have, whatever the bytes are.
std::size_t creates_in(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t at = 0; (at = text.find_first_of("cC", at)) != std::string_view::npos; ++at) {
    const std::string_view word = text.substr(at, 6);
    if (word.size() == 6 && std::equal(word.begin(), word.end(), "create", [](char a, char b) {
          return std::tolower(static_cast<unsigned char>(a)) == b;
        }))
      ++count;
  }
  return count;
}

bool within_units(std::int64_t value) { return value >= -kUnitLimit && value <= kUnitLimit; }

bool placed_within_units(const engine::Object& object) {
  if (object.type == engine::ObjectType::Line)
    return within_units(object.x1) && within_units(object.y1) && within_units(object.x2) &&
           within_units(object.y2);
  return within_units(object.x) && within_units(object.y) && within_units(object.width) &&
         within_units(object.height);
}

// The pieces of a fragment sorted out of a drawing read on its own, or why it is none.
class FragmentCheck {
 public:
  // "" when every object is one a fragment may hold.
  std::string sort(const engine::Document& document) {
    for (const engine::Object* object : document.StackingOrder()) {
      if (object->look().band != engine::kDetailBand) return "含有不在画布上的对象 " + shown(object->name);
      if (!placed_within_units(*object)) return "中的对象 " + shown(object->name) + " 超出画布的范围";
      std::string problem = kinds::is_connector_segment(object->name) ? take_segment(*object)
                                                                      : take_block_part(*object);
      if (!problem.empty()) return problem;
      taken_.push_back(object);
    }
    fragment_.keep(taken_);
    return {};
  }

  // "" when every caption has its shape, every shape its caption and every connector is whole
  // and joins two blocks of the fragment.
  std::string check_whole() const {
    for (const std::string& caption : captions_)
      if (!blocks_.count(kinds::shape_of_caption(caption))) return "不完整：标题 " + shown(caption) + " 没有它的块";
    for (const std::string& block : blocks_)
      if (kinds::is_shape(block) && !captions_.count(kinds::caption_of(block)))
        return "不完整：块 " + shown(block) + " 没有它的标题";
    for (const auto& [number, codes] : segments_) {
      const std::string first = segment_name(number, 0);
      const auto tag = tags_.find(number);
      if (tag == tags_.end()) return "不完整：流向 " + first + " 没有它的第一段";
      const std::vector<int> wanted = segment_codes(tag->second.line_style);
      if (std::set<int>(wanted.begin(), wanted.end()) != codes || tag->second.line_style < 0 ||
          tag->second.line_style > 2)
        return "不完整：流向 " + first + " 的线段与它的线型不符";
      for (const std::string* end : {&tag->second.is_start_object, &tag->second.is_end_object})
        if (!blocks_.count(kinds::shape_or_self(*end)))
          return "中的流向 " + first + " 连接的 " + shown(*end) + " 不在片段中";
    }
    return {};
  }

  Fragment take(const engine::Document& document) {
    document.ForEachCreated([&](const engine::Object& object) {
      if (blocks_.count(object.name)) fragment_.blocks.push_back(object.name);
      return true;
    });
    for (const auto& [number, codes] : segments_) fragment_.connectors.push_back(number);
    return std::move(fragment_);
  }

 private:
  std::string take_segment(const engine::Object& object) {
    const int number = connector_number(object.name);
    const int code = number > 0 ? segment_code(object.name, number) : -1;
    if (code < 0 || object.type != engine::ObjectType::Line) return "含有不属于流程图的对象 " + shown(object.name);
    if (!segments_[number].insert(code).second) return "含有重复的线段 " + shown(object.name);
    if (code == 0) tags_[number] = parse_line_tag_text(object.tag);
    return {};
  }

  std::string take_block_part(const engine::Object& object) {
    const Kind* kind = kind_of_name(object.name);
    if (!kind) return "含有不属于流程图的对象 " + shown(object.name);
    if (kinds::is_caption(object.name)) {
      const std::string shape = kinds::shape_of_caption(object.name);
      if (!numbered(shape, kind->prefix) || object.type != engine::ObjectType::Text)
        return "含有不属于流程图的对象 " + shown(object.name);
      captions_.insert(object.name);
      return {};
    }
    if (!numbered(object.name, kind->prefix) || object.type != kind->type)
      return "含有不属于流程图的对象 " + shown(object.name);
    blocks_.insert(object.name);
    return {};
  }

  Fragment fragment_;
  std::vector<const engine::Object*> taken_;  // of the document read, back to front
  std::unordered_set<std::string> blocks_, captions_;
  std::map<int, std::set<int>> segments_;  // the codes of each connector's segments
  std::map<int, line_tag> tags_;           // each connector's tag, from its first segment
};

}  // namespace

std::string fragment_text(const Fragment& fragment) {
  std::vector<engine::WrittenObject> objects;
  objects.reserve(fragment.objects.size());
  for (const engine::Object& object : fragment.objects) objects.push_back({&object, false});
  return engine::WriteDrawing("", objects, 0);
}

std::string fragment_commands(const Fragment& fragment) {
  std::string commands;
  for (const engine::Object& object : fragment.objects) commands += engine::CreateCommand(object);
  return commands;
}

FragmentReading read_fragment(std::string_view text) {
  if (text.size() > kMaxFragmentBytes) return refused("太大（超过 256 MB）");
  if (creates_in(text) > kMaxFragmentObjects) return refused("中的对象太多（超过 " + std::to_string(kMaxFragmentObjects) + " 个）");
  engine::Document document;
  const std::string error = engine::ReadDrawing(text, document);
  if (!error.empty()) return refused("无法读取（" + error + "）");
  if (!document.Layout().empty()) return refused("不是流程片段，而是整张流程图");
  FragmentCheck check;
  std::string problem = check.sort(document);
  if (problem.empty()) problem = check.check_whole();
  if (!problem.empty()) return refused(std::move(problem));
  Fragment fragment = check.take(document);
  if (fragment.empty()) return refused("中没有块");
  return {std::move(fragment), {}};
}

}  // namespace flow
