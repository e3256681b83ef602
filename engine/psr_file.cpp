#include "engine/psr_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <new>
#include <span>

#include "engine/drawing_lines.h"
#include "engine/drawing_reader.h"
#include "engine/file_format.h"
#include "engine/properties.h"
#include "engine/saved_attributes.h"
#include "engine/utf8.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

void AppendValue(std::string& out, const Object& object, PropId id) {
  if (IsTextProp(id)) {
    AppendQuoted(out, TextOf(object, id));
  } else {
    AppendProp(out, object, id);
  }
}

void AppendAssignment(std::string& out, const Object& object, PropId id) {
  out += object.name;
  out += '.';
  out += PropName(id);
  out += '=';
  AppendValue(out, object, id);
}

void WriteLayoutObject(std::string& out, const Object& object) {
  // Every property of a create line but the name, which the assignments carry.
  bool first = true;
  for (PropId id : std::span(kSavedOrder).subspan(1)) {
    if (!first) out += ' ';
    first = false;
    AppendAssignment(out, object, id);
  }
  for (PropId id : kLaterProps) {
    if (!DiffersFromDefault(object, id)) continue;
    out += ' ';
    AppendAssignment(out, object, id);
  }
  out += '\n';
}

// The attributes in kSavedOrder (name first), which opening reads fastest.
void WriteCreate(std::string& out, const Object& object) {
  out += "create ";
  out += TypeName(object.type);
  out += '(';
  bool first = true;
  for (PropId id : kSavedOrder) {
    if (!first) out += ' ';
    first = false;
    out += PropName(id);
    out += '=';
    if (id == PropId::Name) {
      out += object.name;  // a name is letters, digits and '_': never quoted
    } else {
      AppendValue(out, object, id);
    }
  }
  out += " stack=";
  char key[24];
  out.append(key, std::to_chars(key, key + sizeof key, object.stack_key).ptr);
  // A later version's properties only where they are used, so that a drawing that uses none
  // is written as before.
  for (PropId id : kLaterProps) {
    if (!DiffersFromDefault(object, id)) continue;
    out += ' ';
    out += PropName(id);
    out += '=';
    AppendValue(out, object, id);
  }
  out += ")\n";
}

// The kind of a failed system call's error, where a caller would explain it in its own way.
FileProblemKind KindOfSystemError(int errorNumber) {
  switch (errorNumber) {
    case EACCES:
    case EPERM: return FileProblemKind::NoPermission;
    case ENAMETOOLONG: return FileProblemKind::NameTooLong;
    case ELOOP: return FileProblemKind::LinkLoop;
    default: return FileProblemKind::System;
  }
}

// `message`, its kind noted in `problem` when the caller asked for it.
std::string Failed(FileProblem* problem, FileProblemKind kind, std::string message,
                   int errorNumber = 0) {
  if (kind == FileProblemKind::System) kind = KindOfSystemError(errorNumber);
  if (problem) *problem = {kind, errorNumber, 0, {}};
  return message;
}

// Hands the file's text to `reader` in pieces that end at line ends, as it is read; "" or
// why the file could not be read. A line longer than a piece grows the piece.
std::string ReadInPieces(int fd, std::size_t pieceBytes, DrawingReader& reader,
                         FileProblem* problem) {
  std::size_t capacity = std::max<std::size_t>(pieceBytes, 1);
  // Uninitialised: filling the buffer first would cost as much as a good part of reading it.
  auto buffer = std::make_unique_for_overwrite<char[]>(capacity);
  std::size_t held = 0;  // bytes in the buffer: the start of a line not yet handed on, then more
  for (;;) {
    if (held == capacity) {
      auto larger = std::make_unique_for_overwrite<char[]>(capacity * 2);
      std::memcpy(larger.get(), buffer.get(), held);
      buffer = std::move(larger);
      capacity *= 2;
    }
    const ssize_t got = ::read(fd, buffer.get() + held, capacity - held);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return Failed(problem, FileProblemKind::System, "the file cannot be read", errno);
    if (got == 0) break;
    held += static_cast<std::size_t>(got);
    // Hand on what ends with a line end, once a piece's worth has come.
    if (held < capacity) continue;
    const std::string_view text(buffer.get(), held);
    const std::size_t lineEnd = text.rfind('\n');
    if (lineEnd == std::string_view::npos) continue;
    reader.Feed(text.substr(0, lineEnd + 1));
    if (reader.Stopped()) return {};
    held -= lineEnd + 1;
    std::memmove(buffer.get(), buffer.get() + lineEnd + 1, held);
  }
  if (held > 0) reader.Feed(std::string_view(buffer.get(), held));
  return {};
}

}  // namespace

