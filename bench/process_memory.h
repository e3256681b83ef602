#pragma once

#include <cstdio>
#include <string>

namespace flow::bench {

// A memory figure the kernel keeps for this process, such as "VmRSS" or "RssAnon", in bytes;
// 0 where the kernel does not report it.
inline long ProcessMemoryBytes(const char* field) {
  std::FILE* status = std::fopen("/proc/self/status", "r");
  if (!status) return 0;
  const std::string format = std::string(field) + ": %ld kB";
  char line[256];
  long kilobytes = 0;
  while (std::fgets(line, sizeof line, status))
    if (std::sscanf(line, format.c_str(), &kilobytes) == 1) break;
  std::fclose(status);
  return kilobytes * 1024;
}

}  // namespace flow::bench
