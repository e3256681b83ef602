#pragma once
// The message shown when a drawing file cannot be opened or saved: the reason in Chinese,
// told from the kind of failure the canvas reports (never from its English text), with that
// English text after it in brackets for whoever needs the detail.

#include <string>
#include <string_view>

#include "engine/file_problem.h"

namespace flow {

// "文件不存在", "没有权限", "不是流程图文件", "第 7 行无法读取：…", "磁盘已满", …
std::string file_failure_reason(const engine::FileProblem& problem);

// `failed` (for example "打开文件失败"), the reason, and the canvas's own text in brackets;
// a read-only file, or a device or pipe, is named instead ("文件是只读的：<path>",
// "不是普通文件：<path>").
std::string file_failure_message(std::string_view failed, const engine::FileProblem& problem,
                                 std::string_view path, std::string_view engine_text);

// The same on one line, for a command's standard error:
// "无法打开 a.PSR：文件不存在（cannot open 'a.PSR': no such file）".
std::string file_failure_line(std::string_view failed, const engine::FileProblem& problem,
                              std::string_view path, std::string_view engine_text);

}  // namespace flow
