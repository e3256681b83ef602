#pragma once
// Which drawing files the running designers of this user have open. Each designer holds the
// lock of its drawing's own file, so that another one about to open the same file can say so
// first. The locks are lock files in one folder of the user's, one per file (named after the
// file's full path), held with the system's file locks: a designer that ends, however it ends,
// gives its lock back, and a lock file it leaves behind holds nobody.

#include <string>

namespace flow {

// $XDG_RUNTIME_DIR/flowdesigner/open where the session has a runtime folder (an absolute
// path), else the open/ folder beside the recovery copies under $XDG_STATE_HOME or
// ~/.local/state; "" when none can be found.
std::string open_drawings_folder(const char* runtime_dir, const char* state_home, const char* home);

class DrawingLocks {
 public:
  // `folder` is made (private to the user) when a lock is first taken; "" keeps no locks.
  explicit DrawingLocks(std::string folder);
  // Gives back the lock held.
  ~DrawingLocks();
  DrawingLocks(const DrawingLocks&) = delete;
  DrawingLocks& operator=(const DrawingLocks&) = delete;

  // Whether another designer holds the lock of `path` (never the file this one holds).
  bool heldElsewhere(const std::string& path) const;
  // Holds the lock of `path` from now on, giving back the one held before; false when another
  // designer holds it, or no lock can be made (then none is held).
  bool hold(const std::string& path);
  // Gives back the lock held, if any.
  void release();
  // The file whose lock is held; "" when none.
  const std::string& held() const { return held_path_; }

 private:
  std::string lockFileOf(const std::string& key) const;

  std::string folder_;
  std::string held_key_;   // the full path the lock stands for
  std::string held_path_;  // the path as the designer gave it
  std::string held_file_;  // the lock file
  int fd_ = -1;
};

}  // namespace flow
