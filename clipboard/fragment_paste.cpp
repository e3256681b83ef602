#include "clipboard/fragment_paste.h"

#include <unordered_map>

#include "core/connector_tag.h"
#include "core/edit_step.h"
#include "core/object_kinds.h"
#include "core/unit_limit.h"
#include "engine/properties.h"
#include "engine/psr_file.h"

namespace flow {
namespace {

bool within_units(std::int64_t value) { return value >= -kUnitLimit && value <= kUnitLimit; }

// Moves the object by the offset; false when it would leave the canvas's range.
bool shift(engine::Object& object, std::int64_t dx, std::int64_t dy) {
  const auto moved = [](int& value, std::int64_t by) {
    const std::int64_t to = std::int64_t{value} + by;
    if (!within_units(to)) return false;
    value = static_cast<int>(to);
    return true;
  };
  if (object.type == engine::ObjectType::Line)
    return moved(object.x1, dx) && moved(object.y1, dy) && moved(object.x2, dx) && moved(object.y2, dy);
  return moved(object.x, dx) && moved(object.y, dy);
}

// Fresh names for the fragment's blocks and connectors, from the counters.
class Renaming {
 public:
  explicit Renaming(Edits& edits) : edits_(edits) {}

  void name_blocks(const std::vector<std::string>& blocks) {
    for (const std::string& block : blocks) {
      const Kind* kind = kind_of_name(block);
      if (!kind) continue;
      std::string fresh;
      do {
        fresh = std::string(kind->prefix) + std::to_string(++edits_.counters().of(kind->kind));
      } while (taken(fresh) || (kinds::is_shape(fresh) && taken(kinds::caption_of(fresh))));
      blocks_[block] = fresh;
    }
  }

  void number_connectors(const std::vector<int>& numbers) {
    for (int number : numbers) {
      int fresh = 0;
      do {
        fresh = ++edits_.counters().connectors();
      } while (any_segment_taken(fresh));
      connectors_[number] = fresh;
    }
  }

  // The new name of a block, its caption or a segment.
  std::string renamed(const std::string& name) const {
    if (kinds::is_connector_segment(name)) {
      const int number = connector_number(name);
      for (int code : {0, 1, 2, 7, 8, 9})
        if (name == segment_name(number, code)) return segment_name(connectors_.at(number), code);
      return name;
    }
    if (kinds::is_caption(name)) return kinds::caption_of(blocks_.at(kinds::shape_of_caption(name)));
    return blocks_.at(name);
  }

  // A segment's tag naming the new blocks.
  std::string retagged(const std::string& tag) const {
    const line_tag parsed = parse_line_tag_text(tag);
    return line_tag_unquoted(renamed(kinds::shape_or_self(parsed.is_start_object)),
                             renamed(kinds::shape_or_self(parsed.is_end_object)), parsed.line_style);
  }

  const std::string& block(const std::string& old) const { return blocks_.at(old); }
  int connector(int old) const { return connectors_.at(old); }

 private:
  bool taken(const std::string& name) const { return edits_.canvas().Find(name) != nullptr; }
  bool any_segment_taken(int number) const {
    for (int code : {0, 1, 2, 7, 8, 9})
      if (taken(segment_name(number, code))) return true;
    return false;
  }
  static std::string line_tag_unquoted(const std::string& start, const std::string& end, int style) {
    return start + "|" + end + "@" + std::to_string(style);
  }

  Edits& edits_;
  std::unordered_map<std::string, std::string> blocks_;
  std::unordered_map<int, int> connectors_;
};

}  // namespace

PastedFragment paste_fragment(Edits& edits, const Fragment& fragment, std::int64_t dx,
                              std::int64_t dy, const std::string& label) {
  PastedFragment pasted;
  std::vector<engine::Object> objects = fragment.objects;
  for (engine::Object& object : objects) {
    if (!shift(object, dx, dy)) {
      pasted.refusal = "粘贴的位置超出画布的范围，没有粘贴。";
      return pasted;
    }
  }
  Renaming names(edits);
  names.name_blocks(fragment.blocks);
  names.number_connectors(fragment.connectors);
  std::string commands;
  for (engine::Object& object : objects) {
    fragment.rename(object, names.renamed(object.name));
    if (object.type == engine::ObjectType::Line)
      fragment.set_text(object, engine::PropId::Tag, names.retagged(object.tag));
    commands += engine::CreateCommand(object);
  }
  bool taken = false, changed = false;
  {
    const edit_step step(edits, label);
    taken = edits.send(commands);
    changed = edits.canvas().StepChanged();
  }
  if (!taken) {
    // The names are fresh and every object was read by the engine itself, so the canvas
    // takes them; should it still stop part way, what it took goes again: never half a paste.
    if (changed && !edits.canvas().InStep()) edits.canvas().Undo();
    pasted.refusal = "画布拒绝了粘贴的对象，没有粘贴。";
    return pasted;
  }
  for (const std::string& block : fragment.blocks) pasted.nodes.push_back(edits.model().node_named(names.block(block)));
  for (int number : fragment.connectors) pasted.edges.push_back(EdgeId{names.connector(number)});
  return pasted;
}

}  // namespace flow
