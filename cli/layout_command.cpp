// flowtool layout: the drawing of IN.PSR laid out automatically and saved as OUT.PSR, as
// 整理布局 lays it out in the designer. Exit status 0 on success, 1 when the drawing cannot
// be opened, laid out or saved, 2 for wrong arguments.
#include <string>
#include <vector>

#include "cli/command.h"
#include "import/windowless_edits.h"
#include "cli/drawing_file.h"
#include "core/grid_size.h"
#include "core/object_kinds.h"
#include "layout/tidy_drawing.h"

namespace flow::cli {
namespace {

constexpr const char* kUsage = "layout IN.PSR OUT.PSR [--direction TB|LR]";

struct LayoutArguments {
  std::string input, output;
  layout::Direction direction = layout::Direction::TopToBottom;
};

std::string read_direction(const std::string& word, layout::Direction& direction) {
  if (word == "TB") {
    direction = layout::Direction::TopToBottom;
  } else if (word == "LR") {
    direction = layout::Direction::LeftToRight;
  } else {
    return "没有方向 '" + word + "'（应为 TB 或 LR）";
  }
  return {};
}

// IN and OUT in this order, --direction D or --direction=D anywhere, -- before files that
// begin with a dash. Answers "" or what is wrong.
std::string read_arguments(const std::vector<std::string>& args, LayoutArguments& out) {
  std::vector<std::string> files;
  bool options = true;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (options && arg == "--direction") {
      if (i + 1 >= args.size()) return "--direction 后面要给出方向 TB 或 LR";
      if (std::string problem = read_direction(args[++i], out.direction); !problem.empty())
        return problem;
    } else if (options && arg.rfind("--direction=", 0) == 0) {
      if (std::string problem = read_direction(arg.substr(12), out.direction); !problem.empty())
        return problem;
    } else if (options && arg == "--") {
      options = false;
    } else if (options && arg.size() > 1 && arg[0] == '-') {
      return "没有选项 '" + arg + "'";
    } else {
      files.push_back(arg);
    }
  }
  if (files.size() < 2) return files.empty() ? "没有给出流程图文件" : "没有给出输出文件";
  if (files.size() > 2) return "只能给出一个流程图文件和一个输出文件";
  out.input = files[0];
  out.output = files[1];
  return {};
}

int run_layout(const std::vector<std::string>& args) {
  LayoutArguments chosen;
  if (std::string problem = read_arguments(args, chosen); !problem.empty())
    return report_wrong_arguments("layout", problem, kUsage);
  engine::Canvas canvas;
  if (std::string error = open_drawing_file(canvas, chosen.input, "layout"); !error.empty())
    return report_failure("layout", error);
  WindowlessEdits drawing(canvas);
  layout::TidyRequest request;
  request.direction = chosen.direction;
  request.grid = kInitialGridSize;
  if (layout::tidy_drawing(drawing.edits(), request) == layout::TidyResult::Failed)
    return report_failure("layout", "无法排列 " + chosen.input + " 的流程图");
  if (std::string error = canvas.SaveAs(chosen.output, kinds::is_transient_furniture);
      !error.empty()) {
    return report_failure("layout", file_failure_line("无法写入 " + chosen.output,
                                                      canvas.LastFileProblem(), chosen.output,
                                                      error));
  }
  return 0;
}

const std::string kHelp = std::string(
    "自动排列流程图（与设计器的“整理布局”相同）并保存为另一个文件：流程从开始节点起按所选方向分层排列，"
    "循环的回路逆向而行，注释留在所连的对象旁，没有连接的文本和图片留在原处；"
    "每条流向换成不穿过其他对象的样式（直线、一边折线或两边折线）。\n"
    "  --direction TB   从上到下（默认）\n"
    "  --direction LR   从左到右\n"
    "输出文件整个写成或完全不写；可以与输入文件相同。\n") + kModelFileHelp +
    "退出状态：0 成功；1 文件打不开、无法排列或无法写入；2 参数有误。";

const RegisterCommand registered("layout", kUsage, run_layout, kHelp);

}  // namespace
}  // namespace flow::cli
