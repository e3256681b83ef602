#include "engine/psr_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <span>

#include "engine/drawing_lines.h"
#include "engine/properties.h"
#include "engine/saved_attributes.h"
#include "engine/utf8.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

void AppendValue(std::string& out, const Object& object, PropId id) {
  if (IsTextProp(id)) {
    AppendQuoted(out, GetProp(object, id));
  } else {
    out += GetProp(object, id);
  }
}

void WriteLayoutObject(std::string& out, const Object& object) {
  // Every property of a create line but the name, which the assignments carry.
  bool first = true;
  for (PropId id : std::span(kSavedOrder).subspan(1)) {
    if (!first) out += ' ';
    first = false;
    out += object.name;
    out += '.';
    out += PropName(id);
    out += '=';
    AppendValue(out, object, id);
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
  out += std::to_string(object.stack_key);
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

// Reads exactly `size` bytes of `path` into `buffer`; "" or why not.
std::string ReadWholeFile(const std::string& path, char* buffer, std::size_t size,
                          FileProblem* problem) {
  // Without blocking: a pipe put in the file's place since it was looked at must not hold
  // the reader until someone writes into it.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return Failed(problem, FileProblemKind::System, "the file cannot be read", errno);
  struct stat info;
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return Failed(problem, FileProblemKind::NotRegularFile, "it is not a regular file");
  }
  std::size_t done = 0;
  int error = EIO;  // a file that ends early (it shrank while it was read)
  while (done < size) {
    ssize_t got = ::read(fd, buffer + done, size - done);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) error = errno;
    if (got <= 0) break;
    done += static_cast<std::size_t>(got);
  }
  ::close(fd);
  if (done != size) return Failed(problem, FileProblemKind::System, "the file cannot be read", error);
  return {};
}

}  // namespace

std::string WriteDrawing(const Document& document, const LeaveOutNames& leaveOut) {
  std::vector<WrittenObject> objects;
  objects.reserve(document.Count());
  for (const Object* object : document.CreationOrder()) {
    const bool layout = document.IsLayoutObject(*object);
    if (!layout && leaveOut && leaveOut(object->name)) continue;
    objects.push_back({object, layout});
  }
  return WriteDrawing(document.Layout(), objects, document.RowCount());
}

std::string WriteDrawing(std::string_view layout, const std::vector<WrittenObject>& objects,
                         int rows, std::string_view comments) {
  std::string out;
  out.reserve(objects.size() * 720 + comments.size() + 128);
  out += kPsrHeader;
  out += "\nlayout ";
  out += layout;
  out += '\n';
  out += comments;

  // The layout brings its own objects; the file gives their properties, or destroys them
  // when the drawing had removed them.
  std::vector<const Object*> layoutObjects;
  for (const WrittenObject& written : objects)
    if (written.layout) layoutObjects.push_back(written.object);
  Document reference;
  reference.BuildLayout(layout);
  for (const Object* own : reference.CreationOrder()) {
    auto kept = std::find_if(layoutObjects.begin(), layoutObjects.end(),
                             [&](const Object* object) { return object->name == own->name; });
    if (kept != layoutObjects.end()) {
      WriteLayoutObject(out, **kept);
    } else {
      out += "destroy " + own->name + "\n";
    }
  }
  for (const WrittenObject& written : objects)
    if (!written.layout) WriteCreate(out, *written.object);
  for (int row = 0; row < rows; ++row) out += "row\n";
  return out;
}

std::string ReadDrawing(std::string_view text, Document& into, const ReadOptions& options,
                        FileProblem* problem) {
  // The text past the header is checked for UTF-8 as it is read (on several threads for a
  // large file); a text that is not UTF-8 is refused as that, whatever else is wrong in it.
  std::size_t pos = 0;
  auto nextLine = [&] {
    std::size_t begin = std::min(pos, text.size());
    std::size_t end = text.find('\n', begin);
    if (end == std::string_view::npos) end = text.size();
    pos = end + 1;
    std::string_view line = text.substr(begin, end - begin);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
  };
  if (text.substr(0, 3) == "\xEF\xBB\xBF") pos = 3;
  // A file that ends inside its header still has a (missing, so empty) layout line.
  std::string_view header = nextLine();
  std::string_view layout = TrimLine(nextLine());
  std::string_view body = text.substr(std::min(pos, text.size()));
  auto notADrawing = [&](std::string message) {
    return Failed(problem, FileProblemKind::NotADrawing, std::move(message));
  };
  if (!IsValidUtf8(text.substr(0, text.size() - body.size())))
    return notADrawing(std::string(kNotUtf8Error));
  auto refuse = [&](std::size_t line, std::string_view message) {
    if (!IsValidUtf8(body)) return notADrawing(std::string(kNotUtf8Error));
    if (problem) *problem = {FileProblemKind::BadLine, 0, line, std::string(message)};
    return LineError(line, message);
  };

  if (header != kPsrHeader) {
    if (!IsValidUtf8(body)) return notADrawing(std::string(kNotUtf8Error));
    return notADrawing(LineError(1, std::string("not a drawing file (expected '") + kPsrHeader + "')"));
  }
  if (layout.substr(0, 6) != "layout" ||
      (layout.size() > 6 && layout[6] != ' ' && layout[6] != '\t'))
    return refuse(2, "expected 'layout <name>'");
  std::string error = into.BuildLayout(TrimLine(layout.substr(6)));
  if (!error.empty()) return refuse(2, error);
  LineRefusal refusal;
  error = ReadDrawingLines(body, 3, into, options, &refusal);
  if (error.empty()) return error;
  if (refusal.line == 0) return notADrawing(std::move(error));  // not UTF-8
  if (problem) *problem = {FileProblemKind::BadLine, 0, refusal.line, std::move(refusal.reason)};
  return error;
}

std::string SaveDrawingFile(const Document& document, const std::string& path,
                            const LeaveOutNames& leaveOut) {
  return SaveFileAtomically(path, WriteDrawing(document, leaveOut));
}

std::string LoadDrawingFile(const std::string& path, Document& into, const ReadOptions& options,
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
  std::uintmax_t size = fs::file_size(file, ec);
  if (ec)
    return Failed(problem, FileProblemKind::System, "cannot open '" + path + "': " + ec.message(),
                  ec.value());
  if (size > kMaxDrawingFileBytes)
    return Failed(problem, FileProblemKind::TooLarge,
                  "cannot open '" + path + "': the file is larger than 256 MiB");
  // Read straight into an uninitialised buffer: filling it first would cost as much as
  // a good part of reading it.
  auto text = std::make_unique_for_overwrite<char[]>(static_cast<std::size_t>(size));
  std::string readError = ReadWholeFile(path, text.get(), static_cast<std::size_t>(size), problem);
  if (!readError.empty()) return "cannot open '" + path + "': " + readError;
  std::string error = ReadDrawing(std::string_view(text.get(), static_cast<std::size_t>(size)),
                                  into, options, problem);
  if (!error.empty()) return "cannot open '" + path + "': " + error;
  return {};
}

}  // namespace engine
