#pragma once
// A recorded user session as data: what a person did on the main window, one step after the
// other, and the drawing file the session saved at its end. Nothing here knows how the
// designer works inside; the player (session_player.h) turns each step into the clicks, keys
// and dialog answers a person gives.

#include <string>
#include <utility>
#include <vector>

namespace flow::replay {

enum class Do {
  // ---- What the person does to the window ----------------------------------------------------
  Press,        // clicks the button whose caption is `text`
  Click,        // left click at the drawing point `at` (window units)
  DoubleClick,  // left double click at `at`
  RightClick,   // right click at `at`
  Drag,         // left button down at `at`, moved to `to` and let go there
  Keys,         // the key sequence `text` on the window ("Ctrl+Z", "Del", "Shift+Right")
  // ---- Answers to what the action before them opens, in the order it opens them ------------
  ChooseMenuItem,  // the popup's item `text`; an item of a submenu as "边框形式/方框"
  AnswerProperties,  // "设置对象属性": name `text`, description `more`, then the button `button`
  AnswerFont,        // the font dialog: `font`, then 确定
  AnswerColor,       // the colour dialog: `color` (red, green, blue), then 确定
  AnswerFileName,    // a file dialog: the name `text` in the session's folder, confirmed
  AnswerMessageBox,  // a message box: the button whose caption is `button`
  Dismiss,           // the dialog or popup that opens is closed with Esc
};

struct Point {
  int x = 0, y = 0;
};

// A choice in the font dialog; what is left empty keeps what the dialog offered.
struct FontChoice {
  const char* face = "";    // as typed into the face box
  const char* weight = "";  // the weight's caption ("粗体")
  double points = 0;        // the size
  const char* color = "";   // the colour's caption ("蓝色")
  bool italic = false;
  bool underline = false;
  bool strikeout = false;
};

struct Rgb {
  int red = 0, green = 0, blue = 0;
};

struct Step {
  Do what = Do::Press;
  Point at, to;
  std::string text;    // caption, keys, menu item, name or file name
  std::string more;    // the description of AnswerProperties
  std::string button;  // the button that closes a dialog
  FontChoice font;
  Rgb color;
};

struct Session {
  std::string name;   // also the name of its recording, sessions/<name>.PSR
  std::string opens;  // a drawing of drawings/ copied into the session's folder first, or ""
  std::string saves;  // the file, in the session's folder, whose bytes are compared
  std::vector<Step> steps;
};

// ---- Steps as a session's table writes them --------------------------------------------------

inline Step step(Do what, std::string text = "") {
  Step made;
  made.what = what;
  made.text = std::move(text);
  return made;
}
inline Step atPoint(Do what, int x, int y) {
  Step made = step(what);
  made.at = {x, y};
  return made;
}

inline Step press(const char* caption) { return step(Do::Press, caption); }
inline Step click(int x, int y) { return atPoint(Do::Click, x, y); }
inline Step doubleClick(int x, int y) { return atPoint(Do::DoubleClick, x, y); }
inline Step rightClick(int x, int y) { return atPoint(Do::RightClick, x, y); }
inline Step drag(int x, int y, int to_x, int to_y) {
  Step made = atPoint(Do::Drag, x, y);
  made.to = {to_x, to_y};
  return made;
}
inline Step keys(const char* sequence) { return step(Do::Keys, sequence); }

inline Step menuItem(const char* path) { return step(Do::ChooseMenuItem, path); }
inline Step properties(const char* name, const char* description, const char* button = "确定") {
  Step made = step(Do::AnswerProperties, name);
  made.more = description;
  made.button = button;
  return made;
}
inline Step fontChoice(FontChoice choice) {
  Step made = step(Do::AnswerFont);
  made.font = choice;
  return made;
}
inline Step colorChoice(int red, int green, int blue) {
  Step made = step(Do::AnswerColor);
  made.color = {red, green, blue};
  return made;
}
inline Step fileName(const char* name) { return step(Do::AnswerFileName, name); }
inline Step messageBox(const char* button) {
  Step made = step(Do::AnswerMessageBox);
  made.button = button;
  return made;
}
inline Step dismiss() { return step(Do::Dismiss); }

inline bool isAnswer(const Step& step) {
  switch (step.what) {
    case Do::Press:
    case Do::Click:
    case Do::DoubleClick:
    case Do::RightClick:
    case Do::Drag:
    case Do::Keys: return false;
    default: return true;
  }
}

// The step as a sentence for failure messages ("right click at (1200, 450)").
std::string describe(const Step& step);

}  // namespace flow::replay
