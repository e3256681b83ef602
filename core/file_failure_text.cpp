#include "core/file_failure_text.h"

#include <cerrno>

#include "engine/file_format.h"

namespace flow {
namespace {

using engine::FileProblemKind;

// What a failed system call means to the person who asked for the file.
std::string system_reason(int error_number) {
  switch (error_number) {
    case EACCES:
    case EPERM: return "没有权限";
    case ENOSPC:
    case EDQUOT: return "磁盘已满";
    case EROFS: return "磁盘是只读的";
    case ENOENT: return "文件或文件夹不存在";
    case ENOTDIR: return "路径中有一段不是文件夹";
    case EISDIR: return "这是一个文件夹";
    case ENAMETOOLONG: return "文件名太长";
    case EMFILE:
    case ENFILE: return "同时打开的文件太多";
    case EIO: return "读写磁盘出错";
    case ELOOP: return "符号链接绕成了圈";
    default: return "系统无法完成读写";
  }
}

}  // namespace

std::string file_failure_reason(const engine::FileProblem& problem) {
  switch (problem.kind) {
    case FileProblemKind::NoFileName: return "没有文件名";
    case FileProblemKind::NotFound: return "文件不存在";
    case FileProblemKind::FolderNotFound: return "文件夹不存在";
    case FileProblemKind::IsAFolder: return "这是一个文件夹，不是文件";
    case FileProblemKind::NotRegularFile: return "不是普通文件";
    case FileProblemKind::TooLarge: return "内存不足，打不开这么大的文件";
    case FileProblemKind::NotADrawing: return "不是流程图文件";
    case FileProblemKind::NewerFormat:
      return "这是较新版本的流程图文件（格式 " + problem.reason + "），本程序只能读取格式 " +
             std::to_string(engine::kFirstFileFormat) + " 到 " +
             std::to_string(engine::kNewestFileFormat) + "，请使用新版本打开";
    case FileProblemKind::BadLine:
      return "第 " + std::to_string(problem.line) + " 行无法读取：" + problem.reason;
    case FileProblemKind::ReadOnly: return "文件是只读的";
    case FileProblemKind::NoPermission: return "没有权限";
    case FileProblemKind::NoSpace: return "磁盘已满";
    case FileProblemKind::NameTooLong: return "文件名太长";
    case FileProblemKind::LinkLoop: return "符号链接绕成了圈";
    case FileProblemKind::System: return system_reason(problem.error_number);
    case FileProblemKind::None: break;
  }
  return "原因不明";
}

namespace {

std::string failure_text(std::string_view failed, const engine::FileProblem& problem,
                         std::string_view path, std::string_view engine_text,
                         std::string_view before_detail) {
  // A file that may not be written, or a device or a pipe where a drawing was expected, is
  // no failure of the program: the user is told which file it is.
  if (problem.kind == FileProblemKind::ReadOnly) return "文件是只读的：" + std::string(path);
  if (problem.kind == FileProblemKind::NotRegularFile) return "不是普通文件：" + std::string(path);
  std::string message(failed);
  message += "：" + file_failure_reason(problem);
  if (!engine_text.empty()) {
    message += before_detail;
    message += "（";
    message += engine_text;
    message += "）";
  }
  return message;
}

}  // namespace

std::string file_failure_message(std::string_view failed, const engine::FileProblem& problem,
                                 std::string_view path, std::string_view engine_text) {
  return failure_text(failed, problem, path, engine_text, "\n");
}

std::string file_failure_line(std::string_view failed, const engine::FileProblem& problem,
                              std::string_view path, std::string_view engine_text) {
  return failure_text(failed, problem, path, engine_text, "");
}

}  // namespace flow
