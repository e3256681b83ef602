#pragma once
// A drawing file's text read piece by piece as it comes from the file, into a fresh document:
// the file is never whole in memory, so its size is bounded only by the memory the drawing
// itself takes, which the reader watches (engine/memory_budget.h). The outcome is the same as
// reading the whole text at once (engine/psr_file.h, ReadDrawing): the drawing, or the first
// refused line and its reason; and a text that is not UTF-8 anywhere is refused as that,
// whatever else is wrong in it.

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/drawing_target.h"
#include "engine/drawing_lines.h"
#include "engine/file_problem.h"
#include "engine/memory_budget.h"

namespace engine {

class DrawingReader {
 public:
  // `bytes`, when known, is the size of the whole text: room is made for the objects it will
  // bring, as far as the memory allows, once its first piece shows what its lines are like.
  DrawingReader(DrawingTarget& into, const ReadOptions& options, std::uint64_t bytes = 0);

  // The next piece of the text: whole lines, the last piece of the file alone may end
  // without a line end.
  void Feed(std::string_view piece);
  // Whether the rest of the text can no longer change the outcome (the drawing needs more
  // memory than the budget): the caller may stop feeding.
  bool Stopped() const { return stopped_; }
  // After the last piece: "" or why the text was refused, noted in `problem` when given.
  std::string Finish(FileProblem* problem);

 private:
  enum class Part { Header, Layout, Body };
  // Takes the header's lines off the front of `piece`; false while they are not all read.
  bool ReadHeader(std::string_view& piece, bool last);
  void ReadBody(std::string_view lines);
  // Makes room for the objects of a file whose lines are like `firstLines`.
  void MakeRoomLike(std::string_view firstLines);
  void Refuse(FileProblemKind kind, std::size_t line, std::string message);
  void RefuseNewerFormat(int version);
  void RunOutOfMemory();

  DrawingTarget& into_;
  ReadOptions options_;
  MemoryBudget budget_;
  std::uint64_t bytes_;  // of the whole text, 0 when unknown
  bool firstBody_ = true;
  Part part_ = Part::Header;
  bool first_ = true;
  std::size_t line_ = 1;  // of the next line to read
  // The outcome once known: a refusal stands only if the rest of the text is UTF-8.
  bool refused_ = false;
  bool notUtf8_ = false;
  bool stopped_ = false;
  FileProblem problem_;
  std::string error_;
};

}  // namespace engine
