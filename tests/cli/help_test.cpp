// flowtool's help and version, run as a program: every way of asking answers on standard
// output with exit status 0; asking about a command that does not exist is an error.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/cli/flowtool_run.h"

namespace {

using flowtool_run::flowtool;
using flowtool_run::ToolRun;

// The commands this build of flowtool has (export needs the Qt painter).
std::vector<const char*> commands() {
  std::vector<const char*> all = {"flowdata", "check"};
  if (FLOWTOOL_HAS_EXPORT) all.push_back("export");
  return all;
}

TEST(FlowtoolHelp, VersionPrintsTheProgramsVersion) {
  const ToolRun run = flowtool({"--version"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, std::string("flowtool ") + FLOW_VERSION + "\n");
  EXPECT_EQ(run.err, "");
}

TEST(FlowtoolHelp, HelpAndDashDashHelpListEveryCommand) {
  const ToolRun help = flowtool({"help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.err, "");
  for (const char* command : commands())
    EXPECT_NE(help.out.find(std::string("\n  ") + command + " "), std::string::npos) << command;
  for (const char* option : {"--help", "-h"}) {
    const ToolRun run = flowtool({option});
    EXPECT_EQ(run.status, 0) << option;
    EXPECT_EQ(run.out, help.out) << option;
  }
  // Without any argument the same text is a usage error.
  const ToolRun bare = flowtool({});
  EXPECT_EQ(bare.status, 2);
  EXPECT_EQ(bare.out, "");
  EXPECT_EQ(bare.err, help.out);
}

TEST(FlowtoolHelp, HelpAfterACommandShowsThatCommandsHelp) {
  const ToolRun asked = flowtool({"help", "flowdata"});
  EXPECT_EQ(asked.status, 0);
  EXPECT_EQ(asked.out.rfind("用法：flowtool flowdata ", 0), 0u) << asked.out;
  EXPECT_NE(asked.out.find("--format"), std::string::npos);
  const std::vector<std::vector<std::string>> ways = {
      {"flowdata", "--help"}, {"flowdata", "-h"}, {"flowdata", "no-such.PSR", "--help"}};
  for (const auto& args : ways) {
    const ToolRun run = flowtool(args);
    EXPECT_EQ(run.status, 0) << args.back();
    EXPECT_EQ(run.out, asked.out) << args.back();
    EXPECT_EQ(run.err, "");
  }
  // Every command answers --help, with or without a longer text.
  for (const char* command : commands()) {
    const ToolRun run = flowtool({command, "--help"});
    EXPECT_EQ(run.status, 0) << command;
    EXPECT_EQ(run.out.rfind(std::string("用法：flowtool ") + command + " ", 0), 0u) << run.out;
  }
}

TEST(FlowtoolHelp, AfterDoubleDashHelpIsAFileName) {
  const ToolRun run = flowtool({"flowdata", "--", "--help"});
  EXPECT_NE(run.status, 0);
  EXPECT_EQ(run.out.find("用法"), std::string::npos);
}

TEST(FlowtoolHelp, HelpOnAnUnknownCommandIsAnError) {
  const ToolRun run = flowtool({"help", "nosuch"});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_NE(run.err.find("nosuch"), std::string::npos);
}

}  // namespace
