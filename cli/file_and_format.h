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
      if (i + 1 >= args.size()) return "--format needs a format name";
      out.format = args[++i];
    } else if (arg.rfind("--format=", 0) == 0) {
      out.format = arg.substr(9);
    } else if (arg == "--") {
      if (i + 1 < args.size()) {
        if (have_file || i + 2 < args.size()) return "give one drawing file";
        out.file = args[++i];
        have_file = true;
      }
    } else if (arg.size() > 1 && arg[0] == '-') {
      return "unknown option '" + arg + "'";
    } else {
      if (have_file) return "give one drawing file";
      out.file = arg;
      have_file = true;
    }
  }
  if (std::find(formats.begin(), formats.end(), out.format) == formats.end())
    return "unknown format '" + out.format + "'";
  if (!have_file) return "no drawing file given";
  return {};
}

}  // namespace flow::cli
