#pragma once
// A drawing canvas with a fresh folder per test under the build tree, for the tests that
// write and read drawing files.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/engine/canvas_fixture.h"

// A fresh folder per test under the build tree.
class FileTest : public DrawingCanvas {
 protected:
  void SetUp() override {
    DrawingCanvas::SetUp();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->name()) + "_" + std::to_string(::getpid());
    for (char& c : name)
      if (c == '/') c = '_';
    folder = std::filesystem::path(FLOW_BINARY_DIR) / "engine_files" / name;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
  }
  void TearDown() override { std::filesystem::remove_all(folder); }

  std::string PathOf(const std::string& name) const { return (folder / name).string(); }
  std::string Write(const std::string& name, const std::string& content) const {
    std::ofstream(PathOf(name), std::ios::binary) << content;
    return PathOf(name);
  }
  static std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
  }

  std::filesystem::path folder;
};

