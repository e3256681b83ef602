// What flowtool tells a person is Chinese: the message of every failure, warning and note on
// standard error, and the help of every command. Only what the person types or a program
// reads stays as it is: file names, options and their values, format and field names, and the
// engine's own detail in brackets.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/cli/drawing_folder.h"
#include "tests/cli/flowtool_run.h"

namespace {

using flowtool_run::flowtool;
using flowtool_run::ToolRun;

bool has_chinese(const std::string& text) {
  // Every CJK ideograph and the full-width punctuation start with a byte of 0xE3..0xE9.
  for (unsigned char c : text)
    if (c >= 0xE3 && c <= 0xE9) return true;
  return false;
}

// Removes every span from `open` to the next `close` (both included).
std::string without_spans(std::string text, const std::string& open, const std::string& close) {
  for (std::size_t at = text.find(open); at != std::string::npos; at = text.find(open, at)) {
    const std::size_t end = text.find(close, at + open.size());
    if (end == std::string::npos) break;
    text.replace(at, end + close.size() - at, " ");
  }
  return text;
}

// The English words of `text` that a person would have to read: lower-case words of three
// letters or more, leaving out object names, what was typed (`typed`), the usage lines (a syntax), options,
// quoted names, a file's element names, the engine's bracketed detail and the words a person
// types as values.
std::vector<std::string> english_words(std::string text, const std::vector<std::string>& typed) {
  for (const std::string& word : typed)
    for (std::size_t at = text.find(word); word.size() > 1 && at != std::string::npos;
         at = text.find(word, at))
      text.replace(at, word.size(), " ");
  std::string kept;
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    const std::string line = text.substr(start, end - start);
    if (line.find("用法：") == std::string::npos) kept += line + "\n";
    start = end + 1;
  }
  // Element names of a BPMN file, as it writes them (<task>), are names too.
  kept = without_spans(without_spans(without_spans(kept, "（", "）"), "'", "'"), "<", ">");
  static const std::vector<std::string> values = {
      "flowtool", "flowdata", "check", "export", "layout", "convert", "help", "csv", "json", "text", "png", "jpg",
      "svg", "pdf", "bpmn", "white", "transparent", "null", "error", "warning", "severity",
      "code", "objects", "message", "connector", "from", "label", "blocks", "flows"};
  std::vector<std::string> words;
  for (std::size_t i = 0; i < kept.size();) {
    if (kept.compare(i, 2, "--") == 0) {  // an option
      while (i < kept.size() && (std::isalnum(static_cast<unsigned char>(kept[i])) ||
                                 kept[i] == '-'))
        ++i;
      continue;
    }
    // Object names (line_2, r_9) and numbers are names, not words.
    std::size_t end = i;
    bool name = false;
    while (end < kept.size() && (std::isalnum(static_cast<unsigned char>(kept[end])) || kept[end] == '_')) {
      name = name || !std::isalpha(static_cast<unsigned char>(kept[end]));
      ++end;
    }
    const std::string word = kept.substr(i, end - i);
    const bool upper = !word.empty() && std::isupper(static_cast<unsigned char>(word[0]));
    if (word.size() >= 3 && !upper && !name &&
        std::find(values.begin(), values.end(), word) == values.end())
      words.push_back(word);
    i = end > i ? end : i + 1;
  }
  return words;
}

class FlowtoolMessages : public flowtool_run::DrawingFolderTest {
 protected:
  FlowtoolMessages() : DrawingFolderTest("flowtool_messages") {}

  // The joined pair and a connector whose end block is missing; `far` places a third block
  // far beyond what a PNG may hold.
  std::string drawing(const std::string& name, bool far = false) {
    return DrawingFolderTest::drawing(name, [far](flow::testing::DrawingBuilder& draw) {
      draw.connector(2, "r_1", "r_9");
      if (far) draw.shape_at("r_2", 2000000, 0, 500, 300, "远处");
    });
  }

  std::string file(const std::string& name, const std::string& text) {
    std::ofstream(path(name)) << text;
    return path(name);
  }
};

