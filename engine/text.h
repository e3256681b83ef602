#pragma once
// A text of a drawing object (its name, text, tag, picture file, font name): a handle on bytes
// kept in a text store (engine/text_store.h), eight bytes in the object whatever the text's
// length, the empty text without any storage. A text read a thousand times (the tag the four
// segments of a connector share, the font of every caption) is stored once.
//
// A handle is valid as long as the store that made it; copying one copies the handle only.

#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>
#include <string_view>

namespace engine {

class Text {
 public:
  Text() = default;

  std::string_view view() const {
    if (!record_) return {};
    std::uint32_t size;
    std::memcpy(&size, record_, sizeof size);
    return {record_ + sizeof size, size};
  }
  operator std::string_view() const { return view(); }
  // A copy, for callers that keep or build on the text.
  operator std::string() const { return std::string(view()); }
  std::string str() const { return std::string(view()); }
  bool empty() const { return record_ == nullptr; }
  std::size_t size() const { return view().size(); }
  const char* data() const { return view().data(); }
  // What a caller reading the text as a string would ask.
  std::size_t find(std::string_view part, std::size_t from = 0) const { return view().find(part, from); }
  std::size_t find(char c, std::size_t from = 0) const { return view().find(c, from); }
  std::size_t rfind(std::string_view part, std::size_t from = std::string_view::npos) const {
    return view().rfind(part, from);
  }
  std::string substr(std::size_t from, std::size_t count = std::string_view::npos) const {
    return std::string(view().substr(from, count));
  }
  bool starts_with(std::string_view part) const { return view().starts_with(part); }
  bool ends_with(std::string_view part) const { return view().ends_with(part); }

  // A text that lasts as long as the program, from a constant record: a 32-bit length in the
  // machine's byte order, then the bytes.
  static Text Constant(const char* record) { return Text(record); }

  friend bool operator==(const Text& a, const Text& b) {
    return a.record_ == b.record_ || a.view() == b.view();
  }
  friend bool operator==(const Text& a, std::string_view b) { return a.view() == b; }
  friend bool operator==(const Text& a, const std::string& b) { return a.view() == b; }
  friend bool operator==(const Text& a, const char* b) { return a.view() == b; }

 private:
  friend class TextStore;
  explicit Text(const char* record) : record_(record) {}
  // A 32-bit length, then the bytes; null for the empty text.
  const char* record_ = nullptr;
};

inline std::ostream& operator<<(std::ostream& out, const Text& text) { return out << text.view(); }

inline std::string operator+(const Text& a, std::string_view b) {
  std::string out(a.view());
  out.append(b);
  return out;
}
inline std::string operator+(std::string_view a, const Text& b) {
  std::string out(a);
  out.append(b.view());
  return out;
}

}  // namespace engine
