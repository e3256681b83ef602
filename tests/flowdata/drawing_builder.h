#pragma once
// Builds drawings straight into the canvas engine with the create commands the designer
// sends: shape blocks with their captions, free text blocks and connectors whose segments
// are line objects carrying the connector tag. Used by the flow-data and document tests and
// the flow-data benchmark, so that they do not depend on the drawing code.

#include <string>
#include <vector>

#include "core/quoting.h"
#include "engine/canvas.h"

namespace flow::testing {

class DrawingBuilder {
 public:
  explicit DrawingBuilder(engine::Canvas& canvas) : canvas_(canvas) {}

  // Answers the error text of the first refused command ("" when every command was taken).
  const std::string& error() const { return error_; }

  // A shape block named oval_<n>, rr_<n>, r_<n> or p_<n>, with its caption <name>_text.
  void shape(const std::string& name, const std::string& text = "",
             const std::string& tag = "") {
    shape_at(name, next_x(), 100, 500, 300, text, tag);
  }

  // The same shape at a box of its own.
  void shape_at(const std::string& name, int x, int y, int width, int height,
                const std::string& text = "", const std::string& tag = "") {
    std::string type = "rectangle", extra;
    if (name.rfind("oval_", 0) == 0) type = "ellipse";
    if (name.rfind("rr_", 0) == 0) {
      type = "roundrectangle";
      extra = " ellipseheight='36' ellipsewidth='41'";
    }
    if (name.rfind("p_", 0) == 0) {
      type = "bitmap";
      extra = " filename='picture.bmp'";
    }
    run("create " + type + "(band=detail name=" + name + extra + " x='" + std::to_string(x) +
        "' y='" + std::to_string(y) + "' width='" + std::to_string(width) + "' height='" +
        std::to_string(height) + "' visible='1' moveable=1 resizeable=1"
        " brush.hatch='6' brush.color='16777215' pen.style='0' pen.width='5' pen.color='0'"
        " background.mode='2' background.color='16777215')");
    caption(name + "_text", x + 80, y + 50, text, tag);
  }

  // A free text block text_<n>.
  void text_block(const std::string& name, const std::string& text = "",
                  const std::string& tag = "") {
    caption(name, next_x(), 600, text, tag);
  }

  // Connector <n> from `start` to `end`: the segments of its line style, all with the tag.
  void connector(int n, const std::string& start, const std::string& end, int style = 0) {
    const std::string tag = start + "|" + end + "@" + std::to_string(style);
    std::vector<std::string> suffixes = {""};
    if (style >= 1) suffixes.push_back("a");
    if (style >= 2) suffixes.push_back("b");
    for (const char* s : {"h", "i", "j"}) suffixes.push_back(s);
    for (const std::string& suffix : suffixes) line("line_" + std::to_string(n) + suffix, tag);
  }

  // Any other command, such as an assignment to an object drawn before.
  void assign(const std::string& command) { run(command); }

  // A plain line object with the given tag (grid lines have an empty one).
  void line(const std::string& name, const std::string& tag) {
    run("create line(band=detail name=" + name +
        " x1='10' y1='20' x2='300' y2='40' moveable=0 resizeable=0 tag=" + quote_value(tag) +
        " pen.style='0' pen.width='1' pen.color='0' background.mode='0'"
        " background.color='16777215')");
  }

 private:
  void caption(const std::string& name, int x, int y, const std::string& text,
               const std::string& tag) {
    run("create text(band=detail name=" + name + " x='" + std::to_string(x) + "' y='" +
        std::to_string(y) + "' width='340' height='64' text=" + quote_value(text) +
        " tag=" + quote_value(tag) +
        " color='0' alignment='2' border='0' moveable=1 resizeable=0 font.face='Arial'"
        " font.height='-10' background.mode='1' background.color='16777215')");
  }
  void run(const std::string& command) {
    const std::string answer = canvas_.Modify(command);
    if (error_.empty() && !answer.empty()) error_ = answer + " <- " + command;
  }
  int next_x() { return 100 + 600 * (count_++ % 50); }

  engine::Canvas& canvas_;
  std::string error_;
  int count_ = 0;
};

}  // namespace flow::testing
