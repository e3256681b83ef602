// Saving whole or not at all: through symbolic links, onto read-only files, with long names,
// keeping owner and group, and leaving nothing behind when a save is killed.

#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/atomic_file.h"
#include "tests/engine/file_folder.h"

namespace {

namespace fs = std::filesystem;
using engine::AtomicSave;
using engine::SaveProblem;

class AtomicSaveTest : public FileFolderTest {
 protected:
  // The names in the folder (and in its sub-folder "sub"), sorted.
  std::vector<std::string> entries() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
      names.push_back(entry.path().lexically_relative(folder).string());
    std::sort(names.begin(), names.end());
    return names;
  }
};

TEST_F(AtomicSaveTest, SavesThroughSymbolicLinksToTheFilesTheyPointTo) {
  fs::create_directories(folder / "sub");
  Write("real.psr", "old");
  Write("sub/far.psr", "old");
  Write("sub/c.psr", "old");
  struct Case {
    const char* link;
    std::vector<std::string> chain;  // what each link of the chain points to, in order
    const char* file;                // the file the save must replace
  };
  const Case cases[] = {
      {"near.psr", {"real.psr"}, "real.psr"},
      {"absolute.psr", {PathOf("sub/far.psr")}, "sub/far.psr"},
      {"a.psr", {"b.psr", "sub/c.psr"}, "sub/c.psr"},
      {"dangling.psr", {"created.psr"}, "created.psr"},  // the file does not exist yet
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.link);
    // a.psr -> b.psr -> sub/c.psr: each link but the last points to the next one.
    std::string link = c.link;
    std::vector<std::string> links = {link};
    for (std::size_t i = 0; i < c.chain.size(); ++i) {
      fs::create_symlink(c.chain[i], PathOf(link));
      link = c.chain[i];
      if (i + 1 < c.chain.size()) links.push_back(link);
    }
    const std::string text = std::string("new through ") + c.link;
    const engine::SaveResult result = AtomicSave(PathOf(c.link), text);
    ASSERT_TRUE(result.ok()) << result.message;
    EXPECT_EQ(fs::weakly_canonical(result.written), fs::weakly_canonical(PathOf(c.file)));
    EXPECT_EQ(ReadAll(PathOf(c.file)), text);
    for (const std::string& each : links) EXPECT_TRUE(fs::is_symlink(PathOf(each))) << each;
  }
  EXPECT_EQ(entries(), (std::vector<std::string>{"a.psr", "absolute.psr", "b.psr", "created.psr",
                                                 "dangling.psr", "near.psr", "real.psr", "sub",
                                                 "sub/c.psr", "sub/far.psr"}));
}

TEST_F(AtomicSaveTest, LinksThatFormALoopAreRefused) {
  fs::create_symlink("y.psr", PathOf("x.psr"));
  fs::create_symlink("x.psr", PathOf("y.psr"));
  const engine::SaveResult result = AtomicSave(PathOf("x.psr"), "text");
  EXPECT_EQ(result.problem, SaveProblem::LinkLoop);
  EXPECT_NE(result.message.find("x.psr"), std::string::npos) << result.message;
  EXPECT_EQ(entries(), (std::vector<std::string>{"x.psr", "y.psr"}));
}

TEST_F(AtomicSaveTest, ReadOnlyFileIsRefusedAndKeptAsItWas) {
  const std::string locked = Write("locked.psr", "kept");
  fs::permissions(locked, fs::perms::owner_read | fs::perms::group_read);
  fs::create_symlink("locked.psr", PathOf("to_locked.psr"));
  for (const std::string& path : {locked, PathOf("to_locked.psr")}) {
    SCOPED_TRACE(path);
    const engine::SaveResult result = AtomicSave(path, "replaced");
    EXPECT_EQ(result.problem, SaveProblem::ReadOnly);
    EXPECT_NE(result.message.find(path), std::string::npos) << result.message;
  }
  EXPECT_EQ(ReadAll(locked), "kept");
  EXPECT_EQ(entries(), (std::vector<std::string>{"locked.psr", "to_locked.psr"}));
}

