// The drawing's own file shared with others: another designer of this user that has it open,
// and changes made to it by someone else while this designer had it open.
#include <filesystem>
#include <string>

#include "documents/document_files.h"
#include "documents/drawing_locks.h"

namespace flow {
namespace {

constexpr const char* kTitle = "流程设计器";
enum Choice { kFirst = 1, kSecond = 2 };

// Two names of one file: the same text, or links and folders that lead to the same file.
bool same_file(const std::string& a, const std::string& b) {
  if (a == b) return true;
  std::error_code ec;
  return std::filesystem::equivalent(a, b, ec) && !ec;
}

std::string changed_question(const std::string& path, FileChange change) {
  std::string text = "文件已被其他程序修改。\n" + path + "\n";
  text += change == FileChange::Gone ? "（文件已被删除或移走）\n" : "";
  text += "\n覆盖：用这里的流程替换它，别处所作的修改将丢失；\n另存为：保存为另一个文件；\n取消：不保存。";
  return text;
}

}  // namespace

void DocumentFiles::use_drawing_locks(DrawingLocks* locks) {
  drawing_locks_ = locks;
  if (drawing_locks_ && !file_name_.empty()) drawing_locks_->hold(file_name_);
}

void DocumentFiles::take_own_file(const std::string& path) {
  own_file_identity_ = identify_file(path);
  // A file another designer holds stays theirs: this one has it open besides.
  if (drawing_locks_) drawing_locks_->hold(path);
}

void DocumentFiles::forget_own_file() {
  own_file_identity_ = {};
  if (drawing_locks_) drawing_locks_->release();
}

bool DocumentFiles::may_open(const std::string& path) {
  if (!drawing_locks_ || !drawing_locks_->heldElsewhere(path)) return true;
  const std::string question = "该文件已在另一个流程设计器中打开：\n" + path +
                               "\n\n两处都修改并保存时，后保存的会替换先保存的。仍然打开吗？";
  return ws_.messageBox(kTitle, question, Icon::Question, Buttons::OpenAnywayCancel, kSecond) ==
         kFirst;
}

DocumentFiles::OverwriteChoice DocumentFiles::overwrite_choice(const std::string& path) {
  if (file_name_.empty() || !same_file(path, file_name_)) return OverwriteChoice::Save;
  const FileChange change = file_change_since(own_file_identity_, path);
  if (change == FileChange::None) return OverwriteChoice::Save;
  switch (ws_.messageBox(kTitle, changed_question(path, change), Icon::Exclamation,
                        Buttons::OverwriteSaveAsCancel, kSecond)) {
    case kFirst: return OverwriteChoice::Save;
    case kSecond: return OverwriteChoice::SaveElsewhere;
    default: return OverwriteChoice::Cancel;
  }
}

}  // namespace flow
