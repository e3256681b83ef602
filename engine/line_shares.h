#pragma once
// How the lines of a drawing file after its header are read into a target (a document, or
// the lean store of the flow data): blank lines and lines that begin with '#' are passed
// over, "row" adds a data row, and every other line holds commands.
//
// A large file is read on several threads: each reads a share of the lines, preparing the
// objects of its create lines apart from the target, and the calling thread then adds them
// and runs the other lines in file order. Only the checks that depend on the drawing (names
// and stacking keys in use, the objects an assignment names) wait for that step, so the
// drawing, or the first refused line and its reason, come out as on one thread.
//
// A target has FileLines (runs a line of commands in place), CreatePreparer (reads a lone
// create apart: Prepare, PreparedCount, its Outcome), AddPrepared, PrefetchPrepared and
// InsertRow, as engine::Document has them.

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

#include "engine/drawing_lines.h"
#include "engine/utf8.h"

namespace engine::line_detail {

enum class LineKind { Skip, Row, Commands };

// Trims `line` and tells what it is.
LineKind Classify(std::string_view& line);

// Calls visit(line, index) for each line of `text`, counting from 0, until it answers
// false. Answers the number of lines visited.
template <typename Visit>
std::size_t ForEachLine(std::string_view text, Visit visit) {
  std::size_t index = 0;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    if (!visit(line, index++)) break;
  }
  return index;
}

inline constexpr std::string_view kRowNeedsLayout = "a data row needs a layout";

// LineError(line, reason), noted in `refusal` for a caller that explains it in its own words.
std::string Refuse(LineRefusal* refusal, std::size_t line, std::string_view reason);

// `text` cut into about `count` pieces of similar size, each ending with a whole line (so no
// UTF-8 sequence is cut either).
std::vector<std::string_view> SplitAtLineEnds(std::string_view text, std::size_t count);

// The threads reading takes: one per processor this process may use, up to kMaxReadThreads,
// unless the options name a number.
unsigned ThreadsFor(const ReadOptions& options);

template <typename Target>
std::string ReadOnOneThread(std::string_view text, std::size_t firstLine, Target& into,
                            LineRefusal* refusal) {
  typename Target::FileLines lines(into);
  std::string error;
  ForEachLine(text, [&](std::string_view line, std::size_t index) {
    switch (Classify(line)) {
      case LineKind::Skip:
        return true;
      case LineKind::Row:
        if (into.InsertRow(0) >= 0) return true;
        error = Refuse(refusal, firstLine + index, kRowNeedsLayout);
        return false;
      case LineKind::Commands:
        break;
    }
    std::string refused = lines.Run(line);
    if (refused.empty()) return true;
    error = Refuse(refusal, firstLine + index, refused);
    return false;
  });
  return error;
}

// One share of the lines, as a thread read it: the lines the document must still handle,
// in order, and the objects prepared for its create lines.
template <typename Target>
struct Share {
  enum class Kind { Row, Run, Prepared };
  struct Record {
    std::size_t index;      // line number within the share, from 0
    Kind kind;
    std::string_view line;  // Run: the line to run
  };

  std::string_view text;
  bool utf8 = true;
  std::vector<Record> records;
  typename Target::CreatePreparer preparer;
  std::size_t lineCount = 0;
  // The share's first refused line ends its reading: nothing after it can matter.
  bool refused = false;
  std::size_t refusedIndex = 0;
  std::string refusal;
  std::exception_ptr failure;  // an exception (out of memory) to pass on to the caller
  std::atomic<bool> ready{false};
};

template <typename Target>
void PrepareShare(Share<Target>& share, const std::atomic<bool>& stop) {
  try {
    share.utf8 = IsValidUtf8(share.text);
    if (!share.utf8) return;
    std::string error;
    share.lineCount = ForEachLine(share.text, [&](std::string_view line, std::size_t index) {
      if (stop.load(std::memory_order_relaxed)) return false;  // the outcome is known
      switch (Classify(line)) {
        case LineKind::Skip:
          return true;
        case LineKind::Row:
          share.records.push_back({index, Share<Target>::Kind::Row, {}});
          return true;
        case LineKind::Commands:
          break;
      }
      switch (share.preparer.Prepare(line, error)) {
        case Target::CreatePreparer::Outcome::Prepared:
          share.records.push_back({index, Share<Target>::Kind::Prepared, {}});
          return true;
        case Target::CreatePreparer::Outcome::Other:
          share.records.push_back({index, Share<Target>::Kind::Run, line});
          return true;
        case Target::CreatePreparer::Outcome::Refused:
          break;
      }
      share.refused = true;
      share.refusedIndex = index;
      share.refusal = std::move(error);
      return false;
    });
  } catch (...) {
    share.failure = std::current_exception();
  }
}

