#pragma once
// The arguments of the commands that read one drawing file and print it in a format:
// FILE [--format NAME] in either order, --format=NAME, and -- before a file that begins
// with a dash.

#include <algorithm>
#include <string>
#include <vector>

namespace flow::cli {

struct FileAndFormat {
  std::string file;
  std::string format;
};

// Reads `args` into `out` (whose format holds the default); answers "" or what is wrong.
inline std::string read_file_and_format(const std::vector<std::string>& args,
                                        const std::vector<std::string>& formats,
                                        FileAndFormat& out) {
  bool have_file = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--format") {
      if (i + 1 >= args.size()) return "--format 后面要给出格式名";
      out.format = args[++i];
    } else if (arg.rfind("--format=", 0) == 0) {
      out.format = arg.substr(9);
    } else if (arg == "--") {
      if (i + 1 < args.size()) {
        if (have_file || i + 2 < args.size()) return "只能给出一个流程图文件";
        out.file = args[++i];
        have_file = true;
      }
    } else if (arg.size() > 1 && arg[0] == '-') {
      return "没有选项 '" + arg + "'";
    } else {
      if (have_file) return "只能给出一个流程图文件";
      out.file = arg;
      have_file = true;
    }
  }
  if (std::find(formats.begin(), formats.end(), out.format) == formats.end())
    return "没有格式 '" + out.format + "'";
  if (!have_file) return "没有给出流程图文件";
  return {};
}

}  // namespace flow::cli
