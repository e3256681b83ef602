#pragma once
// Stopping a test from inside a helper. A fatal assertion in a helper only leaves the helper,
// and the test would go on with what the helper failed to make (and dereference an object
// that is not there); helpers that many tests call stop the test itself instead. The test
// framework reports the exception, with `why`, as the test's failure.
#include <stdexcept>
#include <string>

namespace flow::testing {

class TestStopped : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

[[noreturn]] inline void stop_test(const std::string& why) { throw TestStopped(why); }

inline void require(bool condition, const std::string& why) {
  if (!condition) stop_test(why);
}

// Stops the test unless the canvas accepted `command` (answered ""), naming both.
inline void require_accepted(const std::string& answer, const std::string& command) {
  require(answer.empty(), "refused: " + command + " (" + answer + ")");
}

}  // namespace flow::testing
