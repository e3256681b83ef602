#include "cli/export_arguments.h"

#include "cli/max_levels.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>

#include "cli/drawing_file.h"

namespace flow::cli {

const char* const kExportUsage = "export [选项] FILE.PSR OUT.png|.jpg|.svg|.pdf|.bpmn|-";

// A function's own value: the commands' table, filled before main, reads it.
const std::string& export_options_help() {
  static const std::string help = std::string(
    "把流程图导出为图片（PNG、JPEG、SVG、PDF）或 BPMN 2.0 模型。\n"
    "图片只含画出的对象，裁剪到对象所占的范围，四周留出边距。\n"
    "  --margin PX          四周的边距，单位像素（默认 20）\n"
    "  --scale F            相对于设计器画面的缩放比例（默认 1）\n"
    "  --width PX           按这个宽度缩放，保持长宽比\n"
    "  --height PX          按这个高度缩放，保持长宽比\n"
    "  --dpi N              PNG 和 JPEG 记录的分辨率，也决定 PDF 的页面大小（默认 96）\n"
    "  --background white|transparent   白色或透明背景（透明只用于 PNG 和 SVG；默认 white）\n"
    "  --page A4|A3         PDF 印在一张纸上，图形缩放到边距以内\n"
    "  --landscape          把 --page 的纸张横过来\n"
    "  --format png|jpg|svg|pdf|bpmn   输出的类型；OUT 为 -（标准输出）时必须给出\n"
    "OUT.bpmn 把流程图和它的流程数据写成 BPMN 2.0 模型；图片的选项不用于它，它只用这两个选项：\n"
    "  --max-levels N       所依据的流程数据的层级数上限（默认 1000000）；超过时停止，不写文件\n"
    "  --executable         BPMN 模型标为可执行（isExecutable=\"true\"），供流程引擎运行\n") +
    kModelFileHelp + "退出状态：0 成功；1 文件打不开、类型不明、写不出或图片太大；2 参数有误。\n";
  return help;
}

namespace {

// Whole number within [low, high], or nullopt.
std::optional<long> wholeNumber(const std::string& text, long low, long high) {
  if (text.empty()) return std::nullopt;
  char* end = nullptr;
  errno = 0;
  const long value = std::strtol(text.c_str(), &end, 10);
  if (errno != 0 || *end != '\0' || value < low || value > high) return std::nullopt;
  return value;
}

std::optional<double> positiveNumber(const std::string& text) {
  if (text.empty()) return std::nullopt;
  char* end = nullptr;
  errno = 0;
  const double value = std::strtod(text.c_str(), &end);
  if (errno != 0 || *end != '\0' || !std::isfinite(value) || value <= 0) return std::nullopt;
  return value;
}

std::string lower(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

// The limits keep sizes within what a picture can have; the raster limits come later, with
// the drawing's size.
constexpr long kLargestPixels = 1000000000;

using Setter = std::function<bool(ExportArguments&, const std::string& value)>;

const std::map<std::string, Setter>& valueOptions() {
  static const std::map<std::string, Setter> options = {
      {"--margin",
       [](ExportArguments& a, const std::string& v) {
         auto n = wholeNumber(v, 0, 100000);
         if (n) a.options.marginPixels = static_cast<int>(*n);
         return n.has_value();
       }},
      {"--scale",
       [](ExportArguments& a, const std::string& v) {
         auto f = positiveNumber(v);
         if (f) a.options.scale = *f;
         a.scaleGiven = true;
         return f.has_value() && *f <= 1e6;
       }},
      {"--width",
       [](ExportArguments& a, const std::string& v) {
         auto n = wholeNumber(v, 1, kLargestPixels);
         if (n) a.options.widthPixels = static_cast<int>(*n);
         return n.has_value();
       }},
      {"--height",
       [](ExportArguments& a, const std::string& v) {
         auto n = wholeNumber(v, 1, kLargestPixels);
         if (n) a.options.heightPixels = static_cast<int>(*n);
         return n.has_value();
       }},
      {"--dpi",
       [](ExportArguments& a, const std::string& v) {
         auto n = wholeNumber(v, 1, 65535);
         if (n) a.options.dpi = static_cast<int>(*n);
         return n.has_value();
       }},
      {"--background",
       [](ExportArguments& a, const std::string& v) {
         const std::string name = lower(v);
         a.backgroundGiven = true;
         if (name == "white") a.options.background = ui::PictureBackground::White;
         else if (name == "transparent") a.options.background = ui::PictureBackground::Transparent;
         else return false;
         return true;
       }},
      {"--page",
       [](ExportArguments& a, const std::string& v) {
         const std::string name = lower(v);
         a.pageGiven = true;
         if (name == "a4") a.options.paper = ui::PaperSize::A4;
         else if (name == "a3") a.options.paper = ui::PaperSize::A3;
         else return false;
         return true;
       }},
      {"--max-levels",
       [](ExportArguments& a, const std::string& v) {
         auto n = positive_number(v);
         if (n) a.maxLevels = *n;
         a.maxLevelsGiven = true;
         return n.has_value();
       }},
      {"--format",
       [](ExportArguments& a, const std::string& v) {
         a.format = lower(v);
         return !v.empty();
       }},
  };
  return options;
}

}  // namespace

std::optional<ExportArguments> parseExportArguments(const std::vector<std::string>& args,
                                                    std::string& error) {
  ExportArguments parsed;
  std::vector<std::string> files;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // "-" is standard output, not an option.
    if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
      files.push_back(arg);
      continue;
    }
    if (arg == "--") {
      optionsEnded = true;
      continue;
    }
    if (arg == "-h" || arg == "--help") {
      parsed.help = true;
      return parsed;
    }
    if (arg == "--landscape") {
      parsed.options.landscape = true;
      continue;
    }
    if (arg == "--executable") {
      parsed.executable = true;
      continue;
    }
    std::string name = arg, value;
    const std::size_t equals = arg.find('=');
    const bool inline_value = equals != std::string::npos;
    if (inline_value) {
      name = arg.substr(0, equals);
      value = arg.substr(equals + 1);
    }
    const auto option = valueOptions().find(name);
    if (option == valueOptions().end()) {
      error = "没有选项 " + name;
      return std::nullopt;
    }
    if (!inline_value) {
      if (i + 1 >= args.size()) {
        error = name + " 后面要给出值";
        return std::nullopt;
      }
      value = args[++i];
    }
    if (!option->second(parsed, value)) {
      error = name + " 的值 '" + value + "' 不对";
      return std::nullopt;
    }
  }
  if (files.size() != 2) {
    error = "要给出一个流程图文件和一个输出文件";
    return std::nullopt;
  }
  parsed.input = files[0];
  parsed.output = files[1];
  if (parsed.output == "-" && parsed.format.empty()) {
    error = "写到标准输出（-）时要用 --format 给出类型";
    return std::nullopt;
  }
  if (parsed.scaleGiven && (parsed.options.widthPixels > 0 || parsed.options.heightPixels > 0)) {
    error = "--scale 和 --width/--height 只能给出一种";
    return std::nullopt;
  }
  if (parsed.options.landscape && !parsed.pageGiven) {
    error = "--landscape 是把 --page 的纸张横过来，要同时给出 --page";
    return std::nullopt;
  }
  return parsed;
}

}  // namespace flow::cli