// Adds a prepared share to the document in line order. Answers "" or the first refusal.
template <typename Target>
std::string MergeShare(Share<Target>& share, std::size_t firstLine, Target& into,
                       typename Target::FileLines& lines, LineRefusal* refusal) {
  if (share.failure) std::rethrow_exception(share.failure);
  // Adding an object looks up its name in an index too large for the cache; the lookups a
  // few objects ahead are started early.
  constexpr std::size_t kAhead = 8;
  std::size_t prepared = 0;
  std::size_t preparedCount = share.preparer.PreparedCount();
  for (std::size_t i = 0; i < kAhead && i < preparedCount; ++i) into.PrefetchPrepared(share.preparer, i);
  for (const typename Share<Target>::Record& record : share.records) {
    std::string error;
    switch (record.kind) {
      case Share<Target>::Kind::Row:
        if (into.InsertRow(0) < 0) error = kRowNeedsLayout;
        break;
      case Share<Target>::Kind::Run:
        error = lines.Run(record.line);
        break;
      case Share<Target>::Kind::Prepared:
        if (prepared + kAhead < preparedCount)
          into.PrefetchPrepared(share.preparer, prepared + kAhead);
        error = into.AddPrepared(share.preparer, prepared++);
        break;
    }
    if (!error.empty()) return Refuse(refusal, firstLine + record.index, error);
  }
  if (share.refused) return Refuse(refusal, firstLine + share.refusedIndex, share.refusal);
  return {};
}

// The shares of a file, handed out to whichever thread is free: the calling thread, which
// adds them in order, reads one itself whenever the next in order is not ready yet.
template <typename Target>
class ShareQueue {
 public:
  ShareQueue(std::string_view text, std::size_t count) {
    for (std::string_view piece : SplitAtLineEnds(text, count)) {
      shares_.push_back(std::make_unique<Share<Target>>());
      shares_.back()->text = piece;
    }
  }

  std::size_t size() const { return shares_.size(); }
  Share<Target>& operator[](std::size_t i) { return *shares_[i]; }
  void Stop() { stop_.store(true, std::memory_order_relaxed); }

  // Reads shares until none is left to take.
  void Work() {
    while (TakeOne()) {
    }
  }

  // Waits until share `i` is read, reading others meanwhile.
  void Await(std::size_t i) {
    Share<Target>& share = *shares_[i];
    while (!share.ready.load(std::memory_order_acquire))
      if (!TakeOne()) share.ready.wait(false, std::memory_order_acquire);
  }

 private:
  bool TakeOne() {
    std::size_t i = next_.fetch_add(1, std::memory_order_relaxed);
    if (i >= shares_.size()) return false;
    Share<Target>& share = *shares_[i];
    PrepareShare(share, stop_);
    share.ready.store(true, std::memory_order_release);
    share.ready.notify_all();
    return true;
  }

  std::vector<std::unique_ptr<Share<Target>>> shares_;
  std::atomic<std::size_t> next_{0};
  std::atomic<bool> stop_{false};
};

// A refusal stands only when the whole text is UTF-8; otherwise that is the reason given.
template <typename Target>
std::string RefusalOrNotUtf8(ShareQueue<Target>& queue, std::size_t from, std::string refusal,
                             LineRefusal* noted) {
  queue.Stop();  // the remaining shares are only checked for UTF-8 now
  for (std::size_t i = from; i < queue.size(); ++i) {
    queue.Await(i);
    if (queue[i].utf8) continue;
    if (noted) *noted = {};
    return std::string(kNotUtf8Error);
  }
  return refusal;
}

template <typename Target>
std::string ReadOnThreads(std::string_view text, std::size_t firstLine, Target& into,
                          unsigned threads, LineRefusal* refusal) {
  // More shares than threads, so that a thread slowed by the machine delays the others less.
  ShareQueue<Target> queue(text, std::size_t{threads} * 2);
  std::vector<std::jthread> workers;
  // Declared after the workers, so that it runs before they are joined: shares still being
  // read when the outcome is known are left early.
  struct StopOnExit {
    ShareQueue<Target>& queue;
    ~StopOnExit() { queue.Stop(); }
  } stopOnExit{queue};
  for (unsigned i = 1; i < threads; ++i) {
    try {
      workers.emplace_back([&queue] { queue.Work(); });
    } catch (const std::system_error&) {
      break;  // no more threads to be had: fewer read the shares
    }
  }

  typename Target::FileLines lines(into);
  std::size_t line = firstLine;
  for (std::size_t i = 0; i < queue.size(); ++i) {
    queue.Await(i);
    Share<Target>& share = queue[i];
    if (!share.utf8) return std::string(kNotUtf8Error);
    std::string error = MergeShare(share, line, into, lines, refusal);
    if (!error.empty()) return RefusalOrNotUtf8(queue, i + 1, std::move(error), refusal);
    line += share.lineCount;
  }
  return {};
}

template <typename Target>
std::string ReadLinesInto(std::string_view lines, std::size_t firstLine, Target& into,
                          const ReadOptions& options, LineRefusal* refusal) {
  unsigned threads = ThreadsFor(options);
  if (threads <= 1 || lines.size() < options.parallelFromBytes) {
    if (!IsValidUtf8(lines)) return std::string(kNotUtf8Error);
    return ReadOnOneThread(lines, firstLine, into, refusal);
  }
  return ReadOnThreads(lines, firstLine, into, threads, refusal);
}

}  // namespace engine::line_detail
