#include "cli/export_arguments.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>

namespace flow::cli {

const char* const kExportUsage =
    "export [options] FILE.PSR OUT.png|.jpg|.svg|.pdf|.bpmn|-  picture or BPMN 2.0 of a drawing";

const char* const kExportOptionsHelp =
    "The picture shows the drawn objects, cropped to them plus a margin.\n"
    "  --margin PX          room around the drawing in pixels (default 20)\n"
    "  --scale F            pixels per pixel of the designer's view (default 1)\n"
    "  --width PX           fit the picture to this width, keeping the ratio\n"
    "  --height PX          fit the picture to this height, keeping the ratio\n"
    "  --dpi N              resolution recorded in PNG and JPEG, PDF page size (default 96)\n"
    "  --background white|transparent   (PNG, SVG, PDF; default white)\n"
    "  --page A4|A3         PDF on a sheet of paper, the drawing fitted with margins\n"
    "  --landscape          the sheet of --page turned sideways\n"
    "  --format png|jpg|svg|pdf   the type, needed when OUT is - (standard output)\n"
    "OUT.bpmn writes the drawing and its flow data as a BPMN 2.0 model (no options).\n";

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
    std::string name = arg, value;
    const std::size_t equals = arg.find('=');
    const bool inline_value = equals != std::string::npos;
    if (inline_value) {
      name = arg.substr(0, equals);
      value = arg.substr(equals + 1);
    }
    const auto option = valueOptions().find(name);
    if (option == valueOptions().end()) {
      error = "unknown option " + name;
      return std::nullopt;
    }
    if (!inline_value) {
      if (i + 1 >= args.size()) {
        error = name + " needs a value";
        return std::nullopt;
      }
      value = args[++i];
    }
    if (!option->second(parsed, value)) {
      error = "bad value '" + value + "' for " + name;
      return std::nullopt;
    }
  }
  if (files.size() != 2) {
    error = "give one drawing file and one output";
    return std::nullopt;
  }
  parsed.input = files[0];
  parsed.output = files[1];
  if (parsed.output == "-" && parsed.format.empty()) {
    error = "writing to standard output (-) needs --format";
    return std::nullopt;
  }
  if (parsed.scaleGiven && (parsed.options.widthPixels > 0 || parsed.options.heightPixels > 0)) {
    error = "give --scale or --width/--height, not both";
    return std::nullopt;
  }
  if (parsed.options.landscape && !parsed.pageGiven) {
    error = "--landscape turns the sheet of --page; give --page too";
    return std::nullopt;
  }
  return parsed;
}

}  // namespace flow::cli
