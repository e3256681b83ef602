#include "tests/replay/saved_file_difference.h"

#include <algorithm>
#include <sstream>
#include <vector>

namespace flow::replay {
namespace {

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    if (end == std::string::npos) {
      lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

// The words of a line, a quoted text (which may hold blanks, and ~' for a quote) kept whole.
std::vector<std::string> wordsOf(const std::string& line) {
  std::vector<std::string> words;
  std::string word;
  char quote = 0;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quote) {
      word += c;
      if (c == '~' && i + 1 < line.size()) {
        word += line[++i];
      } else if (c == quote) {
        quote = 0;
      }
    } else if (c == ' ') {
      if (!word.empty()) words.push_back(word);
      word.clear();
    } else {
      if (c == '\'' || c == '"') quote = c;
      word += c;
    }
  }
  if (!word.empty()) words.push_back(word);
  return words;
}

// The object a line describes: "create text(name=oval_1_text ..." or "sizing_grid.x=0 ...".
std::string objectOf(const std::string& line) {
  const std::size_t name = line.find("(name=");
  if (name != std::string::npos) {
    const std::size_t end = line.find(' ', name);
    return line.substr(name + 6, end == std::string::npos ? std::string::npos : end - name - 6);
  }
  const std::size_t dot = line.find('.');
  if (dot != std::string::npos && line.find(' ') > dot) return line.substr(0, dot);
  return {};
}

std::string shortened(const std::string& line) {
  constexpr std::size_t kShown = 160;
  return line.size() <= kShown ? line : line.substr(0, kShown) + " ...";
}

// The words that differ, in order, as "recorded -> saved"; or the lines whole when their
// words do not line up.
std::string differingWords(const std::string& recorded, const std::string& saved) {
  const std::vector<std::string> a = wordsOf(recorded), b = wordsOf(saved);
  std::ostringstream out;
  if (a.size() != b.size()) {
    out << "    recorded: " << shortened(recorded) << "\n    saved:    " << shortened(saved)
        << "\n";
    return out.str();
  }
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i]) out << "    " << a[i] << "  ->  " << b[i] << "\n";
  return out.str();
}

std::string missingLine(std::size_t number, const std::string& line, const char* which) {
  std::ostringstream out;
  out << "line " << number << ": only the " << which << " file has it: " << shortened(line) << "\n";
  return out.str();
}

}  // namespace

std::string savedFileDifference(const std::string& recorded, const std::string& saved, int lines) {
  if (recorded == saved) return {};
  const std::vector<std::string> a = linesOf(recorded), b = linesOf(saved);
  std::ostringstream out;
  out << "the saved file differs from the recording (" << a.size() << " lines recorded, "
      << b.size() << " saved):\n";
  int told = 0;
  for (std::size_t i = 0; i < std::max(a.size(), b.size()) && told < lines; ++i) {
    if (i < a.size() && i < b.size() && a[i] == b[i]) continue;
    ++told;
    if (i >= b.size()) {
      out << missingLine(i + 1, a[i], "recorded");
    } else if (i >= a.size()) {
      out << missingLine(i + 1, b[i], "saved");
    } else {
      const std::string object = objectOf(a[i]);
      out << "line " << i + 1 << (object.empty() ? "" : " (" + object + ")") << ":\n"
          << differingWords(a[i], b[i]);
    }
  }
  // Same lines, other bytes: the line ends or the end of the file.
  if (told == 0) out << "the lines are the same; the line ends or the file's end differ\n";
  return out.str();
}

}  // namespace flow::replay
