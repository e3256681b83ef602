#include <gtest/gtest.h>

#include "shapes/picture_path.h"

namespace flow {
namespace {

TEST(RelativeImagePath, OnlyFilesInsideTheDirectoryBecomeRelative) {
  const struct {
    const char* directory;
    const char* path;
    const char* stored;
  } cases[] = {
      {"/home/a/flow", "/home/a/flow/img/a.bmp", "./img/a.bmp"},
      {"/home/a/flow", "/home/a/flow/a.bmp", "./a.bmp"},
      {"D:\\flow", "D:\\flow\\img\\a.bmp", ".\\img\\a.bmp"},
      {"D:\\flow", "E:\\pics\\a.bmp", "E:\\pics\\a.bmp"},
      {"/home/a/flow", "/srv/pics/a.bmp", "/srv/pics/a.bmp"},
      // A sibling directory whose name merely begins like the current one.
      {"/home/a/flow", "/home/a/flow2/a.bmp", "/home/a/flow2/a.bmp"},
      // The directory's text in the middle of another path.
      {"/a", "/b/a/x.bmp", "/b/a/x.bmp"},
      {"/", "/x/a.bmp", "./x/a.bmp"},
      {"/home/a/flow/", "/home/a/flow/a.bmp", "./a.bmp"},
      {"", "/x/a.bmp", "/x/a.bmp"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(relative_image_path(c.path, c.directory), c.stored)
        << c.directory << " + " << c.path;
  }
}

}  // namespace
}  // namespace flow
