// What the desktop reads of the designer: its desktop entry (checked by the desktop's own
// validator), the MIME type of drawing files (checked against the rules shared-mime-info
// ships, and compiled by its database tool), and the scalable icon.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QSvgRenderer>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "tests/support/program_run.h"
#include "tests/support/test_folder.h"

namespace {

namespace fs = std::filesystem;
using program_run::ProgramRun;
using program_run::quoted;
using program_run::readFile;
using program_run::run;

const fs::path kDesktop = fs::path(FLOW_SOURCE_DIR) / "desktop";

class DesktopFiles : public ::testing::Test {
 protected:
  flow::testing::TestFolder folder_owner_{"desktop_files"};
  fs::path folder_ = folder_owner_.path();
};

// The value of `key` in the [Desktop Entry] group ("" when missing).
std::string entryValue(const std::string& entry, const std::string& key) {
  std::smatch found;
  return std::regex_search(entry, found, std::regex("(^|\n)" + key + "=([^\n]*)")) ? found[2].str() : "";
}

TEST_F(DesktopFiles, DesktopEntryPassesTheValidatorAndNamesTheDesigner) {
  const fs::path entry = kDesktop / "flowdesigner.desktop";
  const ProgramRun checked = run("desktop-file-validate", {entry.string()});
  EXPECT_EQ(checked.status, 0) << checked.out << checked.err;
  EXPECT_EQ((checked.out + checked.err).find("error"), std::string::npos) << checked.out;

  const std::string text = readFile(entry);
  EXPECT_EQ(entryValue(text, "Name"), "流程设计器");
  EXPECT_EQ(entryValue(text, "Categories"), "Office;Graphics;FlowChart;");
  EXPECT_EQ(entryValue(text, "MimeType"), "application/x-flowdesign;");
  EXPECT_EQ(entryValue(text, "Icon"), "flowdesigner");
  // The file it is opened with goes to the command line.
  EXPECT_EQ(entryValue(text, "Exec"), "flowdesigner %f");
}

TEST_F(DesktopFiles, MimeTypeFollowsTheRulesOfSharedMimeInfo) {
  // shared-mime-info ships its rules as the document type of its own package file.
  const std::string shipped = readFile("/usr/share/mime/packages/freedesktop.org.xml");
  const std::size_t open = shipped.find("<!DOCTYPE mime-info [");
  const std::size_t close = shipped.find("]>", open);
  ASSERT_NE(open, std::string::npos) << "shared-mime-info is not installed";
  ASSERT_NE(close, std::string::npos);
  const fs::path rules = folder_ / "mime-info.dtd";
  std::ofstream(rules) << shipped.substr(open + 21, close - open - 21);

  const fs::path ours = kDesktop / "flowdesigner-mime.xml";
  const ProgramRun valid = run("xmllint", {"--noout", "--dtdvalid", rules.string(), ours.string()});
  EXPECT_EQ(valid.status, 0) << valid.err;
  EXPECT_EQ(valid.err, "");

  // A file breaking the rules is refused, so the check above means something.
  const fs::path broken = folder_ / "broken.xml";
  std::ofstream(broken) << "<?xml version='1.0'?>\n<mime-info xmlns='http://www.freedesktop.org/"
                           "standards/shared-mime-info'><mime-type type='a/b'><glob/></mime-type>"
                           "</mime-info>\n";
  EXPECT_NE(run("xmllint", {"--noout", "--dtdvalid", rules.string(), broken.string()}).status, 0);
}

TEST_F(DesktopFiles, MimeDatabaseLearnsTheExtensionAndTheFirstLine) {
  fs::create_directories(folder_ / "mime" / "packages");
  fs::copy_file(kDesktop / "flowdesigner-mime.xml", folder_ / "mime" / "packages" / "flowdesigner.xml");
  // Searched where the database goes, so the tool has no note about the search path.
  const std::string here = quoted(folder_.string());
  const ProgramRun built = run("update-mime-database", {(folder_ / "mime").string()},
                               "XDG_DATA_DIRS=" + here + " XDG_DATA_HOME=" + here + " ");
  ASSERT_EQ(built.status, 0) << built.err;
  EXPECT_EQ(built.err, "");

  const std::string globs = readFile(folder_ / "mime" / "globs2");
  EXPECT_NE(globs.find(":application/x-flowdesign:*.psr"), std::string::npos) << globs;
  const std::string magic = readFile(folder_ / "mime" / "magic");
  EXPECT_NE(magic.find("[60:application/x-flowdesign]"), std::string::npos);
  EXPECT_NE(magic.find("FLOWDESIGN PSR 1"), std::string::npos);
  const std::string type = readFile(folder_ / "mime" / "application" / "x-flowdesign.xml");
  EXPECT_NE(type.find("流程图文件"), std::string::npos);  // its Chinese name
}

TEST_F(DesktopFiles, IconIsAScalablePictureOfItsOwn) {
  const QByteArray svg = QByteArray::fromStdString(readFile(kDesktop / "flowdesigner.svg"));
  ASSERT_FALSE(svg.isEmpty());
  EXPECT_EQ(run("xmllint", {"--noout", (kDesktop / "flowdesigner.svg").string()}).status, 0);
  QSvgRenderer renderer(svg);
  ASSERT_TRUE(renderer.isValid());
  EXPECT_EQ(renderer.viewBox(), QRect(0, 0, 64, 64));  // square, as icon themes want
}

}  // namespace
