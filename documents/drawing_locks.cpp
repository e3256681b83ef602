#include "documents/drawing_locks.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <filesystem>

#include "documents/recovery_files.h"

namespace flow {
namespace {

namespace fs = std::filesystem;

bool absolute_path(const char* value) { return value && value[0] == '/'; }

// The file a path names, so that two spellings of one file share a lock: absolute, without
// "." and "..", with the links of its folders followed.
std::string key_of(const std::string& path) {
  std::error_code ec;
  fs::path full = fs::absolute(path, ec);
  if (ec) return path;
  const fs::path canonical = fs::weakly_canonical(full, ec);
  return ec ? full.lexically_normal().string() : canonical.string();
}

std::string hex_name(const std::string& key) {
  std::uint64_t hash = 0xCBF29CE484222325ull;  // FNV-1a: the same in every designer
  for (unsigned char c : key) hash = (hash ^ c) * 0x100000001B3ull;
  char name[32];
  std::snprintf(name, sizeof name, "%016llx.lock", static_cast<unsigned long long>(hash));
  return name;
}

// Whether `fd` is still the file at `path`: a lock file removed by the designer that gave it
// back, while this one was taking it, holds nobody.
bool still_there(int fd, const std::string& path) {
  struct stat open_file, named;
  return ::fstat(fd, &open_file) == 0 && ::stat(path.c_str(), &named) == 0 &&
         open_file.st_dev == named.st_dev && open_file.st_ino == named.st_ino;
}

}  // namespace

std::string open_drawings_folder(const char* runtime_dir, const char* state_home, const char* home) {
  if (absolute_path(runtime_dir)) return (fs::path(runtime_dir) / "flowdesigner" / "open").string();
  const std::string recovery = recovery_folder(state_home, home);
  if (recovery.empty()) return {};
  return (fs::path(recovery).parent_path() / "open").string();
}

DrawingLocks::DrawingLocks(std::string folder) : folder_(std::move(folder)) {}

DrawingLocks::~DrawingLocks() { release(); }

std::string DrawingLocks::lockFileOf(const std::string& key) const {
  return (fs::path(folder_) / hex_name(key)).string();
}

bool DrawingLocks::heldElsewhere(const std::string& path) const {
  if (folder_.empty()) return false;
  const std::string key = key_of(path);
  if (key == held_key_) return false;
  const std::string file = lockFileOf(key);
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;  // nobody ever took it, or it was given back
  const bool free = ::flock(fd, LOCK_SH | LOCK_NB) == 0;
  const bool busy = !free && errno == EWOULDBLOCK;
  ::close(fd);
  return busy;
}

bool DrawingLocks::hold(const std::string& path) {
  if (folder_.empty()) return false;
  const std::string key = key_of(path);
  if (key == held_key_) {
    held_path_ = path;
    return true;
  }
  release();
  if (!make_private_folder(folder_).empty()) return false;
  const std::string file = lockFileOf(key);
  for (int attempt = 0; attempt < 8; ++attempt) {
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      ::close(fd);
      return false;
    }
    if (!still_there(fd, file)) {
      ::close(fd);
      continue;
    }
    // For whoever looks into the folder: which file the lock stands for.
    const std::string line = key + "\n";
    if (::ftruncate(fd, 0) == 0) (void)!::write(fd, line.data(), line.size());
    fd_ = fd;
    held_key_ = key;
    held_path_ = path;
    held_file_ = file;
    return true;
  }
  return false;
}

void DrawingLocks::release() {
  if (fd_ < 0) return;
  // Removed while still held, so that no other designer takes a lock on a file that is
  // about to go (one that opened it before checks that it is still there).
  ::unlink(held_file_.c_str());
  ::close(fd_);
  fd_ = -1;
  held_key_.clear();
  held_path_.clear();
  held_file_.clear();
}

}  // namespace flow
