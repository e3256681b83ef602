#include "documents/file_identity.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string_view>
#include <vector>

namespace flow {
namespace {

constexpr std::size_t kChunkBytes = std::size_t{1} << 20;

std::uint64_t mix(std::uint64_t hash, std::uint64_t value) {
  return (hash ^ value) * 0x100000001B3ull + 0x9E3779B97F4A7C15ull;
}

struct Stat {
  bool regular = false;
  struct stat info {};
};

Stat stat_of(int fd) {
  Stat result;
  result.regular = ::fstat(fd, &result.info) == 0 && S_ISREG(result.info.st_mode);
  return result;
}

// The hash of what `fd` holds from its start; false when it cannot be read to its end.
bool hash_of(int fd, std::uint64_t& hash) {
  std::vector<char> chunk(kChunkBytes);
  hash = 0xCBF29CE484222325ull;
  for (;;) {
    const ssize_t got = ::read(fd, chunk.data(), chunk.size());
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return false;
    if (got == 0) return true;
    const std::string_view piece(chunk.data(), static_cast<std::size_t>(got));
    hash = mix(mix(hash, std::hash<std::string_view>()(piece)), piece.size());
  }
}

}  // namespace

FileIdentity identify_file(const std::string& path) {
  FileIdentity identity;
  identity.known = true;
  // Without blocking: a pipe at the path is told as no file, never waited on.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return identity;
  const Stat file = stat_of(fd);
  if (file.regular && hash_of(fd, identity.hash)) {
    identity.exists = true;
    identity.size = static_cast<std::uintmax_t>(file.info.st_size);
    identity.modified_ns = std::int64_t{file.info.st_mtim.tv_sec} * 1000000000 +
                           file.info.st_mtim.tv_nsec;
  }
  ::close(fd);
  return identity;
}

FileChange file_change_since(const FileIdentity& remembered, const std::string& path) {
  if (!remembered.known) return FileChange::None;
  const FileIdentity now = identify_file(path);
  if (!now.exists) return remembered.exists ? FileChange::Gone : FileChange::None;
  if (!remembered.exists) return FileChange::Changed;  // made since, by someone else
  if (now.size != remembered.size || now.hash != remembered.hash) return FileChange::Changed;
  return FileChange::None;
}

}  // namespace flow
