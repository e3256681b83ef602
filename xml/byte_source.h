#pragma once
// Where the XML reader's bytes come from: a text in memory or a file read piece by piece, so
// that a file of any size is read in the memory of one piece.

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

namespace flow::xml {

class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Copies up to `size` further bytes into `into`; answers how many (0 at the end or on a
  // failure, which failure() then names).
  virtual std::size_t read(char* into, std::size_t size) = 0;
  // "" or, after a failed read, why it failed (in the system's words).
  virtual std::string failure() const { return {}; }
};

// A text in memory, handed out in pieces of at most `piece` bytes (a test's way of making
// every boundary fall somewhere else).
class TextSource : public ByteSource {
 public:
  explicit TextSource(std::string_view text, std::size_t piece = static_cast<std::size_t>(-1))
      : text_(text), piece_(piece == 0 ? 1 : piece) {}
  std::size_t read(char* into, std::size_t size) override;

 private:
  std::string_view text_;
  std::size_t piece_;
};

// A file opened by path; opened() tells whether it could be, failure() why not.
class FileSource : public ByteSource {
 public:
  explicit FileSource(const std::string& path);
  ~FileSource() override;
  FileSource(const FileSource&) = delete;
  FileSource& operator=(const FileSource&) = delete;

  bool opened() const { return file_ != nullptr; }
  std::size_t read(char* into, std::size_t size) override;
  std::string failure() const override { return failure_; }
  // The system's error number of the failure; 0 for a file that is no plain file.
  int error_number() const { return error_number_; }

 private:
  void fail(int error_number, const char* text);

  std::FILE* file_ = nullptr;
  std::string failure_;
  int error_number_ = 0;
};

}  // namespace flow::xml
