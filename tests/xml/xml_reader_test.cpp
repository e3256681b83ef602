// The XML reader on documents written out here: what it reads from well-formed files (the
// same whatever pieces the input arrives in), where it stops on malformed ones, and that a
// hostile file (a DTD, entities, deep nesting, huge names or values, other encodings) is
// refused at its place without being followed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "xml/byte_source.h"
#include "xml/xml_reader.h"

namespace flow::xml {
namespace {

// The tokens of `text`, read in pieces of `piece` bytes, one a line:
//   <{uri}local {uri}name=value ...>   text "..."   </{uri}local>   end   error L:C
std::vector<std::string> tokens(std::string_view text, std::size_t piece = 1 << 20,
                                XmlLimits limits = {}) {
  TextSource source(text, piece);
  XmlReader reader(source, limits);
  std::vector<std::string> out;
  const auto name = [](std::string_view uri, std::string_view local) {
    return (uri.empty() ? "" : "{" + std::string(uri) + "}") + std::string(local);
  };
  for (int guard = 0; guard < 100000; ++guard) {
    switch (reader.next()) {
      case XmlToken::StartElement: {
        std::string line = "<" + name(reader.namespace_uri(), reader.local_name());
        for (const XmlAttribute& a : reader.attributes())
          line += " " + name(a.uri, a.local) + "=" + std::string(a.value);
        out.push_back(line + ">");
        break;
      }
      case XmlToken::EndElement:
        out.push_back("</" + name(reader.namespace_uri(), reader.local_name()) + ">");
        break;
      case XmlToken::Text: out.push_back("text \"" + std::string(reader.text()) + "\""); break;
      case XmlToken::EndOfDocument: out.push_back("end"); return out;
      case XmlToken::Error:
        out.push_back("error " + std::to_string(reader.error().at.line) + ":" +
                      std::to_string(reader.error().at.column));
        EXPECT_FALSE(reader.error().message.empty());
        return out;
    }
  }
  ADD_FAILURE() << "the reader did not come to an end";
  return out;
}

// Without the white space between elements, which the cases below do not care about.
std::vector<std::string> without_blank_texts(std::vector<std::string> all) {
  std::erase_if(all, [](const std::string& t) {
    return t.rfind("text \"", 0) == 0 && t.find_first_not_of(" \n\t", 6) == t.size() - 1;
  });
  return all;
}

struct WellFormed {
  const char* label;
  std::string text;
  std::vector<std::string> expected;
};

TEST(XmlReader, ReadsWellFormedDocumentsAlikeInPiecesOfAnySize) {
  const std::string bpmn = "http://www.omg.org/spec/BPMN/20100524/MODEL";
  const WellFormed cases[] = {
      {"prefixed and default namespaces",
       "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
       "<b:definitions xmlns:b=\"" + bpmn + "\" xmlns=\"urn:d\" id=\"d1\">"
       "<b:task id=\"t\"/><inner x=\"1\"/></b:definitions>",
       {"<{" + bpmn + "}definitions id=d1>", "<{" + bpmn + "}task id=t>", "</{" + bpmn + "}task>",
        "<{urn:d}inner x=1>", "</{urn:d}inner>", "</{" + bpmn + "}definitions>", "end"}},
      {"a prefix of the file's own choosing, redeclared inside",
       "<m:a xmlns:m=\"urn:one\"><m:b xmlns:m=\"urn:two\" m:k=\"v\"/><m:c/></m:a>",
       {"<{urn:one}a>", "<{urn:two}b {urn:two}k=v>", "</{urn:two}b>", "<{urn:one}c>", "</{urn:one}c>",
        "</{urn:one}a>", "end"}},
      {"the default namespace undeclared again",
       "<a xmlns=\"urn:x\"><b xmlns=\"\"/></a>",
       {"<{urn:x}a>", "<b>", "</b>", "</{urn:x}a>", "end"}},
      {"predefined entities and character references",
       "<a v=\"&lt;&amp;&gt;&quot;&apos;&#20013;&#x6587;\">&lt;&amp;&#10;&#x1F600;</a>",
       {"<a v=<&>\"'中文>", "text \"<&\n\xF0\x9F\x98\x80\"", "</a>", "end"}},
      {"CDATA, comments and processing instructions merged into one text",
       "<a>x<!-- note --><![CDATA[<b>&amp;]]]]>y<?pi data?>z</a>",
       {"<a>", "text \"x<b>&amp;]]yz\"", "</a>", "end"}},
      {"brackets and '>' in a text, but never ']]>'",
       "<a>]]x>]] >]]]y>]</a>",
       {"<a>", "text \"]]x>]] >]]]y>]\"", "</a>", "end"}},
      {"line breaks: CR LF and CR read as LF; literal ones in values as blanks",
       "<a v=\"1\r\n2\t3\">l1\r\nl2\rl3</a>",
       {"<a v=1 2 3>", "text \"l1\nl2\nl3\"", "</a>", "end"}},
      {"a byte order mark, Chinese names, single quotes",
       "\xEF\xBB\xBF<流程 名称='甲\"乙'>审批</流程>",
       {"<流程 名称=甲\"乙>", "text \"审批\"", "</流程>", "end"}},
      {"comments and instructions around the root",
       "<!-- before --><?style x?>\n<a/>\n<!-- after -->\n",
       {"<a>", "</a>", "end"}},
  };
  for (const WellFormed& c : cases) {
    const std::vector<std::string> whole = without_blank_texts(tokens(c.text));
    EXPECT_EQ(whole, c.expected) << c.label;
    for (std::size_t piece : {1, 2, 3, 5, 7, 64})
      EXPECT_EQ(without_blank_texts(tokens(c.text, piece)), whole) << c.label << ", pieces of " << piece;
  }
}

struct Malformed {
  const char* label;
  std::string text;
  const char* at;         // "line:column" of the error
  const char* mentioned;  // what the message must name ("" for nothing in particular)
};

// Reads to the end or to an error; answers which.
XmlToken read_through(XmlReader& reader) {
  while (reader.next() != XmlToken::Error && reader.token() != XmlToken::EndOfDocument) {
  }
  return reader.token();
}

void expect_refused(const Malformed& c, XmlLimits limits = {}) {
  for (std::size_t piece : {1, 3, 1 << 20}) {
    const std::vector<std::string> read = tokens(c.text, piece, limits);
    ASSERT_FALSE(read.empty()) << c.label;
    EXPECT_EQ(read.back(), std::string("error ") + c.at) << c.label << ", pieces of " << piece;
  }
  TextSource source(c.text);
  XmlReader reader(source, limits);
  read_through(reader);
  EXPECT_NE(reader.error().message.find(c.mentioned), std::string::npos)
      << c.label << ": " << reader.error().text();
  // The message carries its place.
  EXPECT_NE(reader.error().text().find("行"), std::string::npos);
  // Once failed, it stays failed.
  EXPECT_EQ(reader.next(), XmlToken::Error);
}

TEST(XmlReader, StopsAtTheLineAndColumnOfWhatIsMalformed) {
  const Malformed cases[] = {
      {"end tag that does not match", "<a>\n  <b></c>\n</a>", "2:6", "</c>"},
      {"truncated in content", "<a>\n<b>text", "2:8", "<b>"},
      {"truncated in a start tag", "<a><b x=\"1\"", "1:12", ""},
      {"truncated in an attribute value", "<a x=\"1", "1:8", ""},
      {"attribute without quotes", "<a x=1/>", "1:6", ""},
      {"attribute twice", "<a x=\"1\" x=\"2\"/>", "1:1", "x"},
      {"the same attribute under two prefixes", "<a xmlns:p=\"urn:u\" xmlns:q=\"urn:u\" p:x=\"1\" q:x=\"2\"/>", "1:1", "q:x"},
      {"undeclared prefix", "<a>\n <p:b/></a>", "2:2", "p"},
      {"two roots", "<a/><b/>", "1:5", ""},
      {"text after the root", "<a/>x", "1:5", ""},
      {"text before the root", "x<a/>", "1:1", ""},
      {"empty file", "", "1:1", ""},
      {"a lone ampersand", "<a>fish & chips</a>", "1:9", "&"},
      {"a '<' in an attribute value", "<a x=\"<\"/>", "1:7", "<"},
      {"]]> in text", "<a>x]]>y</a>", "1:7", "]]>"},
      {"-- in a comment", "<a><!-- a -- b --></a>", "1:13", "--"},
      {"a character reference to a control character", "<a>&#1;</a>", "1:4", ""},
      {"a character reference past Unicode", "<a>&#x110000;</a>", "1:4", ""},
      {"a control character", "<a>\x01</a>", "1:4", "U+0001"},
      {"bytes that are no UTF-8", "<a>\n\xC3\x28</a>", "2:1", "UTF-8"},
      {"a surrogate in UTF-8", "<a>\xED\xA0\x80</a>", "1:4", "UTF-8"},
      {"a UTF-8 sequence cut off by the end", "<a>\xE4\xB8", "1:4", "UTF-8"},
      {"a second XML declaration", "<a><?xml version=\"1.0\"?></a>", "1:4", ""},
      {"a declaration without a version", "<?xml encoding=\"UTF-8\"?><a/>", "1:25", "version"},
      {"column counts characters, not bytes", "<审批>中文</审批 >x</a>", "1:13", ""},
  };
  for (const Malformed& c : cases) expect_refused(c);
}

TEST(XmlReader, RefusesOtherEncodingsByName) {
  const std::string utf16le("<\0a\0/\0>\0", 8);
  const std::string utf16_bom = std::string("\xFF\xFE", 2) + utf16le;
  const Malformed cases[] = {
      {"declared Latin-1", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a/>", "1:30", "ISO-8859-1"},
      {"declared GBK", "<?xml version='1.0' encoding='GBK'?><a/>", "1:30", "GBK"},
      {"UTF-16 with its byte order mark", utf16_bom, "1:1", "UTF-16"},
      {"UTF-16 without one", utf16le, "1:1", "UTF-16"},
      {"UTF-32", std::string("\xFF\xFE\0\0", 4) + "<", "1:1", "UTF-32"},
  };
  for (const Malformed& c : cases) expect_refused(c);
  // Any spelling of UTF-8 that says UTF-8 is read.
  EXPECT_EQ(tokens("<?xml version=\"1.0\" encoding=\"utf-8\"?><a/>").back(), "end");
}

TEST(XmlReader, RefusesDocumentTypesAndEntitiesWithoutFollowingThem) {
  const std::string laughs =
      "<?xml version=\"1.0\"?>\n<!DOCTYPE lolz [\n <!ENTITY lol \"lol\">\n"
      " <!ENTITY lol2 \"&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;\">\n"
      " <!ENTITY lol3 \"&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;\">\n]>\n"
      "<lolz>&lol3;</lolz>";
  const Malformed cases[] = {
      {"billion laughs", laughs, "2:1", "DOCTYPE"},
      {"an external entity",
       "<?xml version=\"1.0\"?><!DOCTYPE d [<!ENTITY xxe SYSTEM \"file:///etc/passwd\">]><d>&xxe;</d>",
       "1:22", "DOCTYPE"},
      {"an external DTD", "<!DOCTYPE d SYSTEM \"http://example.invalid/d.dtd\"><d/>", "1:1", "DOCTYPE"},
      {"a parameter entity", "<!DOCTYPE d [<!ENTITY % p SYSTEM \"file:///etc/passwd\"> %p;]><d/>", "1:1", "DOCTYPE"},
      {"a DOCTYPE inside the root", "<d><!DOCTYPE d></d>", "1:4", "DOCTYPE"},
      {"an entity that was never declared", "<d>\n  &xxe;</d>", "2:3", "xxe"},
      {"an entity in an attribute", "<d v=\"&xxe;\"/>", "1:7", "xxe"},
  };
  for (const Malformed& c : cases) expect_refused(c);
}

TEST(XmlReader, HoldsItsLimits) {
  XmlLimits small;
  small.max_depth = 8;
  small.max_name_bytes = 16;
  small.max_attributes = 4;
  small.max_text_bytes = 64;
  small.max_namespace_bindings = 3;
  small.max_document_bytes = 1024;
  std::string deep;
  for (int i = 0; i < 9; ++i) deep += "<e>";
  std::string many_bindings = "<a xmlns:a=\"u1\"><b xmlns:b=\"u2\"><c xmlns:c=\"u3\"><d xmlns:d=\"u4\"/>";
  const Malformed cases[] = {
      {"nesting past the depth", deep, "1:25", "8"},
      {"a name past its length", "<a" + std::string(20, 'n') + "/>", "1:18", ""},
      {"an attribute too many", "<a a=\"\" b=\"\" c=\"\" d=\"\" e=\"\"/>", "1:24", "4"},
      {"a value past its length", "<a v=\"" + std::string(70, 'v') + "\"/>", "1:71", ""},
      {"a text past its length", "<a>" + std::string(70, 't') + "</a>", "1:68", ""},
      {"bindings past their number", many_bindings, "1:52", ""},
  };
  for (const Malformed& c : cases) expect_refused(c, small);
  // A file past its size is refused wherever the reading has got to when it finds out.
  const std::string large = "<a><!--" + std::string(2000, ' ') + "--></a>";
  for (std::size_t piece : {1, 3, 1 << 20}) {
    TextSource source(large, piece);
    XmlReader reader(source, small);
    EXPECT_EQ(read_through(reader), XmlToken::Error);
    EXPECT_NE(reader.error().message.find("1024"), std::string::npos) << reader.error().message;
  }
  // Within the limits, the same shapes are read.
  EXPECT_EQ(tokens("<a><b><c/></b></a>", 1, small).back(), "end");
}

TEST(XmlReader, DeepNestingIsRefusedWithoutExhaustingTheStack) {
  std::string deep;
  for (int i = 0; i < 200000; ++i) deep += "<e>";
  const std::vector<std::string> read = tokens(deep);
  EXPECT_EQ(read.back(), "error 1:" + std::to_string(3 * 256 + 1));
}

TEST(XmlReader, EveryCutOfADocumentIsRefusedAndNeverHangs) {
  const std::string document =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<b:definitions xmlns:b=\"urn:b\" id=\"d\"><!-- c --><b:task id=\"t\" name=\"审&amp;批\">"
      "<b:documentation><![CDATA[x<y]]>&#20013;</b:documentation></b:task><?pi?></b:definitions>\n";
  ASSERT_EQ(tokens(document).back(), "end");
  for (std::size_t length = 0; length + 1 < document.size(); ++length) {
    const std::string cut = document.substr(0, length);
    const std::vector<std::string> read = tokens(cut, 1 + length % 5);
    EXPECT_EQ(read.back().rfind("error", 0), 0u) << "cut at " << length;
  }
}

TEST(XmlReader, ReadsAnElementsTextAndSkipsElementsWhole) {
  TextSource source("<a><doc>one <b>not this</b>two</doc><skip><x><y/></x></skip><c/></a>");
  XmlReader reader(source);
  ASSERT_EQ(reader.next(), XmlToken::StartElement);
  ASSERT_EQ(reader.next(), XmlToken::StartElement);
  std::string text;
  ASSERT_TRUE(reader.read_element_text(text));
  EXPECT_EQ(text, "one two");
  ASSERT_EQ(reader.next(), XmlToken::StartElement);
  EXPECT_EQ(reader.local_name(), "skip");
  ASSERT_TRUE(reader.skip_element());
  ASSERT_EQ(reader.next(), XmlToken::StartElement);
  EXPECT_EQ(reader.local_name(), "c");
  EXPECT_EQ(reader.depth(), 2u);
}

TEST(XmlReader, TellsWhereEachTokenBegins) {
  TextSource source("<a>\n  <b x=\"1\"/>\n  text</a>");
  XmlReader reader(source);
  std::vector<std::pair<std::uint64_t, std::uint64_t>> places;
  while (reader.next() != XmlToken::EndOfDocument && reader.token() != XmlToken::Error)
    places.emplace_back(reader.position().line, reader.position().column);
  const std::vector<std::pair<std::uint64_t, std::uint64_t>> expected = {
      {1, 1}, {1, 4}, {2, 3}, {2, 3}, {2, 13}, {3, 7}};
  EXPECT_EQ(places, expected);
}

TEST(FileSource, ReadsOnlyPlainFiles) {
  FileSource folder("/");
  EXPECT_FALSE(folder.opened());
  EXPECT_FALSE(folder.failure().empty());
  FileSource missing("/no/such/file.bpmn");
  EXPECT_FALSE(missing.opened());
  FileSource device("/dev/zero");  // would never end
  EXPECT_FALSE(device.opened());
}

}  // namespace
}  // namespace flow::xml
