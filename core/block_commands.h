#pragma once
// The create commands of new blocks: a shape of a kind with its caption, and a free text
// block; and centring a new block on the click point.

#include <string>

#include "core/kinds.h"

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

// The create command of a shape of `kind` named `name` in the box x, y, w, h; a picture
// shows `picture_file`.
std::string shape_create_command(const Kind& kind, const std::string& name, int x, int y,
                                 int width, int height, const std::string& picture_file);
// A caption's create command: the middle of its shape's box that the kind's caption margin
// leaves (two thirds, or half of a diamond), written with their fractions, transparent and
// without border.
std::string caption_create_command(const Kind& kind, const std::string& caption, int x, int y,
                                   int width, int height, const std::string& font_size);
// A free text block's: its own box, a white background and the border `border`.
std::string text_block_create_command(const std::string& name, int x, int y, int width,
                                      int height, const std::string& border,
                                      const std::string& font_size);

}  // namespace flow
