#include "engine/drawing_reader.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>

#include "engine/file_format.h"
#include "engine/psr_file.h"
#include "engine/utf8.h"

namespace engine {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// The fewest bytes a line that makes an object takes ("create text(name=a)"): what the room
// made for a file's objects is bounded by, whatever its first lines are like.
constexpr std::uint64_t kFewestBytesPerObject = 20;

// The first line of `text` (without its line end), taken off the front.
std::string_view TakeLine(std::string_view& text) {
  const std::size_t end = text.find('\n');
  std::string_view line = text.substr(0, end);
  text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

std::string MebibytesText(std::uint64_t bytes) { return std::to_string(bytes >> 20) + " MiB"; }

}  // namespace

DrawingReader::DrawingReader(DrawingTarget& into, const ReadOptions& options, std::uint64_t bytes)
    : into_(into),
      options_(options),
      budget_(options.memoryBytes ? MemoryBudget::Of(options.memoryBytes)
                                  : MemoryBudget::FromSystem()),
      bytes_(bytes) {}

void DrawingReader::MakeRoomLike(std::string_view firstLines) {
  // Growing the indexes as the objects come would cost a good part of the open: room is made
  // once, for as many objects as the file holds if all its lines are like its first piece's
  // (a saved drawing writes an object in 500 to 550 bytes, one written by hand or by a
  // script in a quarter of that). What a hostile file could claim is bounded by the memory
  // (the room made takes about sixteen bytes an object).
  if (bytes_ == 0 || firstLines.empty()) return;
  std::uint64_t lines = 0;
  for (const char* at = firstLines.data();
       const void* end = std::memchr(at, '\n', firstLines.data() + firstLines.size() - at);
       at = static_cast<const char*>(end) + 1)
    ++lines;
  const std::uint64_t expected =
      std::min({bytes_ / firstLines.size() * lines + lines, bytes_ / kFewestBytesPerObject,
                budget_.Allowed() / 64});
  if (expected > 0) into_.ReserveObjects(static_cast<std::size_t>(expected));
}

// The problem names the version, for the message that says which versions this program reads.
void DrawingReader::RefuseNewerFormat(int version) {
  refused_ = true;
  error_ = LineError(1, "a drawing file of version " + std::to_string(version) +
                            ", newer than this program reads (versions " +
                            std::to_string(kFirstFileFormat) + " to " +
                            std::to_string(kNewestFileFormat) + ")");
  problem_ = {FileProblemKind::NewerFormat, 0, 1, std::to_string(version)};
}

void DrawingReader::Refuse(FileProblemKind kind, std::size_t line, std::string message) {
  refused_ = true;
  if (kind == FileProblemKind::BadLine) {
    error_ = LineError(line, message);
    problem_ = {kind, 0, line, std::move(message)};
  } else {
    error_ = std::move(message);
    problem_ = {kind, 0, 0, {}};
  }
}

void DrawingReader::RunOutOfMemory() {
  stopped_ = true;
  notUtf8_ = false;
  Refuse(FileProblemKind::TooLarge, 0,
         "the drawing needs more memory than is free (" + MebibytesText(budget_.Allowed()) + ")");
}

bool DrawingReader::ReadHeader(std::string_view& piece, bool last) {
  while (part_ != Part::Body && !refused_ && (!piece.empty() || last)) {
    if (first_ && piece.substr(0, kByteOrderMark.size()) == kByteOrderMark)
      piece.remove_prefix(kByteOrderMark.size());
    first_ = false;
    // A text that ends inside its header still has its (missing, so empty) lines.
    const std::string_view line = TakeLine(piece);
    if (!IsValidUtf8(line)) {
      notUtf8_ = true;
      return false;
    }
    if (part_ == Part::Header) {
      const int version = PsrHeaderVersion(line);
      if (version == 0) {
        Refuse(FileProblemKind::NotADrawing, 1,
               LineError(1, std::string("not a drawing file (expected '") + kPsrHeader + "')"));
      } else if (version > kNewestFileFormat) {
        RefuseNewerFormat(version);
      }
      part_ = Part::Layout;
      line_ = 2;
      continue;
    }
    const std::string_view layout = TrimLine(line);
    if (layout.substr(0, 6) != "layout" ||
        (layout.size() > 6 && layout[6] != ' ' && layout[6] != '\t')) {
      Refuse(FileProblemKind::BadLine, 2, "expected 'layout <name>'");
    } else if (std::string error = into_.BuildLayout(TrimLine(layout.substr(6))); !error.empty()) {
      Refuse(FileProblemKind::BadLine, 2, std::move(error));
    }
    part_ = Part::Body;
    line_ = 3;
  }
  return part_ == Part::Body && !refused_;
}

void DrawingReader::ReadBody(std::string_view lines) {
  if (lines.empty()) return;
  if (std::exchange(firstBody_, false)) MakeRoomLike(lines);
  LineRefusal refusal;
  const std::string error = into_.ReadLines(lines, line_, options_, &refusal);
  if (!error.empty()) {
    if (refusal.line == 0) {
      notUtf8_ = true;  // the reason that stands, whatever else the text holds
    } else {
      Refuse(FileProblemKind::BadLine, refusal.line, std::move(refusal.reason));
    }
    return;
  }
  // memchr runs over a whole line at once.
  for (const char* at = lines.data(); const void* end = std::memchr(at, '\n', lines.data() + lines.size() - at);
       at = static_cast<const char*>(end) + 1)
    ++line_;
}

void DrawingReader::Feed(std::string_view piece) {
  if (notUtf8_ || stopped_) return;
  try {
    if (!refused_ && part_ != Part::Body && !ReadHeader(piece, false) && !refused_) return;
    if (refused_) {
      // Only a text that is not UTF-8 can change the outcome now.
      if (!IsValidUtf8(piece)) notUtf8_ = true;
      return;
    }
    ReadBody(piece);
    if (!refused_ && !notUtf8_ && budget_.Exceeded()) RunOutOfMemory();
  } catch (const std::bad_alloc&) {
    RunOutOfMemory();
  }
}

std::string DrawingReader::Finish(FileProblem* problem) {
  if (!notUtf8_ && !refused_ && part_ != Part::Body) {
    std::string_view nothing;
    ReadHeader(nothing, true);
  }
  if (notUtf8_) {
    if (problem) *problem = {FileProblemKind::NotADrawing, 0, 0, {}};
    return std::string(kNotUtf8Error);
  }
  if (refused_) {
    if (problem) *problem = problem_;
    return error_;
  }
  into_.FitRoomToObjects();
  return {};
}

}  // namespace engine