TEST_F(AtomicSaveTest, ContentMadePieceByPieceIsSavedWholeOrNotAtAll) {
  const std::string existing = Write("picture.png", "old");
  fs::permissions(existing, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  const std::vector<std::string> pieces = {"band 1;", "", "band 2;", std::string(100000, 'x')};
  auto allPieces = [&](engine::PutPiece put) {
    for (const std::string& piece : pieces)
      if (!put(piece)) return false;
    return true;
  };
  const engine::SaveResult saved = engine::AtomicSaveWith(existing, allPieces);
  ASSERT_TRUE(saved.ok()) << saved.message;
  EXPECT_EQ(ReadAll(existing), "band 1;band 2;" + std::string(100000, 'x'));
  EXPECT_EQ(fs::status(existing).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

  // A writer that gives up half-way replaces nothing and leaves nothing, new file or old.
  auto halfway = [](engine::PutPiece put) {
    put("band 1;");
    return false;
  };
  for (const std::string& path : {existing, PathOf("new.png")}) {
    SCOPED_TRACE(path);
    const engine::SaveResult abandoned = engine::AtomicSaveWith(path, halfway);
    EXPECT_EQ(abandoned.problem, SaveProblem::Abandoned);
    EXPECT_FALSE(abandoned.message.empty());
  }
  EXPECT_EQ(ReadAll(existing), "band 1;band 2;" + std::string(100000, 'x'));
  // The rules of every save hold: a read-only file is refused before anything is written.
  fs::permissions(existing, fs::perms::owner_read);
  bool asked = false;
  const engine::SaveResult refused = engine::AtomicSaveWith(existing, [&](engine::PutPiece) {
    asked = true;
    return true;
  });
  EXPECT_EQ(refused.problem, SaveProblem::ReadOnly);
  EXPECT_FALSE(asked);
  EXPECT_EQ(entries(), std::vector<std::string>{"picture.png"});
}

TEST_F(AtomicSaveTest, ProblemsAreToldApart) {
  const std::string blocker = Write("plain", "x");
  struct Case {
    std::string path;
    SaveProblem problem;
  };
  const Case cases[] = {{"", SaveProblem::NoName},
                        {PathOf("missing/d.psr"), SaveProblem::NoFolder},
                        {blocker + "/d.psr", SaveProblem::NoFolder},
                        {folder.string(), SaveProblem::IsFolder},
                        {PathOf(std::string(256, 'n')), SaveProblem::NameTooLong}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const engine::SaveResult result = AtomicSave(c.path, "text");
    EXPECT_EQ(result.problem, c.problem) << result.message;
    EXPECT_FALSE(result.message.empty());
  }
  EXPECT_EQ(entries(), std::vector<std::string>{"plain"});
}

// A node of the file system that is no regular file, made in the test's folder: answers
// false when this user may not make one of that kind (a device needs the superuser).
enum class Node { Fifo, Socket, CharacterDevice };
bool makeNode(const std::string& path, Node node) {
  switch (node) {
    case Node::Fifo: return ::mkfifo(path.c_str(), 0666) == 0;
    case Node::CharacterDevice:
      // The numbers of /dev/null: a device that would take whatever a wrong save wrote.
      return ::mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
    case Node::Socket: {
      sockaddr_un address{};
      address.sun_family = AF_UNIX;
      if (path.size() >= sizeof address.sun_path) return false;
      std::copy(path.begin(), path.end(), address.sun_path);
      const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
      const bool bound = fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
      if (fd >= 0) ::close(fd);  // the socket's name stays in the folder
      return bound;
    }
  }
  return false;
}

mode_t typeOf(const std::string& path) {
  struct stat info;
  return ::lstat(path.c_str(), &info) == 0 ? (info.st_mode & S_IFMT) : 0;
}

TEST_F(AtomicSaveTest, DevicesPipesAndSocketsAreRefusedAndStayWhatTheyAre) {
  struct Case {
    const char* name;
    Node node;
  };
  const Case cases[] = {{"pipe", Node::Fifo}, {"socket", Node::Socket}, {"device", Node::CharacterDevice}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string node = PathOf(c.name);
    if (!makeNode(node, c.node)) {
      ASSERT_NE(c.node, Node::Fifo) << "every user may make a pipe";
      continue;
    }
    const mode_t type = typeOf(node);
    const std::string link = PathOf(std::string(c.name) + ".link");
    fs::create_symlink(node, link);
    for (const std::string& path : {node, link}) {
      bool asked = false;
      const engine::SaveResult refused = engine::AtomicSaveWith(path, [&](engine::PutPiece put) {
        asked = true;
        return put("text");
      });
      EXPECT_EQ(refused.problem, SaveProblem::NotRegular) << path << ": " << refused.message;
      EXPECT_FALSE(refused.message.empty());
      EXPECT_FALSE(asked) << "nothing is made for a target that cannot take it";
      EXPECT_EQ(typeOf(node), type) << path;
    }
    fs::remove(link);
    fs::remove(node);
  }
  EXPECT_EQ(entries(), std::vector<std::string>{}) << "no temporary file is left";
}

TEST_F(AtomicSaveTest, ReplacedFileKeepsItsModeWhateverTheUmaskTakesAway) {
  // New files lose group and others' write under this umask: the replaced file's own mode
  // must come back all the same.
  struct Umask {
    mode_t before = ::umask(022);
    ~Umask() { ::umask(before); }
  } umask_for_the_test;
  for (mode_t mode : {0664u, 0666u, 0620u, 0600u, 0751u}) {
    SCOPED_TRACE(mode);
    const std::string path = Write("shared.psr", "old");
    ASSERT_EQ(::chmod(path.c_str(), mode), 0);
    const engine::SaveResult result = AtomicSave(path, "new");
    EXPECT_TRUE(result.ok()) << result.message;
    struct stat info;
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, mode);
    EXPECT_EQ(ReadAll(path), "new");
  }
}

TEST_F(AtomicSaveTest, NamesUpToTheFileSystemsLimitSave) {
  Run("create text(name=t text='长名字')");
  for (std::size_t bytes : {244u, 250u, 255u}) {
    SCOPED_TRACE(bytes);
    const std::string name = std::string(bytes - 4, 'n') + ".PSR";
    ASSERT_EQ(canvas.SaveAs(PathOf(name)), "");
    ASSERT_EQ(canvas.SaveAs(PathOf(name)), "") << "and again over the file";
    engine::Canvas reopened;
    ASSERT_EQ(reopened.SetDataObject(PathOf(name)), "");
    EXPECT_EQ(reopened.Describe("t.text"), "长名字");
    EXPECT_EQ(entries(), std::vector<std::string>{name});
    fs::remove(PathOf(name));
  }
}

TEST_F(AtomicSaveTest, ReplacedFileKeepsItsOwnerAndGroup) {
  const std::string path = Write("shared.psr", "old");
  uid_t owner = ::geteuid();
  gid_t group = ::getegid();
  if (::geteuid() == 0) {
    owner = 4321;  // the superuser may give the file to anyone
    group = 8765;
  } else {
    // A user may give a file to any group of theirs other than the one new files get.
    std::vector<gid_t> groups(static_cast<std::size_t>(::getgroups(0, nullptr)));
    groups.resize(static_cast<std::size_t>(::getgroups(int(groups.size()), groups.data())));
    auto other =
        std::find_if(groups.begin(), groups.end(), [](gid_t g) { return g != ::getegid(); });
    if (other == groups.end()) GTEST_SKIP() << "the user has no second group to give the file to";
    group = *other;
  }
  ASSERT_EQ(::chown(path.c_str(), owner, group), 0);
  ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
  const engine::SaveResult result = AtomicSave(path, "new");
  ASSERT_TRUE(result.ok()) << result.message;
  struct stat info;
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_uid, owner);
  EXPECT_EQ(info.st_gid, group);
  EXPECT_EQ(info.st_mode & 07777, 0640u);
  EXPECT_EQ(ReadAll(path), "new");
}

