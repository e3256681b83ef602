#pragma once
// "--max-levels N": the cap on the flow data's level entries, which flowdata, check and the
// BPMN export take alike, since check and the export are built on the flow data.

#include <charconv>
#include <optional>
#include <string>
#include <vector>

namespace flow::cli {

// A positive whole number in decimal, within what a long holds.
inline std::optional<long> positive_number(const std::string& text) {
  long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < 1) return std::nullopt;
  return value;
}

// Takes "--max-levels N" and "--max-levels=N" out of `args` (up to a "--", after which every
// word is a file name); answers "" or what is wrong.
inline std::string take_max_levels(std::vector<std::string>& args, long& max_levels) {
  for (std::size_t i = 0; i < args.size() && args[i] != "--"; ++i) {
    std::string value;
    if (args[i] == "--max-levels") {
      if (i + 1 >= args.size()) return "--max-levels 后面要给出一个数";
      value = args[i + 1];
      args.erase(args.begin() + i, args.begin() + i + 2);
    } else if (args[i].rfind("--max-levels=", 0) == 0) {
      value = args[i].substr(13);
      args.erase(args.begin() + i);
    } else {
      continue;
    }
    const auto number = positive_number(value);
    if (!number) return "--max-levels 要求 1 或更大的整数，而不是 '" + value + "'";
    max_levels = *number;
    --i;
  }
  return {};
}

}  // namespace flow::cli
