// flowtool convert: a BPMN 2.0 model written as a drawing file, drawn as the designer draws it
// when it opens the model. Exit status 0 when written, 1 when the model cannot be opened or
// the drawing cannot be written, 2 for wrong arguments.
#include <string>
#include <vector>

#include "cli/command.h"
#include "cli/drawing_file.h"
#include "core/object_kinds.h"
#include "engine/words.h"

namespace flow::cli {
namespace {

constexpr const char* kUsage = "convert IN.bpmn OUT.PSR";

bool names_drawing_file(const std::string& path) {
  return path.size() > 4 && engine::SameWord(std::string_view(path).substr(path.size() - 4), ".psr");
}

// IN and OUT, with -- before a file that begins with a dash; answers "" or what is wrong.
std::string read_files(const std::vector<std::string>& args, std::vector<std::string>& files) {
  bool options_ended = false;
  for (const std::string& arg : args) {
    if (!options_ended && arg == "--") {
      options_ended = true;
    } else if (!options_ended && arg.size() > 1 && arg[0] == '-') {
      return "没有选项 '" + arg + "'";
    } else {
      files.push_back(arg);
    }
  }
  if (files.size() < 2) return "要给出 BPMN 模型和要写的流程图文件";
  if (files.size() > 2) return "只能给出一个 BPMN 模型和一个流程图文件";
  if (!names_drawing_file(files[1])) return "要写的流程图文件应以 .PSR 结尾，而不是 '" + files[1] + "'";
  return {};
}

int run_convert(const std::vector<std::string>& args) {
  std::vector<std::string> files;
  if (std::string problem = read_files(args, files); !problem.empty())
    return report_wrong_arguments("convert", problem, kUsage);
  const std::string& input = files[0];
  const std::string& output = files[1];
  engine::Canvas canvas;
  if (std::string error = open_drawing_file(canvas, input, "convert"); !error.empty())
    return report_failure("convert", error);
  // Written as the designer saves: whole into a temporary file, then renamed over OUT.
  if (std::string error = canvas.SaveAs(output, kinds::is_transient_furniture); !error.empty())
    return report_failure("convert", file_failure_line("无法写入 " + output, canvas.LastFileProblem(),
                                                       output, error));
  return 0;
}

const std::string kHelp =
    std::string("把 BPMN 2.0 模型写成流程图文件 OUT.PSR，画成设计器打开这个模型时的样子：\n"
                "任务、事件、子流程和调用活动画成块，顺序流和关联画成流向，文字批注画成文本块，\n"
                "位置取自模型的图形信息；流程图没有显示的内容写到标准错误。\n"
                "OUT.PSR 要么完整写出，要么保持原样。IN 也可以是流程图文件。\n") +
    "退出状态：0 成功；1 模型打不开或流程图写不出；2 参数有误。";

const RegisterCommand registered("convert", kUsage, run_convert, kHelp);

}  // namespace
}  // namespace flow::cli
