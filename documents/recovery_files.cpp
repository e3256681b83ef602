#include "documents/recovery_files.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string_view>

#include "core/quoting.h"
#include "engine/file_format.h"
#include "core/value_text.h"
#include "engine/psr_file.h"

namespace flow {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kOwnFileLine = "# recovery copy of ";
constexpr std::string_view kWrittenLine = "# recovery copy written at ";
constexpr int kDefaultDelaySeconds = 5;
constexpr int kLongestDelaySeconds = 3600;
// A record sits right below the header; a file whose record is not among its first lines
// is no copy of ours.
constexpr int kRecordLines = 8;

bool whole_number(std::string_view text, std::int64_t& value) {
  if (text.empty()) return false;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

std::string recovery_folder(const char* state_home, const char* home) {
  fs::path base;
  if (state_home && state_home[0] == '/') {
    base = state_home;
  } else if (home && home[0] != '\0') {
    base = fs::path(home) / ".local" / "state";
  } else {
    return {};
  }
  return (base / "flowdesigner" / "recovery").string();
}

std::string make_private_folder(const std::string& folder, int* error_number) {
  auto failed = [&](int error, std::string message) {
    if (error_number) *error_number = error;
    return message;
  };
  if (folder.empty())
    return failed(ENOENT, "no folder for recovery copies (neither XDG_STATE_HOME nor HOME)");
  fs::path path;
  for (const fs::path& part : fs::path(folder)) {
    path /= part;
    if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST)
      return failed(errno, "cannot create '" + path.string() + "': " + std::strerror(errno));
  }
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return failed(ENOTDIR, "'" + folder + "' is not a folder");
  if (::chmod(folder.c_str(), 0700) != 0)
    return failed(errno, "cannot protect '" + folder + "': " + std::strerror(errno));
  return {};
}

int autosave_delay_seconds(const char* value) {
  std::int64_t seconds = 0;
  if (!value || !whole_number(value, seconds)) return kDefaultDelaySeconds;
  if (seconds < 1 || seconds > kLongestDelaySeconds) return kDefaultDelaySeconds;
  return static_cast<int>(seconds);
}

std::string copy_record_lines(const CopyRecord& record) {
  return std::string(kOwnFileLine) + quote_value(record.own_file) + "\n" +
         std::string(kWrittenLine) + std::to_string(record.written) + "\n";
}

std::string read_copy_record(const std::string& path, CopyRecord& record) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return "the file cannot be read";
  std::string line;
  std::getline(in, line);
  if (line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
  if (!line.empty() && line.back() == '\r') line.pop_back();
  if (engine::PsrHeaderVersion(line) == 0) return "not a drawing file";
  bool own_file = false, written = false;
  for (int i = 0; i < kRecordLines && std::getline(in, line); ++i) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::string_view text = line;
    if (starts_with(text, kOwnFileLine)) {
      text.remove_prefix(kOwnFileLine.size());
      if (text.size() < 2 || text.front() != '\'' || text.back() != '\'') break;
      record.own_file = unescape_value(text.substr(1, text.size() - 2));
      own_file = true;
    } else if (starts_with(text, kWrittenLine)) {
      written = whole_number(text.substr(kWrittenLine.size()), record.written);
    }
  }
  if (!own_file || !written) return "the file does not say which drawing it stands for";
  return {};
}

std::vector<std::string> copies_in(const std::string& folder) {
  std::vector<std::string> copies;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.empty() || name.front() == '.' || !ends_with(name, ".PSR")) continue;
    if (!it->is_regular_file(ec)) continue;
    copies.push_back(it->path().string());
  }
  std::sort(copies.begin(), copies.end());
  return copies;
}

std::vector<std::string> locks_without_copy_in(const std::string& folder) {
  constexpr std::string_view kLockSuffix = ".lock";
  std::vector<std::string> copies;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().string();
    if (!ends_with(name, std::string(".PSR") + std::string(kLockSuffix))) continue;
    const std::string copy = name.substr(0, name.size() - kLockSuffix.size());
    if (!fs::exists(copy, ec)) copies.push_back(copy);
  }
  return copies;
}

}  // namespace flow
