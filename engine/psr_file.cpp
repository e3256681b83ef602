#include "engine/psr_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "engine/properties.h"
#include "engine/saved_attributes.h"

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

// Every property but name and type, which the create word and name= already carry.
template <typename Visit>
void ForEachStoredProp(Visit visit) {
  for (int i = 0; i < static_cast<int>(PropId::Count); ++i) {
    auto id = static_cast<PropId>(i);
    if (id == PropId::Name || id == PropId::Type) continue;
    visit(id);
  }
}

void WriteLayoutObject(std::string& out, const Object& object) {
  bool first = true;
  ForEachStoredProp([&](PropId id) {
    if (!first) out += ' ';
    first = false;
    out += object.name;
    out += '.';
    out += PropName(id);
    out += '=';
    AppendValue(out, object, id);
  });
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

bool IsValidUtf8(std::string_view text) {
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const auto* end = p + text.size();
  while (p < end) {
    // Most of a drawing is ASCII: skip it sixteen (or eight) bytes at a time.
#ifdef __SSE2__
    while (end - p >= 16) {
      __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
      if (_mm_movemask_epi8(block)) break;
      p += 16;
    }
#endif
    while (end - p >= 8) {
      std::uint64_t block;
      std::memcpy(&block, p, 8);
      if (block & 0x8080808080808080ull) break;
      p += 8;
    }
    if (p >= end) break;
    unsigned char c = *p;
    if (c < 0x80) {
      ++p;
      continue;
    }
    int extra;
    std::uint32_t code;
    if ((c & 0xE0) == 0xC0) {
      extra = 1;
      code = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      extra = 2;
      code = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      extra = 3;
      code = c & 0x07;
    } else {
      return false;
    }
    if (end - p <= extra) return false;
    for (int i = 1; i <= extra; ++i) {
      if ((p[i] & 0xC0) != 0x80) return false;
      code = (code << 6) | (p[i] & 0x3F);
    }
    static constexpr std::uint32_t kMinimum[] = {0, 0x80, 0x800, 0x10000};
    if (code < kMinimum[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
      return false;
    p += extra + 1;
  }
  return true;
}

std::string_view TrimBlanks(std::string_view text) {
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

std::string SystemError(const char* what, const std::string& path, int error) {
  return std::string(what) + " '" + path + "': " + std::strerror(error);
}

// Writes all of `data` to a new file and flushes it to the disk.
std::string WriteNewFile(const std::string& path, std::string_view data) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return SystemError("cannot create", path, errno);
  const char* p = data.data();
  std::size_t left = data.size();
  while (left > 0) {
    ssize_t written = ::write(fd, p, left);
    if (written < 0) {
      if (errno == EINTR) continue;
      int error = errno;
      ::close(fd);
      return SystemError("cannot write", path, error);
    }
    p += written;
    left -= static_cast<std::size_t>(written);
  }
  if (::fsync(fd) != 0) {
    int error = errno;
    ::close(fd);
    return SystemError("cannot flush", path, error);
  }
  if (::close(fd) != 0) return SystemError("cannot close", path, errno);
  return {};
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

void SyncFolder(const fs::path& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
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

std::string ReadDrawing(std::string_view text, Document& into) {
  if (!IsValidUtf8(text)) return "not a drawing file: the text is not valid UTF-8";
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);


  Document::FileLines lines(into);
  std::size_t lineNumber = 0;
  std::size_t pos = 0;
  while (pos < text.size() || lineNumber < 2) {
    // A file that ends inside its header still has a (missing, so empty) layout line.
    std::size_t begin = std::min(pos, text.size());
    std::size_t end = text.find('\n', begin);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(begin, end - begin);
    pos = end + 1;
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

    if (lineNumber == 1) {
      if (line != kPsrHeader)
        return LineError(1, std::string("not a drawing file (expected '") + kPsrHeader + "')");
      continue;
    }
    if (lineNumber == 2) {
      std::string_view layout = TrimBlanks(line);
      if (layout.substr(0, 6) != "layout" ||
          (layout.size() > 6 && layout[6] != ' ' && layout[6] != '\t'))
        return LineError(2, "expected 'layout <name>'");
      std::string error = into.BuildLayout(TrimBlanks(layout.substr(6)));
      if (!error.empty()) return LineError(2, error);
      continue;
    }
    line = TrimBlanks(line);
    if (line.empty() || line.front() == '#') continue;
    if (line == "row") {
      if (into.InsertRow(0) < 0) return LineError(lineNumber, "a data row needs a layout");
      continue;
    }
    std::string error = lines.Run(line);
    if (!error.empty()) return LineError(lineNumber, error);
  }
  return {};
}

std::string SaveDrawingFile(const Document& document, const std::string& path) {
  if (path.empty()) return "cannot save: no file name given";
  fs::path target(path);
  fs::path folder = target.parent_path();
  if (folder.empty()) folder = ".";
  std::error_code ec;
  if (!fs::is_directory(folder, ec))
    return "cannot save '" + path + "': folder '" + folder.string() + "' does not exist";
  if (fs::is_directory(target, ec)) return "cannot save '" + path + "': it is a folder";

  static std::atomic<unsigned> counter{0};
  fs::path temporary = folder / ("." + target.filename().string() + ".tmp" +
                                 std::to_string(::getpid()) + "_" + std::to_string(counter++));
  std::string error = WriteNewFile(temporary.string(), WriteDrawing(document));
  if (!error.empty()) {
    fs::remove(temporary, ec);
    return error;
  }
  // A replaced file keeps its permissions.
  fs::file_status existing = fs::status(target, ec);
  if (!ec && fs::is_regular_file(existing))
    fs::permissions(temporary, existing.permissions(), ec);
  fs::rename(temporary, target, ec);
  if (ec) {
    fs::remove(temporary, ec);
    return "cannot save '" + path + "': " + ec.message();
  }
  SyncFolder(folder);
  return {};
}

std::string LoadDrawingFile(const std::string& path, Document& into) {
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
  std::string error = ReadDrawing(std::string_view(text.get(), static_cast<std::size_t>(size)), into);
  if (!error.empty()) return "cannot open '" + path + "': " + error;
  return {};
}

}  // namespace engine
