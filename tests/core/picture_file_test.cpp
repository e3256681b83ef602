#include "core/picture_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "tests/support/test_folder.h"

namespace flow {
namespace {

// Makes `folder` the current folder while it lives.
struct InFolder {
  explicit InFolder(const std::filesystem::path& folder) : before(std::filesystem::current_path()) {
    std::filesystem::current_path(folder);
  }
  ~InFolder() { std::filesystem::current_path(before); }
  std::filesystem::path before;
};

TEST(PictureFile, ARelativePathIsFoundBesideTheDrawingFirstThenFromTheCurrentFolder) {
  testing::TestFolder folder("flow_picture_path");
  namespace fs = std::filesystem;
  // The drawing lives in flows/, the program was started in elsewhere/: both hold a work/.
  for (const char* file : {"flows/work/seal.png", "flows/work/only_here.png",
                           "elsewhere/work/seal.png", "elsewhere/work/only_there.png", "far/abs.png"}) {
    fs::create_directories((folder / file).parent_path());
    std::ofstream(folder / file) << "x";
  }
  ASSERT_EQ(::mkfifo(folder.file("flows/work/pipe.png").c_str(), 0666), 0);
  const std::string drawing = folder.file("flows/流程.PSR");
  const InFolder started(folder / "elsewhere");
  struct Case {
    const char* stored;
    std::string drawing_file;
    std::string found;  // relative to the test's folder; "" for none
  };
  const Case cases[] = {
      {"./work/seal.png", drawing, "flows/work/seal.png"},
      {"work/seal.png", drawing, "flows/work/seal.png"},
      {".\\work\\seal.png", drawing, "flows/work/seal.png"},
      {"./work/only_there.png", drawing, "elsewhere/work/only_there.png"},
      {"./work/seal.png", "", "elsewhere/work/seal.png"},  // a drawing never saved
      {"./work/only_here.png", "", ""},
      {"./work/missing.png", drawing, ""},
      {"./work/pipe.png", drawing, ""},
      {"./work", drawing, ""},  // a folder
      {"", drawing, ""},
  };
  for (const Case& c : cases) {
    const std::string found = picture_file_of(c.stored, c.drawing_file);
    if (c.found.empty()) {
      EXPECT_EQ(found, "") << c.stored << " in " << c.drawing_file;
      continue;
    }
    EXPECT_TRUE(fs::equivalent(found, folder / c.found)) << c.stored << " in " << c.drawing_file
                                                         << ": " << found;
  }
  // An absolute path is the file it names.
  EXPECT_TRUE(fs::equivalent(picture_file_of(folder.file("far/abs.png"), drawing), folder / "far/abs.png"));
}

}  // namespace
}  // namespace flow
