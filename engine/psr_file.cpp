#include "engine/psr_file.h"

#include <fcntl.h>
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

// Reads exactly `size` bytes of `path` into `buffer`; "" or why not.
std::string ReadWholeFile(const std::string& path, char* buffer, std::size_t size) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return "the file cannot be read";
  std::size_t done = 0;
  while (done < size) {
    ssize_t got = ::read(fd, buffer + done, size - done);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    done += static_cast<std::size_t>(got);
  }
  ::close(fd);
  if (done != size) return "the file cannot be read";
  return {};
}

}  // namespace

std::string WriteDrawing(const Document& document) {
  std::string out;
  out.reserve(document.Count() * 720 + 128);
  out += kPsrHeader;
  out += "\nlayout ";
  out += document.Layout();
  out += '\n';

  // The layout brings its own objects; the file gives their properties, or destroys them
  // when the drawing had removed them.
  Document reference;
  reference.BuildLayout(document.Layout());
  for (const Object* own : reference.CreationOrder()) {
    const Object* object = document.Find(own->name);
    if (object && document.IsLayoutObject(*object)) {
      WriteLayoutObject(out, *object);
    } else {
      out += "destroy " + own->name + "\n";
    }
  }
  for (const Object* object : document.CreationOrder())
    if (!document.IsLayoutObject(*object)) WriteCreate(out, *object);
  for (int row = 0; row < document.RowCount(); ++row) out += "row\n";
  return out;
}

std::string ReadDrawing(std::string_view text, Document& into, const ReadOptions& options) {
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
  if (!IsValidUtf8(text.substr(0, text.size() - body.size()))) return std::string(kNotUtf8Error);
  auto refuse = [&](std::size_t line, std::string_view message) {
    if (!IsValidUtf8(body)) return std::string(kNotUtf8Error);
    return LineError(line, message);
  };

  if (header != kPsrHeader)
    return refuse(1, std::string("not a drawing file (expected '") + kPsrHeader + "')");
  if (layout.substr(0, 6) != "layout" ||
      (layout.size() > 6 && layout[6] != ' ' && layout[6] != '\t'))
    return refuse(2, "expected 'layout <name>'");
  std::string error = into.BuildLayout(TrimLine(layout.substr(6)));
  if (!error.empty()) return refuse(2, error);
  return ReadDrawingLines(body, 3, into, options);
}

std::string SaveDrawingFile(const Document& document, const std::string& path) {
  return SaveFileAtomically(path, WriteDrawing(document));
}

std::string LoadDrawingFile(const std::string& path, Document& into, const ReadOptions& options) {
  std::error_code ec;
  fs::path file(path);
  if (!fs::is_regular_file(file, ec)) return "cannot open '" + path + "': no such file";
  std::uintmax_t size = fs::file_size(file, ec);
  if (ec) return "cannot open '" + path + "': " + ec.message();
  if (size > kMaxDrawingFileBytes)
    return "cannot open '" + path + "': the file is larger than 256 MiB";
  // Read straight into an uninitialised buffer: filling it first would cost as much as
  // a good part of reading it.
  auto text = std::make_unique_for_overwrite<char[]>(static_cast<std::size_t>(size));
  std::string readError = ReadWholeFile(path, text.get(), static_cast<std::size_t>(size));
  if (!readError.empty()) return "cannot open '" + path + "': " + readError;
  std::string error =
      ReadDrawing(std::string_view(text.get(), static_cast<std::size_t>(size)), into, options);
  if (!error.empty()) return "cannot open '" + path + "': " + error;
  return {};
}

}  // namespace engine
