#pragma once
// A designer on a real engine canvas with the drawing layout, driven through the scripted
// window system, plus blocks placed with the designer's own create-command texts.
#include <stdexcept>
#include <string>

#include "tests/support/designer_fixture.h"
#include "tests/support/stop_test.h"

namespace flow::testing {

class InteractionTest : public OpenedDesigner {
 protected:
  const engine::Object& object(const std::string& name) {
    const engine::Object* found = canvas.Find(name);
    if (!found) throw std::runtime_error("no object " + name);
    return *found;
  }

  // A shape of `type` ("ellipse", "rectangle", ...) named `shape` at (x, y, w, h) with its
  // caption "<shape>_text" over its middle two thirds, as block creation draws them.
  void addShape(const std::string& type, const std::string& shape, int x, int y, int w, int h) {
    std::string box = "x='" + std::to_string(x) + "' y='" + std::to_string(y) + "' height='" +
                      std::to_string(h) + "' width='" + std::to_string(w) + "'  name=" + shape;
    std::string command;
    if (type == "bitmap") {
      command = "create bitmap(band=detail filename='" + std::string(FLOW_TEST_DATA) +
                "/none.bmp' " + box + " visible='1' resizeable=1  moveable=1  )";
    } else {
      command = "create " + type + "(band=detail " + box +
                " visible='1' resizeable=1  moveable=1 brush.hatch='6' brush.color='32768'"
                " pen.style='0' pen.width='5' pen.color='0'  background.mode='2'"
                " background.color='65280' )";
    }
    require_accepted(canvas.Modify(command), command);
    addText(shape + "_text", x + w / 6, y + h / 6, w * 2 / 3, h * 2 / 3, "0", "553648127", 0);
  }

  // A free text block, as "新建文本" draws it.
  void addTextBlock(const std::string& name, int x, int y, int w, int h,
                    const std::string& border = "2") {
    addText(name, x, y, w, h, border, "16777215", 1);
  }

  // Puts the pointer on (x, y) of the canvas (no scrolling: window units are canvas units).
  void pointAt(int x, int y) { canvas.SetPointerPosition(x, y); }
  void pointAtCentreOf(const std::string& name) {
    const engine::Object& o = object(name);
    pointAt(o.x + o.width / 2, o.y + o.height / 2);
  }

 private:
  void addText(const std::string& name, int x, int y, int w, int h, const std::string& border,
               const std::string& background, int resizeable) {
    std::string command =
        "create text(band=detail color='0' alignment='2' border='" + border +
        "' height.autosize=No  moveable=1  resizeable=" + std::to_string(resizeable) +
        "  x='" + std::to_string(x) + "' y='" + std::to_string(y) + "' height='" +
        std::to_string(h) + "' width='" + std::to_string(w) + "' text='none' name=" + name +
        "  tag=''  font.face='Arial'  font.height='-10'  font.weight='400'  font.family='2' "
        " font.pitch='2'  font.charset='0'  font.italic='0'  font.strikethrough='0' "
        " font.underline='0'  background.mode='2'  background.color='" + background + "')";
    require_accepted(canvas.Modify(command), command);
  }
};

}  // namespace flow::testing
