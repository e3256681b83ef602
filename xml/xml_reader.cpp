// The XML reader: a hand-written pull parser over pieces of input, one character of look-ahead.
#include "xml/xml_reader.h"

#include <algorithm>
#include <cstring>

#include "engine/utf8.h"
#include "xml/xml_char.h"

namespace flow::xml {
namespace {

constexpr std::size_t kPiece = 64 * 1024;
constexpr std::string_view kXmlnsNamespace = "http://www.w3.org/2000/xmlns/";

bool is_space(char32_t c) { return c == ' ' || c == '\n' || c == '\t' || c == '\r'; }

bool is_name_start(char32_t c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':' ||
         (c >= 0xC0 && c != 0xD7 && c != 0xF7 && c != 0xFFFFFFFF);
}

bool is_name_char(char32_t c) {
  return is_name_start(c) || (c >= '0' && c <= '9') || c == '-' || c == '.' || c == 0xB7;
}

std::string lowercase(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

// "U+000B"
std::string code_point_name(char32_t c) {
  static constexpr const char* kHex = "0123456789ABCDEF";
  std::string name = "U+";
  for (int shift = c > 0xFFFF ? 20 : 12; shift >= 0; shift -= 4) name += kHex[(c >> shift) & 0xF];
  return name;
}

std::string size_text(std::uint64_t bytes) {
  return bytes >= (1 << 20) ? std::to_string(bytes >> 20) + " MB" : std::to_string(bytes) + " 字节";
}

// "<name>" for a message.
std::string tag(std::string_view name) { return "<" + std::string(name) + ">"; }

}  // namespace

std::string XmlError::text() const {
  return "第 " + std::to_string(at.line) + " 行第 " + std::to_string(at.column) + " 列：" + message;
}

XmlReader::XmlReader(ByteSource& source, XmlLimits limits)
    : source_(source), limits_(limits), buffer_(kPiece) {}

// ---- characters ----------------------------------------------------------------------------

bool XmlReader::fill() {
  if (source_done_) return false;
  if (pos_ < end_) std::memmove(buffer_.data(), buffer_.data() + pos_, end_ - pos_);
  end_ -= pos_;
  pos_ = 0;
  const std::size_t n = source_.read(buffer_.data() + end_, buffer_.size() - end_);
  if (n == 0) {
    source_done_ = true;
    const std::string why = source_.failure();
    if (!why.empty()) fail_at(next_at_, "读取文件失败（" + why + "）");
    return false;
  }
  end_ += n;
  bytes_read_ += n;
  if (bytes_read_ > limits_.max_document_bytes)
    fail_at(next_at_, "文件超过 " + size_text(limits_.max_document_bytes) + "，不予读取");
  return true;
}

int XmlReader::next_byte() {
  if (pos_ == end_ && !fill()) return -1;
  return static_cast<unsigned char>(buffer_[pos_++]);
}

void XmlReader::step() {
  here_ = next_at_;
  const int lead = next_byte();
  if (lead < 0) {
    c_ = kEnd;
    return;
  }
  if (lead < 0x80) {
    c_ = static_cast<char32_t>(lead);
    // CR LF and a lone CR are one line feed, as XML reads them.
    if (c_ == '\r') {
      c_ = '\n';
      if (ensure(1) && buffer_[pos_] == '\n') ++pos_;
    }
  } else {
    const std::size_t length = engine::Utf8LeadLength(static_cast<unsigned char>(lead));
    if (length == 0) fail_at(here_, "不是 UTF-8 编码的字节");
    --pos_;  // the sequence is decoded whole from its lead byte on, even across pieces
    if (!ensure(length)) fail_at(here_, "UTF-8 字符不完整");
    std::uint32_t code = 0;
    if (engine::DecodeUtf8(std::string_view(buffer_.data() + pos_, length), code) != length)
      fail_at(here_, "不是 UTF-8 编码的字节");
    pos_ += length;
    c_ = code;
  }
  if (!is_xml_char(c_)) fail_at(here_, "XML 文件里不能有控制字符 " + code_point_name(c_));
  if (c_ == '\n') {
    next_at_.line = here_.line + 1;
    next_at_.column = 1;
  } else {
    next_at_.line = here_.line;
    next_at_.column = here_.column + 1;
  }
}

bool XmlReader::ensure(std::size_t bytes) {
  while (end_ - pos_ < bytes)
    if (!fill()) return false;
  return true;
}

bool XmlReader::looking_at(std::string_view ascii) {
  ensure(ascii.size());
  return end_ - pos_ >= ascii.size() &&
         std::memcmp(buffer_.data() + pos_, ascii.data(), ascii.size()) == 0;
}

void XmlReader::step_over(std::string_view ascii) {
  for (std::size_t i = 0; i <= ascii.size(); ++i) step();
}

void XmlReader::expect(char32_t c, const char* what) {
  if (c_ != c) fail(c_ == kEnd ? std::string("文件不完整：在这里结束了") : std::string("这里应当是") + what);
  step();
}

void XmlReader::append_char(std::string& into, std::size_t limit) {
  engine::AppendUtf8(into, c_);
  if (into.size() > limit) fail("一个名称或一段文字超过 " + std::to_string(limit) + " 字节");
}

// Most of a file is plain ASCII: after the current character, the printable ASCII bytes up
// to the next of `stops` are taken in one go (they need no decoding, and no line ends among
// them), then the reader steps on as usual.
void XmlReader::take_run(std::string& into, std::string_view stops) {
  append_char(into, limits_.max_text_bytes);
  // Up to the limit at most: the character past it is refused where it stands.
  const std::size_t last = pos_ + std::min(end_ - pos_, limits_.max_text_bytes - into.size());
  std::size_t end = pos_;
  while (end < last) {
    const char byte = buffer_[end];
    if (byte < 0x20 || byte > 0x7E || stops.find(byte) != std::string_view::npos) break;
    ++end;
  }
  into.append(buffer_.data() + pos_, end - pos_);
  next_at_.column += end - pos_;
  pos_ = end;
  step();
}

bool XmlReader::skip_space() {
  bool any = false;
  while (is_space(c_)) step(), any = true;
  return any;
}

void XmlReader::fail(const std::string& message) { fail_at(here_, message); }

void XmlReader::fail_at(const XmlPosition& at, const std::string& message) {
  error_ = {at, message};
  throw Failure{};
}

// ---- tokens --------------------------------------------------------------------------------

XmlToken XmlReader::next() {
  if (token_ == XmlToken::EndOfDocument || (token_ == XmlToken::Error && phase_ != Phase::Start))
    return token_;
  try {
    token_ = read_token();
  } catch (const Failure&) {
    token_ = XmlToken::Error;
    phase_ = Phase::Done;
    views_.clear();
    text_.clear();
  }
  return token_;
}

XmlToken XmlReader::read_token() {
  views_.clear();
  text_.clear();
  if (close_empty_) {
    close_empty_ = false;
    pop_pending_ = true;
    return XmlToken::EndElement;
  }
  if (pop_pending_) {
    pop_pending_ = false;
    pop_element();
    if (depth_ == 0) phase_ = Phase::Epilog;
  }
  switch (phase_) {
    case Phase::Start:
      read_byte_order_mark();
      step();
      read_declaration();
      phase_ = Phase::Prolog;
      [[fallthrough]];
    case Phase::Prolog: return read_prolog();
    case Phase::Content: return read_content();
    case Phase::Epilog: return read_epilog();
    case Phase::Done: break;
  }
  return XmlToken::EndOfDocument;
}

void XmlReader::read_byte_order_mark() {
  ensure(4);
  const auto starts = [&](std::string_view bytes) {
    return end_ - pos_ >= bytes.size() && std::memcmp(buffer_.data() + pos_, bytes.data(), bytes.size()) == 0;
  };
  using namespace std::string_view_literals;
  if (starts("\xEF\xBB\xBF"sv)) {
    pos_ += 3;
    return;
  }
  if (starts("\x00\x00\xFE\xFF"sv) || starts("\xFF\xFE\x00\x00"sv))
    fail("文件是 UTF-32 编码的：只能读取 UTF-8 编码的文件");
  if (starts("\xFE\xFF"sv) || starts("\xFF\xFE"sv) || starts("\x00<"sv) || starts("<\x00"sv))
    fail("文件是 UTF-16 编码的：只能读取 UTF-8 编码的文件");
}

// <?xml version="1.0" encoding="..." standalone="..."?>, only at the very start.
void XmlReader::read_declaration() {
  if (c_ != '<' || !looking_at("?xml")) return;
  if (ensure(5)) {
    const char after = buffer_[pos_ + 4];
    if (after != ' ' && after != '\t' && after != '\n' && after != '\r' && after != '?') return;
  }
  step_over("?xml");
  bool have_version = false;
  while (true) {
    const bool space = skip_space();
    if (c_ == '?') break;
    if (!space) fail("XML 声明的各项之间要有空白");
    std::string name;
    read_name(name);
    skip_space();
    expect('=', "“=”");
    skip_space();
    const XmlPosition value_at = here_;
    std::string value;
    read_attribute_value(value);
    if (name == "version") {
      have_version = true;
      if (value.size() < 3 || value.compare(0, 2, "1.") != 0) fail_at(value_at, "只能读取 XML 1.x 文件（声明的版本是 " + value + "）");
    } else if (name == "encoding") {
      const std::string lower = lowercase(value);
      if (lower != "utf-8" && lower != "utf8")
        fail_at(value_at, "文件声明的编码是 " + value + "：只能读取 UTF-8 编码的文件");
    } else if (name != "standalone") {
      fail_at(value_at, "XML 声明里没有“" + name + "”这一项");
    }
  }
  step();
  expect('>', "“?>”");
  if (!have_version) fail("XML 声明缺少版本（version）");
}

XmlToken XmlReader::read_prolog() {
  while (true) {
    skip_space();
    if (c_ == kEnd) fail("文件里没有 XML 元素");
    if (c_ != '<') fail("第一个元素之前不能有文字");
    lt_at_ = here_;
    step();
    if (c_ == '?') {
      read_processing_instruction();
    } else if (c_ == '!') {
      if (looking_at("DOCTYPE"))
        fail_at(lt_at_, "文件带有文档类型声明（DOCTYPE）：为安全起见，不读取声明 DTD 或实体的文件");
      if (!looking_at("--")) fail_at(lt_at_, "第一个元素之前只能有注释和处理指令");
      read_comment();
    } else {
      phase_ = Phase::Content;
      return read_start_tag();
    }
  }
}

XmlToken XmlReader::read_epilog() {
  while (true) {
    skip_space();
    if (c_ == kEnd) {
      phase_ = Phase::Done;
      return XmlToken::EndOfDocument;
    }
    if (c_ != '<') fail("根元素结束之后不能再有文字");
    lt_at_ = here_;
    step();
    if (c_ == '?') {
      read_processing_instruction();
    } else if (c_ == '!' && looking_at("--")) {
      read_comment();
    } else {
      fail_at(lt_at_, "根元素结束之后不能再有元素（一个文件只能有一个根元素）");
    }
  }
}

XmlToken XmlReader::read_content() {
  if (after_lt_) {
    after_lt_ = false;
    return read_tag();
  }
  token_at_ = here_;
  std::size_t brackets = 0;  // literal ']' just before: "]]>" may not stand in a text
  while (true) {
    if (c_ == kEnd)
      fail("文件不完整：" + tag(open_[depth_ - 1].qualified) + " 还没有结束，文件就结束了");
    if (c_ == '&') {
      read_reference(text_);
      brackets = 0;
      continue;
    }
    if (c_ != '<') {
      if (c_ == '>' && brackets >= 2) fail("文字里不能有“]]>”");
      if (c_ == ']') {
        ++brackets;
        append_char(text_, limits_.max_text_bytes);
        step();
      } else {
        brackets = 0;
        take_run(text_, "<&]>");
      }
      continue;
    }
    brackets = 0;
    lt_at_ = here_;
    step();
    if (c_ == '!') {
      if (looking_at("--")) {
        read_comment();
      } else if (looking_at("[CDATA[")) {
        read_cdata();
      } else if (looking_at("DOCTYPE")) {
        fail_at(lt_at_, "文件带有文档类型声明（DOCTYPE）：为安全起见，不读取声明 DTD 或实体的文件");
      } else {
        fail_at(lt_at_, "不认识的标记“<!”");
      }
    } else if (c_ == '?') {
      read_processing_instruction();
    } else if (text_.empty()) {
      return read_tag();
    } else {
      after_lt_ = true;
      return XmlToken::Text;
    }
  }
}

XmlToken XmlReader::read_tag() {
  token_at_ = lt_at_;
  if (c_ == '/') return read_end_tag();
  return read_start_tag();
}

XmlToken XmlReader::read_start_tag() {
  token_at_ = lt_at_;
  if (depth_ >= limits_.max_depth)
    fail_at(lt_at_, "元素嵌套超过 " + std::to_string(limits_.max_depth) + " 层");
  if (open_.size() <= depth_) open_.emplace_back();
  OpenElement& element = open_[depth_];
  read_name(element.qualified);
  attribute_count_ = 0;
  while (true) {
    const bool space = skip_space();
    if (c_ == '>') {
      step();
      break;
    }
    if (c_ == '/') {
      step();
      expect('>', "“>”");
      close_empty_ = true;
      break;
    }
    if (c_ == kEnd) fail("文件不完整：" + tag(element.qualified) + " 的开始标记没有结束");
    if (!space) fail("属性之前要有空白");
    if (attribute_count_ >= limits_.max_attributes)
      fail("元素 " + tag(element.qualified) + " 的属性超过 " + std::to_string(limits_.max_attributes) + " 个");
    if (stored_.size() <= attribute_count_) stored_.emplace_back();
    StoredAttribute& attribute = stored_[attribute_count_++];
    attribute.at = here_;
    read_name(attribute.qualified);
    skip_space();
    expect('=', "“=”");
    skip_space();
    read_attribute_value(attribute.value);
  }
  ++depth_;
  resolve_namespaces(element);
  check_unique_attributes();
  return XmlToken::StartElement;
}

XmlToken XmlReader::read_end_tag() {
  step();  // the '/'
  read_name(scratch_);
  skip_space();
  expect('>', "“>”");
  const OpenElement& element = open_[depth_ - 1];
  if (scratch_ != element.qualified)
    fail_at(lt_at_, "结束标记 </" + scratch_ + "> 与开始标记 " + tag(element.qualified) + " 不配对");
  pop_pending_ = true;
  return XmlToken::EndElement;
}

void XmlReader::pop_element() {
  --depth_;
  bindings_.resize(open_[depth_].bindings_mark);
}

void XmlReader::read_name(std::string& into) {
  into.clear();
  if (!is_name_start(c_)) fail(c_ == kEnd ? "文件不完整：在这里结束了" : "这里应当是一个名称");
  while (is_name_char(c_)) {
    append_char(into, limits_.max_name_bytes);
    step();
  }
}

void XmlReader::read_attribute_value(std::string& into) {
  into.clear();
  const char32_t quote = c_;
  if (quote != '"' && quote != '\'') fail("属性值要用引号括起来");
  step();
  while (c_ != quote) {
    if (c_ == kEnd) fail("文件不完整：属性值没有结束");
    if (c_ == '<') fail("属性值里不能有“<”");
    if (c_ == '&') {
      read_reference(into);
      continue;
    }
    // A literal line break or tab in a value reads as a blank; a character reference keeps it.
    if (c_ == '\n' || c_ == '\t') c_ = ' ';
    take_run(into, "<&\"'");
  }
  step();
}

void XmlReader::read_reference(std::string& into) {
  const XmlPosition at = here_;
  step();  // the '&'
  if (c_ == '#') {
    read_character_reference(into, at);
    return;
  }
  if (!is_name_start(c_)) fail_at(at, "单独的“&”要写成 &amp;");
  read_name(scratch_);
  if (c_ != ';') fail_at(at, "实体 &" + scratch_ + " 缺少“;”");
  step();
  static constexpr std::pair<std::string_view, char> kPredefined[] = {
      {"lt", '<'}, {"gt", '>'}, {"amp", '&'}, {"quot", '"'}, {"apos", '\''}};
  for (const auto& [name, c] : kPredefined) {
    if (scratch_ == name) {
      into += c;
      if (into.size() > limits_.max_text_bytes) fail_at(at, "一段文字超过 " + std::to_string(limits_.max_text_bytes) + " 字节");
      return;
    }
  }
  fail_at(at, "不认识的实体 &" + scratch_ + ";（只认 &lt; &gt; &amp; &quot; &apos; 和字符引用，不读取文件自定义的实体）");
}

void XmlReader::read_character_reference(std::string& into, const XmlPosition& at) {
  step();  // the '#'
  const bool hex = c_ == 'x';
  if (hex) step();
  std::uint32_t code = 0;
  std::size_t digits = 0;
  while (c_ != ';') {
    int digit = -1;
    if (c_ >= '0' && c_ <= '9') digit = static_cast<int>(c_ - '0');
    if (hex && c_ >= 'a' && c_ <= 'f') digit = static_cast<int>(c_ - 'a' + 10);
    if (hex && c_ >= 'A' && c_ <= 'F') digit = static_cast<int>(c_ - 'A' + 10);
    if (digit < 0) fail(c_ == kEnd ? "文件不完整：在这里结束了" : "字符引用里只能有数字和结尾的“;”");
    code = code * (hex ? 16 : 10) + static_cast<std::uint32_t>(digit);
    if (code > 0x10FFFF) fail_at(at, "字符引用超出 Unicode 的范围");
    ++digits;
    step();
  }
  step();
  if (digits == 0 || !is_xml_char(code)) fail_at(at, "字符引用指向 XML 不能有的字符");
  engine::AppendUtf8(into, code);
  if (into.size() > limits_.max_text_bytes) fail_at(at, "一段文字超过 " + std::to_string(limits_.max_text_bytes) + " 字节");
}

// After "<!" with "--" ahead: up to "-->"; "--" inside a comment is not XML.
void XmlReader::read_comment() {
  step_over("--");
  while (true) {
    if (c_ == kEnd) fail("文件不完整：注释没有结束");
    if (c_ == '-' && looking_at("-")) {
      step_over("-");
      if (c_ != '>') fail("注释里不能有“--”");
      step();
      return;
    }
    step();
  }
}

// After "<?": a processing instruction, read past. "<?xml" belongs at the very start alone.
void XmlReader::read_processing_instruction() {
  step();
  std::string target;
  read_name(target);
  if (lowercase(target) == "xml") fail_at(lt_at_, "XML 声明只能写在文件的最开头");
  read_up_to("?>", "处理指令", nullptr);
}

// After "<!" with "[CDATA[" ahead: the characters up to "]]>" as they are.
void XmlReader::read_cdata() {
  step_over("[CDATA[");
  read_up_to("]]>", "CDATA 段", &text_);
}

// Reads past `end`, collecting what comes before it into `into` (unless null).
void XmlReader::read_up_to(std::string_view end, const char* what, std::string* into) {
  while (!(c_ == static_cast<char32_t>(end[0]) && looking_at(end.substr(1)))) {
    if (c_ == kEnd) fail(std::string("文件不完整：") + what + "没有结束");
    if (into) append_char(*into, limits_.max_text_bytes);
    step();
  }
  step_over(end.substr(1));
}

// ---- namespaces ----------------------------------------------------------------------------

void XmlReader::bind(std::string_view prefix, std::string_view uri, const XmlPosition& at) {
  if (prefix == "xmlns") fail_at(at, "前缀 xmlns 不能重新声明");
  if (prefix == "xml" ? uri != kXmlNamespace : uri == kXmlNamespace)
    fail_at(at, "前缀 xml 只能对应它自己的命名空间");
  if (!prefix.empty() && uri.empty()) fail_at(at, "前缀 " + std::string(prefix) + " 不能声明为空的命名空间");
  if (bindings_.size() >= limits_.max_namespace_bindings)
    fail_at(at, "命名空间声明超过 " + std::to_string(limits_.max_namespace_bindings) + " 个");
  bindings_.push_back({std::string(prefix), std::string(uri)});
}

std::string_view XmlReader::uri_of_prefix(std::string_view prefix, const XmlPosition& at) {
  for (auto it = bindings_.rbegin(); it != bindings_.rend(); ++it)
    if (it->prefix == prefix) return it->uri;
  if (prefix == "xml") return kXmlNamespace;
  if (prefix.empty()) return {};
  fail_at(at, "前缀 " + std::string(prefix) + " 没有声明命名空间");
}

namespace {
// Splits "p:local" at its colon; answers false for a name that is no qualified name.
bool split_qualified(std::string_view name, std::string_view& prefix, std::string_view& local) {
  const std::size_t colon = name.find(':');
  if (colon == std::string_view::npos) {
    prefix = {};
    local = name;
    return true;
  }
  prefix = name.substr(0, colon);
  local = name.substr(colon + 1);
  return !prefix.empty() && !local.empty() && local.find(':') == std::string_view::npos;
}
}  // namespace

void XmlReader::resolve_namespaces(OpenElement& element) {
  element.bindings_mark = bindings_.size();
  for (std::size_t i = 0; i < attribute_count_; ++i) {
    const StoredAttribute& a = stored_[i];
    if (a.qualified == "xmlns") bind("", a.value, a.at);
    else if (a.qualified.rfind("xmlns:", 0) == 0) bind(std::string_view(a.qualified).substr(6), a.value, a.at);
  }
  std::string_view prefix, local;
  if (!split_qualified(element.qualified, prefix, local))
    fail_at(lt_at_, "名称 " + element.qualified + " 不合命名空间的写法");
  element.uri = uri_of_prefix(prefix, lt_at_);
  element.local_at = element.qualified.size() - local.size();
  views_.clear();
  for (std::size_t i = 0; i < attribute_count_; ++i) {
    const StoredAttribute& a = stored_[i];
    if (a.qualified == "xmlns" || a.qualified.rfind("xmlns:", 0) == 0) continue;
    if (!split_qualified(a.qualified, prefix, local))
      fail_at(a.at, "名称 " + a.qualified + " 不合命名空间的写法");
    views_.push_back({prefix.empty() ? std::string_view() : uri_of_prefix(prefix, a.at), local,
                      a.qualified, a.value});
  }
}

// No two attributes of an element may share a name, as written or once prefixes are resolved.
void XmlReader::check_unique_attributes() {
  const auto duplicate = [&](std::string_view name) {
    fail_at(lt_at_, "元素 " + tag(open_[depth_ - 1].qualified) + " 的属性 " + std::string(name) + " 重复");
  };
  if (attribute_count_ <= 16) {
    for (std::size_t i = 0; i < attribute_count_; ++i)
      for (std::size_t j = i + 1; j < attribute_count_; ++j)
        if (stored_[i].qualified == stored_[j].qualified) duplicate(stored_[j].qualified);
    for (std::size_t i = 0; i < views_.size(); ++i)
      for (std::size_t j = i + 1; j < views_.size(); ++j)
        if (views_[i].local == views_[j].local && views_[i].uri == views_[j].uri)
          duplicate(views_[j].qualified);
    return;
  }
  // Many attributes: sorted, so that a hostile element of hundreds costs n log n, not n².
  std::vector<std::pair<std::string_view, std::string_view>> written, expanded;
  for (std::size_t i = 0; i < attribute_count_; ++i) written.emplace_back(stored_[i].qualified, "");
  for (const XmlAttribute& a : views_) expanded.emplace_back(a.uri, a.local);
  for (auto* names : {&written, &expanded}) {
    std::sort(names->begin(), names->end());
    const auto twin = std::adjacent_find(names->begin(), names->end());
    if (twin != names->end()) duplicate(names == &written ? twin->first : twin->second);
  }
}

// ---- element helpers -----------------------------------------------------------------------

std::string_view XmlReader::namespace_uri() const {
  if (depth_ == 0 || (token_ != XmlToken::StartElement && token_ != XmlToken::EndElement)) return {};
  return open_[depth_ - 1].uri;
}

std::string_view XmlReader::local_name() const {
  if (depth_ == 0 || (token_ != XmlToken::StartElement && token_ != XmlToken::EndElement)) return {};
  const OpenElement& e = open_[depth_ - 1];
  return std::string_view(e.qualified).substr(e.local_at);
}

std::string_view XmlReader::qualified_name() const {
  if (depth_ == 0 || (token_ != XmlToken::StartElement && token_ != XmlToken::EndElement)) return {};
  return open_[depth_ - 1].qualified;
}

std::optional<std::string_view> XmlReader::attribute(std::string_view uri, std::string_view local) const {
  for (const XmlAttribute& a : views_)
    if (a.local == local && a.uri == uri) return a.value;
  return std::nullopt;
}

bool XmlReader::read_element_text(std::string& out) {
  out.clear();
  if (token_ != XmlToken::StartElement) return false;
  const std::size_t level = depth_;
  while (true) {
    switch (next()) {
      case XmlToken::Text: out += text_; break;
      case XmlToken::StartElement:
        if (!skip_element()) return false;
        break;
      case XmlToken::EndElement:
        if (depth_ == level) return true;
        break;
      default: return false;
    }
  }
}

bool XmlReader::skip_element() {
  if (token_ != XmlToken::StartElement) return false;
  const std::size_t level = depth_;
  while (true) {
    const XmlToken t = next();
    if (t == XmlToken::Error || t == XmlToken::EndOfDocument) return false;
    if (t == XmlToken::EndElement && depth_ == level) return true;
  }
}

}  // namespace flow::xml