// ---- killed saves ----------------------------------------------------------------------------

// A save of `bytes` bytes in a child process, killed with SIGKILL once `started` answers true
// (polled); answers whether the kill came before the child had finished.
template <class Started>
bool killSaveOnceStarted(const std::string& path, std::size_t bytes, bool unnamed,
                         Started started) {
  const pid_t child = ::fork();
  if (child == 0) {
    const std::string text(bytes, 'x');
    AtomicSave(path, text, engine::AtomicSaveOptions{unnamed});
    ::_exit(0);
  }
  bool before_end = false;
  for (int tries = 0; tries < 200000; ++tries) {
    if (started(child)) {
      before_end = true;
      break;
    }
    if (::waitpid(child, nullptr, WNOHANG) == child) return false;  // ended by itself
    std::this_thread::sleep_for(std::chrono::microseconds(50));
  }
  ::kill(child, SIGKILL);
  int status = 0;
  ::waitpid(child, &status, 0);
  return before_end && WIFSIGNALED(status);
}

// Whether `pid` holds a file open inside `folder` (an unnamed one shows as "<folder>/#<n>").
bool holdsFileIn(pid_t pid, const fs::path& folder) {
  std::error_code ec;
  const std::string inside = fs::canonical(folder).string() + "/";
  for (const auto& fd : fs::directory_iterator("/proc/" + std::to_string(pid) + "/fd", ec)) {
    const std::string target = fs::read_symlink(fd.path(), ec).string();
    if (!ec && target.rfind(inside, 0) == 0) return true;
  }
  return false;
}

