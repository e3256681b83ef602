#pragma once
// Which connectors start or end at an object, for the redraw after a block moved and for
// deleting a block, without reading the tag of every connector of the drawing.
//
// A connector's two objects live only in the tag of its segments (core/connector_tag.h);
// the tag of the first segment "line_<n>" is the one read. The index reads each such tag
// when its segment is created or its tag assigned, forgets it when the segment is destroyed,
// and reads the whole canvas again, when next asked, after the canvas was replaced.

#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/canvas.h"

namespace flow {

class ConnectorEnds {
 public:
  explicit ConnectorEnds(engine::Canvas& canvas);
  ~ConnectorEnds();
  ConnectorEnds(const ConnectorEnds&) = delete;
  ConnectorEnds& operator=(const ConnectorEnds&) = delete;

  // The numbers of the connectors whose first segment's tag names `object` as its start or
  // end object, in ascending order, each once.
  std::vector<int> touching(std::string_view object) const;
  // The same for any of several objects.
  std::vector<int> touching_any(const std::vector<std::string>& objects) const;

  // The connector number of a first segment's name "line_<n>" (no segment letter, no leading
  // zero), or 0 for any other name.
  static int first_segment_number(std::string_view name);

 private:
  void on_change(const engine::Change& change);
  void read(const engine::Object& segment, int number) const;
  void forget(int number) const;
  void read_all() const;

  struct Ends {
    std::string start, end;
  };
  engine::Canvas& canvas_;
  int subscription_ = -1;
  mutable bool stale_ = true;
  mutable std::unordered_map<int, Ends> ends_;                  // by connector number
  mutable std::unordered_map<std::string, std::set<int>> at_;  // connectors by object name
};

}  // namespace flow
