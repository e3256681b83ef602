#include "xml/byte_source.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace flow::xml {

std::size_t TextSource::read(char* into, std::size_t size) {
  const std::size_t n = std::min({size, piece_, text_.size()});
  std::memcpy(into, text_.data(), n);
  text_.remove_prefix(n);
  return n;
}

FileSource::FileSource(const std::string& path) {
  // A folder opens as a file on Linux and reads as an error; a device or a pipe could block a
  // reader for ever: only plain files are read, judged on what was opened (not blocking on a
  // pipe while it is opened), not on the name, which could be swapped in between.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    fail(errno, nullptr);
    return;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    if (S_ISDIR(info.st_mode)) {
      fail(EISDIR, nullptr);
    } else {
      fail(0, "not a regular file");
    }
    ::close(fd);
    return;
  }
  file_ = ::fdopen(fd, "rb");
  if (!file_) {
    fail(errno, nullptr);
    ::close(fd);
  }
}

void FileSource::fail(int error_number, const char* text) {
  error_number_ = error_number;
  failure_ = text ? text : std::strerror(error_number);
}

FileSource::~FileSource() {
  if (file_) std::fclose(file_);
}

std::size_t FileSource::read(char* into, std::size_t size) {
  if (!file_) return 0;
  const std::size_t n = std::fread(into, 1, size, file_);
  if (n == 0 && std::ferror(file_)) fail(errno, nullptr);
  return n;
}

}  // namespace flow::xml
