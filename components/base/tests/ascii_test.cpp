// Case-insensitive comparison of ASCII names.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "base/ascii.h"

namespace inkwright::base {
namespace {

TEST(AsciiIequals, FoldsOnlyAsciiLetters) {
  struct Case {
    std::string_view a;
    std::string_view b;
    bool want;
  };
  const Case cases[] = {
      {"Heading1", "HEADING1", true},
      {"", "", true},
      {"abc", "abcd", false},
      {"a", "b", false},
      {"@[", "`{", false},                 // the bytes beside A-Z and a-z do not fold
      {"\xC3\x89", "\xC3\xA9", false},     // nor do letters outside ASCII
      {"word/a.xml", "WORD/A.XML", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " / " + std::string(c.b));
    EXPECT_EQ(ascii_iequals(c.a, c.b), c.want);
    EXPECT_EQ(ascii_iequals(c.b, c.a), c.want);
  }
  static_assert(ascii_iequals("Normal", "nORMAL"));
}

}  // namespace
}  // namespace inkwright::base
