#pragma once
// A streaming XML 1.0 reader for files that come from elsewhere: UTF-8 only, namespaces
// resolved to their URIs, and nothing a file can use to reach beyond itself. A document type
// declaration is refused rather than read past, so no entity is ever defined and none is
// expanded, and no file or network address a document names is ever opened; only the five
// predefined entities and character references are understood. Memory stays within one piece
// of input, the open elements and the current token, each bounded by XmlLimits, whatever the
// size of the file.
//
// Pull it a token at a time:
//   XmlReader reader(source);
//   while (reader.next() == XmlToken::StartElement ...) { ... }
// The views it hands out stay valid until the next call of next() (or of a function that
// reads on).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "xml/byte_source.h"

namespace flow::xml {

struct XmlLimits {
  std::size_t max_depth = 256;            // elements open at once
  std::size_t max_name_bytes = 1024;      // one element or attribute name
  std::size_t max_attributes = 256;       // on one element, namespace declarations included
  std::size_t max_text_bytes = 16 << 20;  // one attribute value, or one run of text
  std::size_t max_namespace_bindings = 1024;  // prefixes declared and in force at once
  std::uint64_t max_document_bytes = std::uint64_t(1) << 31;
};

// Lines and columns count from 1; a column counts characters, not bytes.
struct XmlPosition {
  std::uint64_t line = 1, column = 1;
};

struct XmlError {
  XmlPosition at;
  std::string message;  // Chinese, for the user
  // "第 3 行第 14 列：message"
  std::string text() const;
};

struct XmlAttribute {
  std::string_view uri;        // "" when unprefixed (attributes take no default namespace)
  std::string_view local;      // the name after the prefix
  std::string_view qualified;  // the name as written
  std::string_view value;      // references replaced, white space normalised
};

enum class XmlToken { StartElement, EndElement, Text, EndOfDocument, Error };

// The namespace of the `xml:` prefix, bound in every document.
inline constexpr std::string_view kXmlNamespace = "http://www.w3.org/XML/1998/namespace";

class XmlReader {
 public:
  explicit XmlReader(ByteSource& source, XmlLimits limits = {});

  // Reads the next token. Once it has answered EndOfDocument or Error it answers that again.
  XmlToken next();
  XmlToken token() const { return token_; }

  // Of the current start or end element.
  std::string_view namespace_uri() const;
  std::string_view local_name() const;
  std::string_view qualified_name() const;
  // Of the current start element; namespace declarations are not among them.
  std::span<const XmlAttribute> attributes() const { return views_; }
  // The value of the unprefixed attribute `local`, or of `local` in namespace `uri`.
  std::optional<std::string_view> attribute(std::string_view local) const {
    return attribute("", local);
  }
  std::optional<std::string_view> attribute(std::string_view uri, std::string_view local) const;

  // Of the current text: character data, CDATA sections and references, merged up to the next
  // tag (comments and processing instructions between them are left out); line breaks are LF.
  std::string_view text() const { return text_; }

  // The elements open, counting the current start or end element itself.
  std::size_t depth() const { return depth_; }
  // Where the current token began (its '<', or the first character of a text).
  XmlPosition position() const { return token_at_; }
  // Set once next() has answered Error.
  const XmlError& error() const { return error_; }

  // At a start element: reads on to its end element, collecting its own text into `out`
  // (the text of elements inside it is left out). Answers false on an error.
  bool read_element_text(std::string& out);
  // At a start element: reads on to its end element. Answers false on an error.
  bool skip_element();

 private:
  struct Failure {};  // thrown inside, caught by next(): the reader has met an error
  struct OpenElement {
    std::string qualified;
    std::string uri;
    std::size_t local_at = 0;  // where the local name begins in `qualified`
    std::size_t bindings_mark = 0;
  };
  struct StoredAttribute {
    std::string qualified;
    std::string value;
    XmlPosition at;
  };
  struct Binding {
    std::string prefix, uri;
  };

  XmlToken read_token();
  XmlToken read_prolog();
  XmlToken read_epilog();
  XmlToken read_content();
  XmlToken read_tag();
  XmlToken read_start_tag();
  XmlToken read_end_tag();
  void read_byte_order_mark();
  void read_declaration();
  void read_attribute_value(std::string& into);
  void read_reference(std::string& into);
  void read_character_reference(std::string& into, const XmlPosition& at);
  void read_name(std::string& into);
  void read_comment();
  void read_processing_instruction();
  void read_cdata();
  void read_up_to(std::string_view end, const char* what, std::string* into);
  bool skip_space();
  void resolve_namespaces(OpenElement& element);
  void bind(std::string_view prefix, std::string_view uri, const XmlPosition& at);
  std::string_view uri_of_prefix(std::string_view prefix, const XmlPosition& at);
  void check_unique_attributes();
  void pop_element();

  // Character level: c_ is the character under the cursor (kEnd past the last), here_ where
  // it stands; step() moves past it. Line breaks arrive as LF.
  void step();
  void step_over(std::string_view ascii);  // the text must be there
  bool looking_at(std::string_view ascii);  // the text follows the current character
  void expect(char32_t c, const char* what);
  bool fill();
  bool ensure(std::size_t bytes);  // at least so many bytes after the cursor, unless the input ends
  int next_byte();
  void append_char(std::string& into, std::size_t limit);
  void take_run(std::string& into, std::string_view stops);
  [[noreturn]] void fail(const std::string& message);
  [[noreturn]] void fail_at(const XmlPosition& at, const std::string& message);

  ByteSource& source_;
  XmlLimits limits_;
  std::vector<char> buffer_;
  std::size_t pos_ = 0, end_ = 0;
  std::uint64_t bytes_read_ = 0;
  bool source_done_ = false;

  static constexpr char32_t kEnd = 0xFFFFFFFF;
  char32_t c_ = kEnd;
  XmlPosition here_;
  XmlPosition next_at_;  // where the character after c_ stands

  enum class Phase { Start, Prolog, Content, Epilog, Done };
  Phase phase_ = Phase::Start;
  XmlToken token_ = XmlToken::Error;
  XmlPosition token_at_;
  XmlPosition lt_at_;          // the '<' of the tag being read
  bool after_lt_ = false;      // a text ended at a '<' already read past
  bool close_empty_ = false;   // the start element just read was <x/>: its end comes next
  bool pop_pending_ = false;   // the end element just answered is still on the stack

  std::vector<OpenElement> open_;  // the first depth_ entries are open; the rest keep capacity
  std::size_t depth_ = 0;
  std::vector<Binding> bindings_;
  std::vector<StoredAttribute> stored_;
  std::size_t attribute_count_ = 0;
  std::vector<XmlAttribute> views_;
  std::string text_;
  std::string scratch_;
  XmlError error_;
};

}  // namespace flow::xml
