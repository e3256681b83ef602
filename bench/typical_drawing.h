#pragma once
// The drawing the large-drawing benchmarks work on: blocks (ellipses and rectangles in turn)
// with their captions, each joined to the next by a connector of four segments as the
// designer draws them, six objects a block, in rows of a hundred; written as a hand-written
// file and, when asked, saved again as the designer saves it (every property written).

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/canvas.h"

namespace flow::bench {

inline std::string TypicalBlockName(int i) { return (i % 2 ? "oval_" : "r_") + std::to_string(i); }

// Writes the drawing of `blocks` blocks to `path`; with `saved`, as the designer saves it.
inline void WriteTypicalDrawing(const std::filesystem::path& path, int blocks, bool saved) {
  {
    std::ofstream out(path, std::ios::binary);
    out << "FLOWDESIGN PSR 1\nlayout d_flow_design_draw\n";
    const int columns = 100;
    for (int i = 1; i <= blocks; ++i) {
      const int x = (i % columns) * 640, y = (i / columns) * 400;
      out << "create " << (i % 2 ? "ellipse" : "rectangle") << "(name=" << TypicalBlockName(i)
          << " x=" << x << " y=" << y << " width=520 height=240 brush.hatch=6"
          << " brush.color=16444641 pen.width=5 moveable=1 resizeable=1)\n"
          << "create text(name=" << TypicalBlockName(i) << "_text x=" << x + 60 << " y=" << y + 40
          << " width=400 height=160 text='任务" << i << "' alignment=2 font.face='Arial'"
          << " background.mode=1 moveable=1)\n";
    }
    for (int i = 1; i < blocks; ++i) {
      const int x = (i % columns) * 640 + 520, y = (i / columns) * 400 + 120;
      const std::string tag = TypicalBlockName(i) + "|" + TypicalBlockName(i + 1) + "@0";
      const char* legs[] = {"", "h", "i", "j"};
      const int ends[][4] = {{0, 0, 100, 0}, {100, 0, 120, 0}, {98, -12, 120, 0}, {98, 12, 120, 0}};
      for (int leg = 0; leg < 4; ++leg)
        out << "create line(name=line_" << i << legs[leg] << " x1=" << x + ends[leg][0]
            << " y1=" << y + ends[leg][1] << " x2=" << x + ends[leg][2] << " y2=" << y + ends[leg][3]
            << " tag='" << tag << "' pen.width=1 pen.color=0)\n";
    }
    out << "row\n";
  }
  if (!saved) return;
  engine::Canvas canvas;
  if (!canvas.SetDataObject(path.string()).empty()) std::abort();
  if (!canvas.SaveAs(path.string()).empty()) std::abort();
}

// A file of the process's own for `name`, removed when the program ends.
inline std::filesystem::path BenchFile(const std::string& name) {
  const auto path = std::filesystem::temp_directory_path() /
                    ("bench_" + std::to_string(::getpid()) + "_" + name);
  static std::vector<std::filesystem::path>* made = [] {
    auto* list = new std::vector<std::filesystem::path>;
    std::atexit([] {
      for (const auto& file : *made) std::filesystem::remove(file);
    });
    return list;
  }();
  made->push_back(path);
  return path;
}

}  // namespace flow::bench
