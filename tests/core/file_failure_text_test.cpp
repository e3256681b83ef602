// The Chinese reasons of failed opens and saves, told from the system's error number where a
// system call failed (what a test cannot bring about as root: no permission, a full disk).
#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "core/file_failure_text.h"
#include "tests/support/chinese_text.h"

namespace flow::testing {
namespace {

engine::FileProblem systemProblem(int error_number) {
  engine::FileProblem problem;
  problem.kind = engine::FileProblemKind::System;
  problem.error_number = error_number;
  return problem;
}

TEST(FileFailureText, ASystemErrorIsToldByItsNumber) {
  const std::pair<int, const char*> cases[] = {
      {EACCES, "没有权限"}, {EPERM, "没有权限"},    {ENOSPC, "磁盘已满"},
      {EDQUOT, "磁盘已满"}, {ENAMETOOLONG, "文件名太长"},
  };
  for (const auto& [error_number, reason] : cases) {
    EXPECT_EQ(file_failure_reason(systemProblem(error_number)), reason) << error_number;
  }
  // Any other number still reads as Chinese.
  const std::string odd = file_failure_reason(systemProblem(EXDEV));
  EXPECT_TRUE(reads_as_chinese(odd)) << odd;
}

TEST(FileFailureText, TheMessageIsTheFailureItsReasonAndTheEnglishDetailInBrackets) {
  EXPECT_EQ(file_failure_message("保存文件失败", systemProblem(ENOSPC), "/a.PSR",
                                 "cannot write '/a.PSR': No space left"),
            "保存文件失败：磁盘已满\n（cannot write '/a.PSR': No space left）");
  const engine::FileProblem line{engine::FileProblemKind::BadLine, 0, 7, "unknown property"};
  EXPECT_EQ(file_failure_message("打开文件失败", line, "/a.PSR", ""),
            "打开文件失败：第 7 行无法读取：unknown property");
  // On one line, for a command's standard error.
  EXPECT_EQ(file_failure_line("无法打开 /a.PSR", systemProblem(EACCES), "/a.PSR",
                              "cannot open '/a.PSR': Permission denied"),
            "无法打开 /a.PSR：没有权限（cannot open '/a.PSR': Permission denied）");
}

}  // namespace
}  // namespace flow::testing
