#include "core/tokens.h"

namespace flow {

std::string wf_get_token(std::string& source, const std::string& separator) {
  const auto at = separator.empty() ? std::string::npos : source.find(separator);
  if (at == std::string::npos) {
    std::string token = std::move(source);
    source.clear();
    return token;
  }
  std::string token = source.substr(0, at);
  source.erase(0, at + 1);
  return token;
}

int wf_parse(const std::string& as_text, const std::string& as_sep,
             std::vector<std::string>& as_list) {
  as_list.clear();
  if (as_sep.empty()) {
    as_list.push_back(as_text);
    return 1;
  }
  std::size_t from = 0;
  for (auto at = as_text.find(as_sep); at != std::string::npos;
       at = as_text.find(as_sep, from)) {
    as_list.push_back(as_text.substr(from, at - from));
    from = at + as_sep.size();
  }
  as_list.push_back(as_text.substr(from));
  return static_cast<int>(as_list.size());
}

}  // namespace flow
