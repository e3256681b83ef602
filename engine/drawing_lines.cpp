#include "engine/drawing_lines.h"

#include <sched.h>

#include "engine/document.h"
#include "engine/line_shares.h"

namespace engine {
namespace line_detail {

LineKind Classify(std::string_view& line) {
  line = TrimLine(line);
  if (line.empty() || line.front() == '#') return LineKind::Skip;
  if (line == "row") return LineKind::Row;
  return LineKind::Commands;
}

std::string Refuse(LineRefusal* refusal, std::size_t line, std::string_view reason) {
  if (refusal) *refusal = {line, std::string(reason)};
  return LineError(line, reason);
}

std::vector<std::string_view> SplitAtLineEnds(std::string_view text, std::size_t count) {
  std::vector<std::string_view> pieces;
  std::size_t start = 0;
  for (std::size_t i = 1; i < count; ++i) {
    std::size_t target = std::max(start, text.size() / count * i);
    std::size_t end = text.find('\n', target);
    if (end == std::string_view::npos) break;
    pieces.push_back(text.substr(start, end + 1 - start));
    start = end + 1;
  }
  pieces.push_back(text.substr(start));
  return pieces;
}

namespace {

// The processors this process may run on (fewer than the machine has under a CPU mask).
unsigned UsableProcessors() {
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof(set), &set) == 0) return static_cast<unsigned>(CPU_COUNT(&set));
  return std::thread::hardware_concurrency();
}

}  // namespace

unsigned ThreadsFor(const ReadOptions& options) {
  if (options.threads > 0) return std::min(options.threads, 64u);
  return std::clamp(UsableProcessors(), 1u, kMaxReadThreads);
}

}  // namespace line_detail

std::string_view TrimLine(std::string_view text) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

std::string LineError(std::size_t line, std::string_view message) {
  std::string out = "line " + std::to_string(line) + ": ";
  out.append(message);
  return out;
}

std::string ReadDrawingLines(std::string_view lines, std::size_t firstLine, Document& into,
                             const ReadOptions& options, LineRefusal* refusal) {
  return line_detail::ReadLinesInto(lines, firstLine, into, options, refusal);
}

std::string Document::ReadLines(std::string_view lines, std::size_t firstLine,
                                const ReadOptions& options, LineRefusal* refusal) {
  return ReadDrawingLines(lines, firstLine, *this, options, refusal);
}

}  // namespace engine
