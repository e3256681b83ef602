#pragma once
// One thing the flow check found in a drawing: how bad it is, a code a script can test, the
// objects it concerns (the first is the one to show the user) and a message in Chinese.

#include <string>
#include <vector>

namespace flow {

enum class Severity { Error, Warning };

struct FlowFinding {
  Severity severity = Severity::Warning;
  std::string code;
  std::vector<std::string> objects;
  std::string message;
};

// "error" or "warning".
inline const char* severity_word(Severity severity) {
  return severity == Severity::Error ? "error" : "warning";
}

}  // namespace flow