bool supportsUnnamedFiles(const fs::path& folder) {
  const int fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY, 0600);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

TEST_F(AtomicSaveTest, KilledSaveLeavesNothingBehind) {
  if (!supportsUnnamedFiles(folder)) GTEST_SKIP() << "the file system has no unnamed files";
  const std::string path = PathOf("big.psr");
  const std::size_t bytes = 64u << 20;
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    const bool killed = killSaveOnceStarted(
        path, bytes, true, [&](pid_t child) { return holdsFileIn(child, folder); });
    EXPECT_TRUE(killed) << "the save ended before it could be killed";
    // Nothing but, had the save got that far, the whole new file.
    const std::vector<std::string> left = entries();
    if (left.empty()) continue;
    EXPECT_EQ(left, std::vector<std::string>{"big.psr"});
    EXPECT_EQ(fs::file_size(path), bytes);
    fs::remove(path);
  }
}

TEST_F(AtomicSaveTest, NextSaveRemovesTemporariesOfDeadSavesOnly) {
  // A named temporary, as file systems without unnamed files need, left by a killed save.
  const std::string path = PathOf("big.psr");
  auto temporaries = [&] {
    std::vector<std::string> found;
    for (const std::string& name : entries())
      if (engine::IsSaveTemporaryName(name)) found.push_back(name);
    return found;
  };
  ASSERT_TRUE(killSaveOnceStarted(path, 64u << 20, false,
                                  [&](pid_t) { return !temporaries().empty(); }));
  const std::vector<std::string> litter = temporaries();
  ASSERT_EQ(litter.size(), 1u);
  EXPECT_LE(litter[0].size(), 48u) << "a short name, so long target names still fit";

  // Temporaries of a process that still runs, or of another machine, are not litter.
  const std::string own_host = litter[0].substr(10, 8);
  const std::string other_host = std::string(own_host[0] == 'f' ? "e" : "f") + own_host.substr(1);
  const pid_t alive = ::fork();
  if (alive == 0) {
    ::pause();
    ::_exit(0);
  }
  const std::string running = ".flowsave-" + own_host + "-" + std::to_string(alive) + "-0.tmp";
  const std::string elsewhere = ".flowsave-" + other_host + litter[0].substr(18);
  Write(running, "being written");
  Write(elsewhere, "another machine's");
  Write(".flowsave-notes", "not a temporary");

  ASSERT_TRUE(AtomicSave(PathOf("small.psr"), "next save", engine::AtomicSaveOptions{false}).ok());
  ::kill(alive, SIGKILL);
  ::waitpid(alive, nullptr, 0);
  std::vector<std::string> expected = {".flowsave-notes", elsewhere, running, "small.psr"};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(entries(), expected);
}

}  // namespace
