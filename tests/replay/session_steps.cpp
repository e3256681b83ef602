#include "tests/replay/session_steps.h"

namespace flow::replay {
namespace {

std::string pointText(Point p) {
  return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")";
}

std::string fontText(const FontChoice& f) {
  std::string text;
  auto add = [&text](const std::string& part) { text += (text.empty() ? "" : ", ") + part; };
  if (*f.face) add(f.face);
  if (*f.weight) add(f.weight);
  if (f.points > 0) add(std::to_string(f.points) + " pt");
  if (*f.color) add(f.color);
  if (f.italic) add("italic");
  if (f.underline) add("underlined");
  if (f.strikeout) add("struck out");
  return text.empty() ? "as offered" : text;
}

}  // namespace

std::string describe(const Step& step) {
  switch (step.what) {
    case Do::Press: return "press " + step.text;
    case Do::Click: return "click at " + pointText(step.at);
    case Do::DoubleClick: return "double click at " + pointText(step.at);
    case Do::RightClick: return "right click at " + pointText(step.at);
    case Do::Drag: return "drag from " + pointText(step.at) + " to " + pointText(step.to);
    case Do::Keys: return "keys " + step.text;
    case Do::ChooseMenuItem: return "the menu item " + step.text;
    case Do::AnswerProperties:
      return "the property dialog: name '" + step.text + "', description '" + step.more + "', " +
             step.button;
    case Do::AnswerFont: return "the font dialog: " + fontText(step.font);
    case Do::AnswerColor:
      return "the colour dialog: rgb(" + std::to_string(step.color.red) + ", " +
             std::to_string(step.color.green) + ", " + std::to_string(step.color.blue) + ")";
    case Do::AnswerFileName: return "the file dialog: " + step.text;
    case Do::AnswerMessageBox: return "the message box: " + step.button;
    case Do::Dismiss: return "Esc on the dialog";
  }
  return "?";
}

}  // namespace flow::replay
