#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "doc/text_filters.h"

namespace inkwright::doc {
namespace {

TEST(TextFilters, LinkTargetAllowed) {
  struct Case {
    std::string_view target;
    bool allowed;
  };
  const Case cases[] = {
      {"", false},
      {"   ", false},
      {"//evil.example/x", false},
      {"\\\\server\\share", false},
      {"/\\server", false},
      {" //x", false},                       // blanks are removed before the test
      {"HTTPS://example.com", true},
      {"http://example.com", true},
      {"mailto:a@b.c", true},
      {"MailTo:a@b.c", true},
      {"javascript:alert(1)", false},
      {"java script:alert(1)", false},
      {"java\tscript:alert(1)", false},
      {"java\nscript:alert(1)", false},
      {"file:///etc/passwd", false},
      {"data:text/html,x", false},
      {"ftp://x", false},
      {"C:/x", false},
      {"docs/readme.txt", true},
      {"readme.txt", true},
      {"#section", true},
      {"1:2", true},
      {":x", true},
      {"a b:c", false},                      // becomes "ab:c", scheme ab
      {"x_y:z", true},                       // "_" cannot be in a scheme: no scheme
      {"h+t.t-p:x", false},
      {"\x7Fhttp://x", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target);
    EXPECT_EQ(link_target_allowed(c.target), c.allowed);
  }
}

TEST(TextFilters, FollowableLink) {
  struct Case {
    std::string_view target;
    bool followable;
  };
  const Case cases[] = {
      {"HTTP://x", true},   {"Mailto:a@b", true}, {"https:", true},     {" http://x", false},
      {"docs/a.html", false}, {"file:///x", false}, {"", false},        {"httpx://x", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target);
    EXPECT_EQ(is_followable_link(c.target), c.followable);
  }
}

TEST(TextFilters, Filters) {
  EXPECT_EQ(without_blanks_and_controls(" a\tb\x7F\u00A0c\u0085 "), "ab\u00A0c\u0085");
  EXPECT_EQ(one_line_text("abcde", 3), "abc");
  EXPECT_EQ(one_line_text("a\tb\nc", 10), "a b c");
  EXPECT_EQ(one_line_text("a\u00A0\u0085\u00E9x", 4), "a\u00A0 \u00E9");
  EXPECT_EQ(one_line_text("", 5), "");
  EXPECT_EQ(one_line_text("abc", 0), "");
  EXPECT_EQ(trim_start_blank_and_control(" \t\u00A0\u0001\u3000x y "), "x y ");
  EXPECT_EQ(trim_start_blank_and_control(" \n"), "");
  EXPECT_EQ(name_key(" Foo-Bar_baz\u00A0Qux\u2003"), "FooBarbazQux");
  EXPECT_EQ(alphanumeric_only("Heading 1 (\u00C9t\u00E9)-\u0663!"), "Heading1\u00C9t\u00E9\u0663");
  EXPECT_EQ(alphanumeric_only("\u2167x"), "\u2167x");  // a letter-like number
}

TEST(TextFilters, CamelJoin) {
  struct Case {
    std::vector<std::string_view> words;
    std::string_view expected;
  };
  const Case cases[] = {
      {{"standard", "contextual"}, "standardContextual"},
      {{"standard"}, "standard"},
      {{}, ""},
      {{"a", "", "b"}, "aB"},
      {{"x", "\u00E9t\u00E9", "9z", "Up"}, "x\u00E9t\u00E99zUp"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(camel_join(c.words), c.expected);
  }
}

}  // namespace
}  // namespace inkwright::doc
