// `cmake --install` into a temporary prefix: both programs, the desktop entry, the MIME type
// and the icons land where the desktop looks for them, and the MIME type is usable at once.
#include <gtest/gtest.h>

#include <QMimeDatabase>
#include <QMimeType>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "tests/support/program_run.h"
#include "tests/support/test_folder.h"

namespace {

namespace fs = std::filesystem;

class Install : public ::testing::Test {
 protected:
  // The prefix does not exist before the install makes it.
  Install() : prefix_(folder_.path() / "prefix") {}

  // Every file under the prefix, relative to it.
  std::set<std::string> installedFiles() const {
    std::set<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(prefix_))
      if (entry.is_regular_file()) files.insert(fs::relative(entry.path(), prefix_).string());
    return files;
  }

  flow::testing::TestFolder folder_{"flow_install"};
  fs::path prefix_;
};

TEST_F(Install, PutsEveryFileWhereTheDesktopLooksAndListsThem) {
  const program_run::ProgramRun installed = program_run::run(
      CMAKE_COMMAND_PATH, {"--install", FLOW_BINARY_DIR, "--prefix", prefix_.string()}, "env -u DESTDIR ");
  ASSERT_EQ(installed.status, 0) << installed.out << installed.err;

  const std::set<std::string> ours = {
      "bin/flowdesigner",
      "bin/flowtool",
      "share/applications/flowdesigner.desktop",
      "share/mime/packages/flowdesigner.xml",
      "share/icons/hicolor/scalable/apps/flowdesigner.svg",
      "share/icons/hicolor/scalable/mimetypes/application-x-flowdesign.svg",
  };
  const std::set<std::string> files = installedFiles();
  for (const std::string& file : ours) EXPECT_TRUE(files.count(file)) << file;
  // Each one is named in the install's own list of what it wrote.
  std::ifstream manifest(fs::path(FLOW_BINARY_DIR) / "install_manifest.txt");
  std::stringstream listed;
  listed << manifest.rdbuf();
  for (const std::string& file : ours)
    EXPECT_NE(listed.str().find((prefix_ / file).string()), std::string::npos) << file;
  // Anything else is what the desktop's database tools made of them.
  for (const std::string& file : files) {
    if (ours.count(file)) continue;
    EXPECT_TRUE(file.rfind("share/mime/", 0) == 0 || file == "share/applications/mimeinfo.cache") << file;
  }
  for (const char* program : {"bin/flowdesigner", "bin/flowtool"})
    EXPECT_NE(fs::status(prefix_ / program).permissions() & fs::perms::owner_exec, fs::perms::none);
  std::cout << "installed:\n";
  for (const std::string& file : files) std::cout << "  " << file << "\n";

  // The installed type is known at once: by extension in either case, and by the first line.
  ::setenv("XDG_DATA_DIRS", (prefix_ / "share").c_str(), 1);
  ::setenv("XDG_DATA_HOME", (prefix_ / "no-such-home").c_str(), 1);
  QMimeDatabase types;
  EXPECT_EQ(types.mimeTypeForFile("流程.PSR", QMimeDatabase::MatchExtension).name(), "application/x-flowdesign");
  EXPECT_EQ(types.mimeTypeForFile("流程.psr", QMimeDatabase::MatchExtension).name(), "application/x-flowdesign");
  EXPECT_EQ(types.mimeTypeForData(QByteArray("FLOWDESIGN PSR 1\nlayout d_flow_design_draw\n")).name(),
            "application/x-flowdesign");
  EXPECT_EQ(types.mimeTypeForName("application/x-flowdesign").comment().isEmpty(), false);
}

}  // namespace