TEST_F(FlowtoolMessages, EveryFailureWarningAndNoteIsChinese) {
  const std::string good = drawing("流程.PSR");
  const std::string wide = drawing("宽.PSR", true);
  const std::string empty = file("空.PSR", "FLOWDESIGN PSR 1\nlayout d_flow_design_draw\nrow\n");
  const std::string notDrawing = file("不是.PSR", "hello\n");
  const std::string missing = path("缺少.PSR");
  const std::string png = path("图.png");
  // BPMN models: one the drawing shows only in part, a broken one, one with a DTD.
  const std::string model_start =
      "<definitions xmlns=\"http://www.omg.org/spec/BPMN/20100524/MODEL\"><process id=\"P\">";
  const std::string partly = file("部分.bpmn", model_start +
      "<task id=\"A\"/><boundaryEvent id=\"B\" attachedToRef=\"A\"/><task id=\"A\"/></process></definitions>");
  const std::string broken = file("坏.bpmn", model_start + "<task id=\"A\"></process></definitions>");
  const std::string doctype = file("实体.xml", "<?xml version=\"1.0\"?>\n<!DOCTYPE d [<!ENTITY e SYSTEM "
                                              "\"file:///etc/passwd\">]>\n<definitions>&e;</definitions>");
  const std::string converted = path("转换.PSR");
  struct Case {
    std::vector<std::string> args;
    int status;
  };
  std::vector<Case> cases = {
      {{"bogus"}, 2},
      {{"help", "bogus"}, 2},
      {{"flowdata"}, 2},
      {{"flowdata", good, good}, 2},
      {{"flowdata", "--format", "xml", good}, 2},
      {{"flowdata", "--format"}, 2},
      {{"flowdata", "--verbose", good}, 2},
      {{"flowdata", "--max-levels"}, 2},
      {{"flowdata", "--max-levels", "many", good}, 2},
      {{"flowdata", missing}, 1},
      {{"flowdata", notDrawing}, 1},
      {{"flowdata", dir_.string()}, 1},
      {{"flowdata", "--max-levels", "1", good}, 1},
      {{"check"}, 2},
      {{"check", "--colour", good}, 2},
      {{"check", missing}, 1},
      {{"check", broken}, 1},
      {{"check", "--max-levels", "0", good}, 2},
      {{"check", "--max-levels=1", good}, 1},
      {{"layout", good}, 2},
      {{"layout", "--direction", "BT", good, path("排列.PSR")}, 2},
      {{"layout", missing, path("排列.PSR")}, 1},
      {{"layout", good, path("缺少/排列.PSR")}, 1},
      {{"flowdata", path("缺少.bpmn")}, 1},
      {{"flowdata", partly}, 0},  // the notes of what is not shown
      {{"convert"}, 2},
      {{"convert", partly}, 2},
      {{"convert", partly, png}, 2},
      {{"convert", "--verbose", partly, converted}, 2},
      {{"convert", partly, converted, converted}, 2},
      {{"convert", path("缺少.bpmn"), converted}, 1},
      {{"convert", broken, converted}, 1},
      {{"convert", doctype, converted}, 1},
      {{"convert", dir_.string(), converted}, 1},
      {{"convert", partly, path("缺少/转换.PSR")}, 1},
      {{"convert", partly, converted}, 0},
  };
  if (FLOWTOOL_HAS_EXPORT) {
    const std::vector<Case> exports = {
        {{"export"}, 2},
        {{"export", good}, 2},
        {{"export", "--bogus", good, png}, 2},
        {{"export", good, png, "--scale"}, 2},
        {{"export", "--scale", "0", good, png}, 2},
        {{"export", "--scale", "2", "--width", "100", good, png}, 2},
        {{"export", "--page", "A4", good, png}, 2},
        {{"export", "--landscape", good, path("图.pdf")}, 2},
        {{"export", "--background", "transparent", good, path("图.jpg")}, 2},
        {{"export", good, "-"}, 2},
        {{"export", missing, png}, 1},
        {{"export", good, path("图.gif")}, 1},
        {{"export", good, path("缺少/图.png")}, 1},
        {{"export", wide, path("宽.png")}, 1},
        {{"export", "--width", "30", good, png}, 1},
        {{"export", empty, png}, 0},                         // the note of a blank picture
        {{"export", good, path("流程.bpmn")}, 0},            // the connector left out
        {{"export", good, path("缺少/流程.bpmn")}, 1},
        {{"export", "--max-levels", "many", good, path("流程.bpmn")}, 2},
        {{"export", "--max-levels", "5", good, png}, 2},
        {{"export", "--max-levels=1", good, path("流程.bpmn")}, 1},
    };
    cases.insert(cases.end(), exports.begin(), exports.end());
  }
  for (const Case& c : cases) {
    std::string joined;
    for (const std::string& arg : c.args) joined += arg + " ";
    SCOPED_TRACE(joined);
    const ToolRun run = flowtool(c.args);
    EXPECT_EQ(run.status, c.status) << run.err;
    ASSERT_FALSE(run.err.empty());
    EXPECT_EQ(run.err.rfind("flowtool", 0), 0u) << run.err;
    EXPECT_TRUE(has_chinese(run.err.substr(0, run.err.find('\n')))) << run.err;
    // The test's folder is named by the machine, not by flowtool: spelt as the test spells
    // it, or with its links followed, it holds no words of a message.
    std::vector<std::string> typed = c.args;
    typed.push_back(dir_.string());
    typed.push_back(std::filesystem::canonical(dir_).string());
    EXPECT_EQ(english_words(run.err, typed), std::vector<std::string>{}) << run.err;
  }
}

TEST_F(FlowtoolMessages, TheHelpOfEveryCommandIsChinese) {
  const ToolRun list = flowtool({"help"});
  ASSERT_EQ(list.status, 0);
  EXPECT_EQ(english_words(list.out, {}), std::vector<std::string>{}) << list.out;
  std::vector<std::string> commands = {"flowdata", "check", "layout", "convert"};
  if (FLOWTOOL_HAS_EXPORT) commands.push_back("export");
  for (const std::string& command : commands) {
    SCOPED_TRACE(command);
    const ToolRun help = flowtool({"help", command});
    ASSERT_EQ(help.status, 0);
    // Below the usage line: what the command does, its options, its exit statuses.
    const std::size_t below = help.out.find("\n\n");
    ASSERT_NE(below, std::string::npos) << help.out;
    const std::string text = help.out.substr(below + 2);
    EXPECT_TRUE(has_chinese(text)) << help.out;
    EXPECT_NE(text.find("退出状态"), std::string::npos) << help.out;
    EXPECT_EQ(english_words(help.out, {}), std::vector<std::string>{}) << help.out;
    // The list of commands says what each does beside its usage.
    const std::string summary = text.substr(0, text.find('\n'));
    EXPECT_NE(list.out.find("\n      " + summary + "\n"), std::string::npos) << list.out;
  }
}

}  // namespace
