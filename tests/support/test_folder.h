#pragma once
// A folder of the test's own under the system's temporary folder, made with a name nobody
// else has and removed with everything in it when the test is done. A test that failed keeps
// it, and says where, so that what it left can be looked at.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>

namespace flow::testing {

class TestFolder {
 public:
  explicit TestFolder(const std::string& prefix = "flow_test") {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "_XXXXXX")).string();
    if (!::mkdtemp(pattern.data())) {
      ADD_FAILURE() << "cannot make a folder like " << pattern;
      return;
    }
    // One spelling of the folder, as a program writes a path it made absolute: a relative
    // or unnormalised TMPDIR must not show in what the test reads back.
    path_ = std::filesystem::absolute(pattern).lexically_normal();
  }
  ~TestFolder() {
    if (path_.empty()) return;
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    if (test && test->result()->Failed()) {
      std::cerr << "the failed test's files are kept in " << path_.string() << "\n";
      return;
    }
    std::error_code ec;
    // A test may have taken the permissions away from a folder it made (never followed
    // through a link: what a link points to is not the test's).
    openFolder(path_);
    for (auto it = std::filesystem::recursive_directory_iterator(path_, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
      if (it->symlink_status(ec).type() == std::filesystem::file_type::directory)
        openFolder(it->path());
    std::filesystem::remove_all(path_, ec);
  }
  TestFolder(const TestFolder&) = delete;
  TestFolder& operator=(const TestFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }
  std::string file(const std::string& name) const { return (path_ / name).string(); }

 private:
  static void openFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
  }

  std::filesystem::path path_;
};

}  // namespace flow::testing
