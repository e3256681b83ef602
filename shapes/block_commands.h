#pragma once
// Pieces shared by the creation of shape blocks and text blocks: centring a new block on the
// click point, and the create command of a text object (a caption or a free text block).

#include <string>

namespace flow {

// Moves the click point to the top-left corner of a box of the given size centred on it;
// the half sizes are real values and the result is cut toward zero.
void centre_on_point(int& pt_x, int& pt_y, int width, int height);

// What differs between a caption and a free text block; every other attribute is the same.
struct TextObjectLook {
  std::string name;
  std::string border;      // border code, as text
  bool resizeable;         // captions follow their shape, text blocks are resized by hand
  std::string x, y, height, width;  // the box, already written as numbers
  std::string font_size;   // font.height value
  std::string background;  // background.color value
};

// The create command of a new text object reading "none", with an empty tag.
std::string text_create_command(const TextObjectLook& look);

}  // namespace flow