namespace {

// The text goes out in pieces of about this size: a large drawing is never whole in memory.
constexpr std::size_t kWritePieceBytes = std::size_t{1} << 20;

// The file text gathered into pieces for `put`.
class PieceWriter {
 public:
  explicit PieceWriter(PutPiece put) : put_(put) { text_.reserve(kWritePieceBytes + 65536); }
  std::string& text() { return text_; }
  // After each line: hands on a piece once one has gathered.
  void LineDone() {
    if (text_.size() >= kWritePieceBytes) Hand();
  }
  bool Finish() {
    Hand();
    return ok_;
  }

 private:
  void Hand() {
    if (ok_ && !text_.empty()) ok_ = put_(text_);
    text_.clear();
  }
  PutPiece put_;
  std::string text_;
  bool ok_ = true;
};

// The layout's own objects, from its reference: their properties, or "destroy" for those the
// drawing removed.
void WriteLayoutObjects(PieceWriter& out, std::string_view layout,
                        const std::vector<const Object*>& layoutObjects) {
  Document reference;
  reference.BuildLayout(layout);
  for (const Object* own : reference.CreationOrder()) {
    auto kept = std::find_if(layoutObjects.begin(), layoutObjects.end(),
                             [&](const Object* object) { return object->name == own->name; });
    if (kept != layoutObjects.end()) {
      WriteLayoutObject(out.text(), **kept);
    } else {
      out.text() += "destroy " + own->name + "\n";
    }
  }
}

void WriteHeader(PieceWriter& out, int version, std::string_view layout, std::string_view comments) {
  out.text() += PsrHeader(version);
  out.text() += "\nlayout ";
  out.text() += layout;
  out.text() += '\n';
  out.text() += comments;
}

void WriteRows(PieceWriter& out, int rows) {
  for (int row = 0; row < rows; ++row) {
    out.text() += "row\n";
    out.LineDone();
  }
}

}  // namespace

bool WriteDrawingTo(const Document& document, const LeaveOutNames& leaveOut, PutPiece put) {
  PieceWriter out(put);
  // The first line names the lowest version that holds every object written.
  int version = kFirstFileFormat;
  document.ForEachCreated([&](const Object& object) {
    if (!leaveOut || document.IsLayoutObject(object) || !leaveOut(object.name))
      version = std::max(version, FileFormatNeededBy(object));
    return true;
  });
  WriteHeader(out, version, document.Layout(), {});
  std::vector<const Object*> layoutObjects;
  document.ForEachCreated([&](const Object& object) {
    if (document.IsLayoutObject(object)) layoutObjects.push_back(&object);
    return true;
  });
  WriteLayoutObjects(out, document.Layout(), layoutObjects);
  document.ForEachCreated([&](const Object& object) {
    if (document.IsLayoutObject(object) || (leaveOut && leaveOut(object.name))) return true;
    WriteCreate(out.text(), object);
    out.LineDone();
    return true;
  });
  WriteRows(out, document.RowCount());
  return out.Finish();
}

bool WriteDrawingTo(std::string_view layout, const std::vector<WrittenObject>& objects, int rows,
                    std::string_view comments, PutPiece put) {
  PieceWriter out(put);
  int version = kFirstFileFormat;
  for (const WrittenObject& written : objects)
    version = std::max(version, FileFormatNeededBy(*written.object));
  WriteHeader(out, version, layout, comments);
  std::vector<const Object*> layoutObjects;
  for (const WrittenObject& written : objects)
    if (written.layout) layoutObjects.push_back(written.object);
  WriteLayoutObjects(out, layout, layoutObjects);
  for (const WrittenObject& written : objects) {
    if (written.layout) continue;
    WriteCreate(out.text(), *written.object);
    out.LineDone();
  }
  WriteRows(out, rows);
  return out.Finish();
}

