#include "layout/drawing/drawing_graph.h"

#include <algorithm>
#include <map>
#include <unordered_map>

#include "canvas/object_kinds.h"
#include "connectors/connector_ends.h"
#include "connectors/line_tag.h"

namespace flow::layout {
namespace {

// What a drawn object is to the layout, or false for anything that takes no part.
bool node_kind_of(const engine::Object& object, NodeKind& kind) {
  if (kinds::is_text_block(object.name) && object.type == engine::ObjectType::Text) {
    kind = NodeKind::TextBlock;
    return true;
  }
  if (!kinds::is_shape(object.name) || !kinds::is_shape_type(engine::TypeName(object.type)))
    return false;
  kind = object.type == engine::ObjectType::Bitmap ? NodeKind::Picture : NodeKind::FlowBlock;
  return true;
}

}  // namespace

DrawingGraph read_drawing_graph(const engine::Canvas& canvas, Direction direction, int grid) {
  DrawingGraph drawing;
  drawing.graph.direction = direction;
  drawing.graph.grid = grid;
  std::unordered_map<std::string, std::size_t> node_of;
  std::map<int, const engine::Object*> first_segments;  // by connector number
  canvas.ForEachCreated([&](const engine::Object& object) {
    NodeKind kind;
    if (node_kind_of(object, kind)) {
      node_of.emplace(object.name, drawing.graph.nodes.size());
      drawing.graph.nodes.push_back({kind, {object.x, object.y, object.width, object.height}});
      drawing.node_names.push_back(object.name);
    } else if (object.type == engine::ObjectType::Line) {
      if (const int number = ConnectorEnds::first_segment_number(object.name); number > 0)
        first_segments.emplace(number, &object);
    }
    return true;
  });
  for (const auto& [number, segment] : first_segments) {
    const line_tag tag = parse_line_tag_text(segment->tag);
    // A tag names a shape, or (drawn from its caption) the caption standing for it.
    const std::string start = kinds::shape_or_self(tag.is_start_object);
    const std::string end = kinds::shape_or_self(tag.is_end_object);
    const auto from = node_of.find(start), to = node_of.find(end);
    if (from == node_of.end() || to == node_of.end()) continue;
    drawing.graph.edges.push_back({from->second, to->second, tag.line_style});
    drawing.connectors.push_back({number, tag.is_start_object, tag.is_end_object});
  }
  return drawing;
}

}  // namespace flow::layout
