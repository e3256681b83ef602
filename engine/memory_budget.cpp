#include "engine/memory_budget.h"

#include <fcntl.h>
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string_view>

#include "engine/large_blocks.h"

namespace engine {
namespace {

constexpr std::uint64_t kUnlimited = std::numeric_limits<std::uint64_t>::max();
// Kept back from the budget for what the caller does with the drawing afterwards.
constexpr std::uint64_t kMostReserve = std::uint64_t{64} << 20;
constexpr std::uint64_t kReserveShare = 16;  // at most a sixteenth of the budget

// The whole of a small file under /proc; empty when it cannot be read.
std::string_view ReadProcFile(const char* path, char* buffer, std::size_t size) {
  const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return {};
  ssize_t got;
  do {
    got = ::read(fd, buffer, size - 1);
  } while (got < 0 && errno == EINTR);
  ::close(fd);
  if (got <= 0) return {};
  buffer[got] = '\0';
  return std::string_view(buffer, static_cast<std::size_t>(got));
}

// The number of kilobytes /proc/meminfo gives for `field` ("MemAvailable:"), 0 when none.
std::uint64_t MemInfoKilobytes(std::string_view info, std::string_view field) {
  const std::size_t at = info.find(field);
  if (at == std::string_view::npos) return 0;
  return std::strtoull(info.data() + at + field.size(), nullptr, 10);
}

std::uint64_t FreeMemory() {
  char buffer[8192];
  const std::string_view info = ReadProcFile("/proc/meminfo", buffer, sizeof buffer);
  if (info.empty()) return kUnlimited;
  const std::uint64_t available = MemInfoKilobytes(info, "MemAvailable:");
  const std::uint64_t swap = MemInfoKilobytes(info, "SwapFree:");
  if (available == 0) return kUnlimited;  // a system that does not tell
  return (available + swap) * 1024;
}

std::uint64_t Limit(int resource) {
  rlimit limit{};
  if (::getrlimit(resource, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return kUnlimited;
  return limit.rlim_cur;
}

std::uint64_t Headroom(std::uint64_t limit, std::uint64_t used) {
  if (limit == kUnlimited) return kUnlimited;
  return limit > used ? limit - used : 0;
}

std::uint64_t LessReserve(std::uint64_t bytes) {
  if (bytes == kUnlimited) return bytes;
  return bytes - std::min(kMostReserve, bytes / kReserveShare);
}

}  // namespace

MemoryBudget::Usage MemoryBudget::Now(bool withHeap) {
  // Pages of the whole address space, resident, shared, text, libraries, data, dirty.
  char buffer[256];
  const std::string_view statm = ReadProcFile("/proc/self/statm", buffer, sizeof buffer);
  Usage usage;
  const std::uint64_t page = static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE));
  std::uint64_t fields[7] = {};
  if (!statm.empty()) {
    char* at = buffer;
    for (std::uint64_t& field : fields) field = std::strtoull(at, &at, 10);
  }
  usage.address = fields[0] * page;
  usage.data = fields[5] * page;
  if (!withHeap) return usage;
  const struct mallinfo2 heap = ::mallinfo2();
  usage.held = heap.uordblks + heap.hblkhd + MappedBlockBytes();
  return usage;
}

MemoryBudget MemoryBudget::FromSystem() {
  MemoryBudget budget;
  budget.start_ = Now();
  budget.allowed_ =
      LessReserve(std::min(FreeMemory(), Headroom(Limit(RLIMIT_DATA), budget.start_.data)));
  budget.allowedAddress_ = LessReserve(Headroom(Limit(RLIMIT_AS), budget.start_.address));
  return budget;
}

MemoryBudget MemoryBudget::Of(std::uint64_t bytes) {
  MemoryBudget budget;
  budget.start_ = Now();
  budget.allowed_ = bytes;
  budget.allowedAddress_ = kUnlimited;
  return budget;
}

bool MemoryBudget::Exceeded() const {
  const auto growth = [](std::uint64_t now, std::uint64_t before) {
    return now > before ? now - before : 0;
  };
  // What the allocations hold lies within the private memory, so it can have grown by no
  // more than the private memory has plus what the private memory held apart from them at
  // the start. While that stays within the budget, the heap is not walked: on a heap of many
  // blocks a walk costs more than reading a piece of the file, and it came once a piece.
  const Usage cheap = Now(false);
  const bool spreadOk = allowedAddress_ == kUnlimited || growth(cheap.address, start_.address) <= allowedAddress_;
  constexpr std::uint64_t kRounding = std::uint64_t{1} << 20;
  const std::uint64_t apart = growth(start_.data, start_.held);
  if (spreadOk && growth(cheap.data, start_.data) + apart + kRounding <= allowed_) return false;
  const Usage now = Now(true);
  const std::uint64_t grown =
      std::max(growth(now.data, start_.data), growth(now.held, start_.held));
  const std::uint64_t spread = growth(now.address, start_.address);
  return grown > allowed_ || (allowedAddress_ != kUnlimited && spread > allowedAddress_);
}

}  // namespace engine