std::string WriteDrawing(const Document& document, const LeaveOutNames& leaveOut) {
  std::string text;
  WriteDrawingTo(document, leaveOut, [&](std::string_view piece) {
    text.append(piece);
    return true;
  });
  return text;
}

std::string WriteDrawing(std::string_view layout, const std::vector<WrittenObject>& objects,
                         int rows, std::string_view comments) {
  std::string text;
  WriteDrawingTo(layout, objects, rows, comments, [&](std::string_view piece) {
    text.append(piece);
    return true;
  });
  return text;
}

std::string ReadDrawing(std::string_view text, DrawingTarget& into, const ReadOptions& options,
                        FileProblem* problem) {
  // In pieces, as a file is read, so that the memory the drawing takes is watched as it grows.
  DrawingReader reader(into, options);
  while (!text.empty() && !reader.Stopped()) {
    const std::size_t piece = std::max<std::size_t>(options.pieceBytes, 1);
    std::size_t end = text.size();
    if (end > piece) {
      const std::size_t lineEnd = text.rfind('\n', piece - 1);
      const std::size_t longLineEnd = text.find('\n', piece);
      if (lineEnd != std::string_view::npos) {
        end = lineEnd + 1;
      } else if (longLineEnd != std::string_view::npos) {
        end = longLineEnd + 1;
      }
    }
    reader.Feed(text.substr(0, end));
    text.remove_prefix(end);
  }
  return reader.Finish(problem);
}

std::string SaveDrawingFile(const Document& document, const std::string& path,
                            const LeaveOutNames& leaveOut) {
  return SaveDrawing(document, path, leaveOut).message;
}

SaveResult SaveDrawing(const Document& document, const std::string& path,
                       const LeaveOutNames& leaveOut) {
  try {
    return AtomicSaveWith(path, [&](PutPiece put) { return WriteDrawingTo(document, leaveOut, put); });
  } catch (const std::bad_alloc&) {
    // The file is replaced only once complete: it is left as it was.
    return {SaveProblem::Other, "cannot save '" + path + "': out of memory", {}};
  }
}

std::string LoadDrawingFile(const std::string& path, DrawingTarget& into, const ReadOptions& options,
                            FileProblem* problem) {
  std::error_code ec;
  fs::path file(path);
  const fs::file_status status = fs::status(file, ec);
  if (fs::is_directory(status))
    return Failed(problem, FileProblemKind::IsAFolder, "cannot open '" + path + "': it is a folder");
  if (fs::exists(status) && !fs::is_regular_file(status))
    return Failed(problem, FileProblemKind::NotRegularFile,
                  "cannot open '" + path + "': not a regular file");
  if (!fs::is_regular_file(status)) {
    // A path the system cannot look into (a folder on it without permission) is no missing file.
    if (ec && ec != std::errc::no_such_file_or_directory)
      return Failed(problem, FileProblemKind::System, "cannot open '" + path + "': " + ec.message(),
                    ec.value());
    return Failed(problem, FileProblemKind::NotFound, "cannot open '" + path + "': no such file");
  }
  // Without blocking: a pipe put in the file's place since it was looked at must not hold
  // the reader until someone writes into it.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0)
    return "cannot open '" + path + "': " +
           Failed(problem, FileProblemKind::System, "the file cannot be read", errno);
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return "cannot open '" + path + "': " +
           Failed(problem, FileProblemKind::NotRegularFile, "it is not a regular file");
  }
  const auto bytes = static_cast<std::uint64_t>(info.st_size);
  DrawingReader reader(into, options, bytes);
  const std::string readError = ReadInPieces(fd, options.pieceBytes, reader, problem);
  ::close(fd);
  if (!readError.empty()) return "cannot open '" + path + "': " + readError;
  std::string error = reader.Finish(problem);
  if (!error.empty()) return "cannot open '" + path + "': " + error;
  return {};
}

}  // namespace engine
