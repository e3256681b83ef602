#pragma once
// The lines of a drawing file after its two header lines: blank lines and lines that begin
// with '#' are passed over, "row" adds a data row, and every other line holds commands.
//
// A large file is read on several threads: each reads a share of the lines, preparing the
// objects of its create lines apart from the document, and the calling thread then adds
// them and runs the other lines in file order. Only the checks that depend on the drawing
// (names and stacking keys in use, the objects an assignment names) wait for that step, so
// the drawing, or the first refused line and its reason, come out as on one thread.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/document.h"

namespace engine {

struct ReadOptions {
  // Threads to read with; 0 takes one per processor, up to kMaxReadThreads.
  unsigned threads = 0;
  // Fewer bytes of lines than this are read on the calling thread alone: starting threads
  // would cost more than they save.
  std::size_t parallelFromBytes = std::size_t{1} << 20;
  // The memory reading may take, in bytes; 0 takes what the machine has free within the
  // process's limits (engine/memory_budget.h).
  std::uint64_t memoryBytes = 0;
  // A file is read in pieces of about this size (whole lines), so it is never whole in
  // memory; the memory the drawing takes is looked at after each piece.
  std::size_t pieceBytes = std::size_t{2} << 20;
};
inline constexpr unsigned kMaxReadThreads = 4;

inline constexpr std::string_view kNotUtf8Error =
    "not a drawing file: the text is not valid UTF-8";

// A line the reader refused, and the reason it gave (line 0: none).
struct LineRefusal {
  std::size_t line = 0;
  std::string reason;
};

// Reads `lines`, whose first line is line number `firstLine` of the file, into `into`.
// Answers "" or the first refusal, naming its line (and noting it in `refusal`, if given);
// kNotUtf8Error, before any refusal, when the lines are not all UTF-8.
std::string ReadDrawingLines(std::string_view lines, std::size_t firstLine, Document& into,
                             const ReadOptions& options, LineRefusal* refusal = nullptr);

// `text` without the blanks (spaces, tabs, carriage returns) at either end.
std::string_view TrimLine(std::string_view text);
// "line <n>: <message>".
std::string LineError(std::size_t line, std::string_view message);

}  // namespace engine
