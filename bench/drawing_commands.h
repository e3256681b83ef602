#pragma once
// Pieces of the create commands the benchmarks' drawings are made of, as an opened file would
// make them: a box's place and size, one segment of a connector with its tag, and a whole
// straight connector.

#include <string>

namespace flow::bench {

inline std::string box(int x, int y, int width, int height) {
  return " x='" + std::to_string(x) + "' y='" + std::to_string(y) + "' width='" +
         std::to_string(width) + "' height='" + std::to_string(height) + "'";
}

inline std::string segment(const std::string& name, const std::string& tag, int x1, int y1, int x2, int y2) {
  return "create line(band=detail moveable=0 resizeable=0 name=" + name + " x1='" +
         std::to_string(x1) + "' y1='" + std::to_string(y1) + "' x2='" + std::to_string(x2) +
         "' y2='" + std::to_string(y2) + "' tag='" + tag + "' pen.width='1')";
}

// A straight connector from (x1, y1) to the block edge at (x2, y2): its leg, the arrow's stub
// and its two barbs, as the designer draws one.
inline std::string arrowConnector(const std::string& line, const std::string& tag, int x1, int y1, int x2,
                                  int y2) {
  return segment(line, tag, x1, y1, x2 - 20, y2) + " " + segment(line + "h", tag, x2 - 20, y2, x2, y2) + " " +
         segment(line + "i", tag, x2 - 35, y2 - 15, x2, y2) + " " + segment(line + "j", tag, x2 - 35, y2 + 15, x2, y2);
}

}  // namespace flow::bench
