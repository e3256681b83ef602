#include "engine/atomic_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

namespace engine {
namespace {

// Named temporaries: ".flowsave-<host>-<pid>-<n>.tmp". Short, so that a target name of up to
// the file system's 255 bytes can still be saved, and recognisable, so that the next save can
// tell litter of a dead process from a save under way. The host is part of the name because a
// folder may be shared with other machines, whose process numbers say nothing here.
constexpr std::string_view kTemporaryPrefix = ".flowsave-";
constexpr std::string_view kTemporarySuffix = ".tmp";
// More links than this in a row are taken for a loop, as the system itself does.
constexpr int kMaxLinkHops = 40;

SaveResult Failure(SaveProblem problem, std::string message) {
  return SaveResult{problem, std::move(message), {}};
}

// The problem an errno stands for when creating or writing in a folder.
SaveProblem ProblemOf(int error) {
  switch (error) {
    case EACCES:
    case EPERM:
    case EROFS: return SaveProblem::NoPermission;
    case ENOSPC:
    case EDQUOT: return SaveProblem::NoSpace;
    case ENAMETOOLONG: return SaveProblem::NameTooLong;
    case ENOENT:
    case ENOTDIR: return SaveProblem::NoFolder;
    case ELOOP: return SaveProblem::LinkLoop;
    default: return SaveProblem::Other;
  }
}

SaveResult SystemFailure(const char* what, const std::string& path, int error) {
  return Failure(ProblemOf(error),
                 std::string(what) + " '" + path + "': " + std::strerror(error));
}

std::string FolderOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// Follows `path` while it is a symbolic link; the answer is the file a save must replace.
std::optional<std::string> FollowLinks(std::string path) {
  for (int hop = 0; hop <= kMaxLinkHops; ++hop) {
    struct stat info;
    if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
    std::string target(static_cast<std::size_t>(PATH_MAX), '\0');
    const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
    if (length <= 0) return path;
    target.resize(static_cast<std::size_t>(length));
    path = target.front() == '/' ? target : FolderOf(path) + "/" + target;
  }
  return std::nullopt;
}

// Whether the user may write the existing file: its permissions, its access lists and a
// read-only file system all count. The superuser may write anything, yet a file with no write
// permission at all is read-only to them too, as every editor treats it.
bool MayWrite(const std::string& path, const struct stat& info) {
  if (::access(path.c_str(), W_OK) != 0) return false;
  return ::geteuid() != 0 || (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
}

std::string HostTag() {
  char host[256] = {};
  ::gethostname(host, sizeof host - 1);
  std::uint32_t hash = 2166136261u;
  for (const char* c = host; *c; ++c) hash = (hash ^ static_cast<unsigned char>(*c)) * 16777619u;
  char tag[9];
  std::snprintf(tag, sizeof tag, "%08x", hash);
  return tag;
}

const std::string& OwnHostTag() {
  static const std::string tag = HostTag();
  return tag;
}

std::string TemporaryName() {
  static std::atomic<unsigned> counter{0};
  return std::string(kTemporaryPrefix) + OwnHostTag() + "-" + std::to_string(::getpid()) + "-" +
         std::to_string(counter++) + std::string(kTemporarySuffix);
}

// The process number in a temporary name of this host, if it is one.
std::optional<long> OwnHostProcessOf(std::string_view name) {
  if (!IsSaveTemporaryName(name)) return std::nullopt;
  name.remove_prefix(kTemporaryPrefix.size());
  if (name.substr(0, OwnHostTag().size()) != OwnHostTag()) return std::nullopt;
  name.remove_prefix(OwnHostTag().size() + 1);
  long pid = 0;
  for (char c : name.substr(0, name.find('-'))) pid = pid * 10 + (c - '0');
  return pid;
}

// Removes the temporaries that saves of this host's dead processes left in `folder`.
void RemoveStaleTemporaries(const std::string& folder) {
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return;
  while (const dirent* entry = ::readdir(dir)) {
    const auto pid = OwnHostProcessOf(entry->d_name);
    if (!pid || *pid <= 0 || *pid == ::getpid()) continue;
    if (::kill(static_cast<pid_t>(*pid), 0) == 0 || errno != ESRCH) continue;  // still runs
    ::unlinkat(::dirfd(dir), entry->d_name, 0);
  }
  ::closedir(dir);
}

// A file being written: unnamed (O_TMPFILE) or under a temporary name.
class Temporary {
 public:
  Temporary(std::string folder, bool unnamed) : folder_(std::move(folder)), unnamed_(unnamed) {}
  ~Temporary() {
    if (fd_ >= 0) ::close(fd_);
    if (!name_.empty()) ::unlink(name_.c_str());
  }
  Temporary(const Temporary&) = delete;
  Temporary& operator=(const Temporary&) = delete;

  // Creates the file with `mode` (umask applies); "" or why not.
  SaveResult Create(mode_t mode) {
    if (unnamed_) {
      fd_ = ::open(folder_.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
      // The file can only be given a name later through /proc.
      if (fd_ >= 0 && ::access(SelfLink().c_str(), F_OK) == 0) return {};
      if (fd_ < 0 && errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
        return SystemFailure("cannot create a file in", folder_, errno);
      // Only a file system without unnamed files is a reason to name the file instead.
      if (fd_ >= 0) ::close(fd_);
      unnamed_ = false;
    }
    const std::string path = folder_ + "/" + TemporaryName();
    fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd_ < 0) return SystemFailure("cannot create", path, errno);
    name_ = path;
    return {};
  }

  // The owner, group and permissions of the file it will replace, as far as allowed.
  void TakeOwnership(const struct stat& replaced) {
    if (::fchown(fd_, replaced.st_uid, replaced.st_gid) != 0)
      (void)!::fchown(fd_, static_cast<uid_t>(-1), replaced.st_gid);  // a group of the user's
    ::fchmod(fd_, replaced.st_mode & 07777);  // after fchown, which may clear set-id bits
  }

  SaveResult Append(std::string_view data) {
    const char* p = data.data();
    std::size_t left = data.size();
    while (left > 0) {
      const ssize_t written = ::write(fd_, p, left);
      if (written < 0) {
        if (errno == EINTR) continue;
        return SystemFailure("cannot write", Described(), errno);
      }
      p += written;
      left -= static_cast<std::size_t>(written);
    }
    return {};
  }

  SaveResult Flush() {
    if (::fsync(fd_) != 0) return SystemFailure("cannot flush", Described(), errno);
    return {};
  }

  // Gives the file its place as `target`, replacing what was there in one step.
  SaveResult Commit(const std::string& target) {
    if (unnamed_) {
      // A new file is linked in under its own name at once. Replacing a file needs a rename,
      // and with it a name to rename from: the unnamed file has a temporary one for the moment
      // between the link and the rename.
      if (Link(target) == 0) {
        unnamed_ = false;
        return Close();
      }
      if (errno != EEXIST) return SystemFailure("cannot save", target, errno);
      const std::string path = folder_ + "/" + TemporaryName();
      if (Link(path) != 0) return SystemFailure("cannot link the new file into", folder_, errno);
      name_ = path;
    }
    SaveResult closed = Close();
    if (!closed.ok()) return closed;
    if (::rename(name_.c_str(), target.c_str()) != 0)
      return SystemFailure("cannot save", target, errno);
    name_.clear();
    return {};
  }

 private:
  std::string SelfLink() const { return "/proc/self/fd/" + std::to_string(fd_); }

  // Gives the unnamed file the name `path` (which must not exist); 0 or -1 with errno.
  int Link(const std::string& path) const {
    return ::linkat(AT_FDCWD, SelfLink().c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW);
  }

  SaveResult Close() {
    const int closed = ::close(fd_);
    fd_ = -1;
    if (closed != 0) return SystemFailure("cannot close", Described(), errno);
    return {};
  }

  std::string Described() const { return name_.empty() ? folder_ + "/(new file)" : name_; }

  std::string folder_;
  bool unnamed_;
  int fd_ = -1;
  std::string name_;  // the temporary name, while there is one to remove on failure
};

void SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

bool IsSaveTemporaryName(std::string_view name) {
  if (name.size() <= kTemporaryPrefix.size() + kTemporarySuffix.size()) return false;
  if (name.substr(0, kTemporaryPrefix.size()) != kTemporaryPrefix) return false;
  if (name.substr(name.size() - kTemporarySuffix.size()) != kTemporarySuffix) return false;
  // <8 hex digits>-<digits>-<digits> between prefix and suffix.
  std::string_view middle = name.substr(
      kTemporaryPrefix.size(), name.size() - kTemporaryPrefix.size() - kTemporarySuffix.size());
  if (middle.size() < 12 || middle[8] != '-') return false;
  for (char c : middle.substr(0, 8))
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
  middle.remove_prefix(9);
  const auto dash = middle.find('-');
  if (dash == std::string_view::npos || dash == 0 || dash + 1 == middle.size()) return false;
  for (std::size_t i = 0; i < middle.size(); ++i)
    if (i != dash && !std::isdigit(static_cast<unsigned char>(middle[i]))) return false;
  return true;
}

SaveResult AtomicSaveWith(const std::string& path, FunctionRef<bool(PutPiece put)> write,
                          const AtomicSaveOptions& options) {
  if (path.empty()) return Failure(SaveProblem::NoName, "cannot save: no file name given");
  const std::optional<std::string> target = FollowLinks(path);
  if (!target)
    return Failure(SaveProblem::LinkLoop, "cannot save '" + path + "': the links form a loop");
  const std::string folder = FolderOf(*target);

  struct stat info;
  if (::stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
    return Failure(SaveProblem::NoFolder,
                   "cannot save '" + path + "': folder '" + folder + "' does not exist");
  struct stat replaced;
  const bool exists = ::stat(target->c_str(), &replaced) == 0;
  if (exists && S_ISDIR(replaced.st_mode))
    return Failure(SaveProblem::IsFolder, "cannot save '" + path + "': it is a folder");
  if (exists && !S_ISREG(replaced.st_mode))
    return Failure(SaveProblem::NotRegular, "cannot save '" + path + "': not a regular file");
  if (exists && !MayWrite(*target, replaced))
    return Failure(SaveProblem::ReadOnly, "cannot save '" + path + "': the file is read-only");

  RemoveStaleTemporaries(folder);
  Temporary temporary(folder, options.unnamed_temporary);
  SaveResult step = temporary.Create(exists ? (replaced.st_mode & 07777) : 0666);
  if (!step.ok()) return step;
  if (exists) temporary.TakeOwnership(replaced);
  SaveResult refused;  // the first piece the file did not take
  const bool complete = write([&](std::string_view piece) {
    if (refused.ok()) refused = temporary.Append(piece);
    return refused.ok();
  });
  if (!refused.ok()) return refused;
  if (!complete)
    return Failure(SaveProblem::Abandoned, "cannot save '" + path + "': the content is incomplete");
  step = temporary.Flush();
  if (!step.ok()) return step;
  step = temporary.Commit(*target);
  if (!step.ok()) return step;
  SyncFolder(folder);
  return SaveResult{SaveProblem::None, {}, *target};
}

SaveResult AtomicSave(const std::string& path, std::string_view text,
                      const AtomicSaveOptions& options) {
  return AtomicSaveWith(path, [text](PutPiece put) { return put(text); }, options);
}

std::string SaveFileAtomically(const std::string& path, std::string_view text) {
  return AtomicSave(path, text).message;
}

}  // namespace engine
