// Texts of a drawing put into XML: what XML can hold comes back as it was (markup escaped),
// what it cannot hold becomes U+FFFD, one for each character or stray byte.
#include <gtest/gtest.h>

#include <string>

#include "core/xml_text.h"

namespace flow {
namespace {

constexpr const char* kReplaced = "\xEF\xBF\xBD";

TEST(XmlText, KeepsWhatXmlHoldsAndReplacesWhatItCannot) {
  struct Case {
    const char* what;
    std::string text, escaped;
  };
  const std::string r = kReplaced;
  const Case cases[] = {
      {"markup", "<a href=\"x\">&'</a>", "&lt;a href=&quot;x&quot;&gt;&amp;&apos;&lt;/a&gt;"},
      {"line breaks and tab", "a\r\nb\tc", "a&#13;&#10;b&#9;c"},
      {"Chinese and beyond the first plane", "审批\xF0\x9F\x98\x80", "审批\xF0\x9F\x98\x80"},
      {"the last characters before the ones XML lacks", "\xEF\xBF\xBD\xED\x9F\xBF", "\xEF\xBF\xBD\xED\x9F\xBF"},
      {"control characters", std::string("a\x01" "b\x1F" "c") + '\0', "a" + r + "b" + r + "c" + r},
      {"U+FFFE and U+FFFF", "x\xEF\xBF\xBEy\xEF\xBF\xBFz", "x" + r + "y" + r + "z"},
      {"a surrogate written as UTF-8", "x\xED\xA0\x80y", "x" + r + r + r + "y"},
      {"an overlong form", "x\xC0\xAFy", "x" + r + r + "y"},
      {"a sequence cut short", "x\xE5\xAE", "x" + r + r},
      {"beyond U+10FFFF", "x\xF4\x90\x80\x80", "x" + r + r + r + r},
  };
  for (const Case& c : cases) {
    std::string out = "[";
    append_xml_escaped(out, c.text);
    EXPECT_EQ(out, "[" + c.escaped) << c.what;
  }
}

}  // namespace
}  // namespace flow
