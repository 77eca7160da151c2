// The shared text cleaning routines.
#include <engine/text_clean.h>

#include <gtest/gtest.h>

namespace inkwright::engine {
namespace {

TEST(TextClean, Filters) {
  struct Case {
    const char* name;
    std::string got;
    std::string expected;
  };
  const Case cases[] = {
      {"tab first, 64 kept", clean_text_limited("\t" + std::string(70, 'x'), 64), std::string(64, 'x')},
      {"only controls", clean_text_limited("\x01\x02\x7F\xC2\x85", 10), ""},
      {"limit counts characters", clean_text_limited("\xC3\xA9\xC3\xA9\xC3\xA9", 2), "\xC3\xA9\xC3\xA9"},
      {"object text", clean_object_text("a\xEF\xBF\xBC" "b\n", 10), "ab"},
      {"field text", clean_field_text("Fig\"ure\\ 1", 40), "Figure 1"},
      {"quoted text", clean_quoted_text("say \"hi\"", 200), "say hi"},
      {"field delimiters", strip_field_delimiters("Heading \"1\", x\\y", 64), "Heading 1 xy"},
      {"word separators", strip_word_separators("Is Not_Blank-ish"), "IsNotBlankish"},
      {"alphanumerics", take_alphanumerics("O'Brien", 3), "OBr"},
      {"comparison <=", std::string(comparison_prefix("<=5")), "<="},
      {"comparison =>", std::string(comparison_prefix("=>a")), "=>"},
      {"comparison none", std::string(comparison_prefix("a<")), ""},
      {"initials", initials_from_name("  red  green\tblue "), "rgb"},
      {"initials hyphen", initials_from_name("Jean-Luc Picard"), "JP"},
      {"initials empty", initials_from_name("   "), ""},
      {"crlf", replace_crlf("\r\r\n", U'\n'), "\r\n"},
      {"lfcr stays", replace_crlf("\n\r", U'\n'), "\n\r"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.expected) << c.name;
}

TEST(TextClean, Preview) {
  EXPECT_EQ(preview_text(std::string(121, 'a')), std::string(120, 'a') + "\xE2\x80\xA6");
  EXPECT_EQ(preview_text(std::string(120, 'a')), std::string(120, 'a'));
  EXPECT_EQ(preview_text("  \xEF\xBF\xBC \n"), "");
  EXPECT_EQ(preview_text(" one \xEF\xBF\xBC two "), "one two");
  // The 120th character ends a word: a space, then the ellipsis.
  EXPECT_EQ(preview_text(std::string(120, 'a') + " b"), std::string(120, 'a') + " \xE2\x80\xA6");
}

TEST(TextClean, HtmlClipboardHeader) {
  struct Case {
    const char* text;
    std::optional<std::uint64_t> value;
  };
  const Case cases[] = {{"Version:0.9\r\nStartFragment:0000000105\r\n", 105},
                        {"StartFragment: +7\n", 7},
                        {"StartFragment:\r\nx", std::nullopt},
                        {"StartFragment:-1", std::nullopt},
                        {"StartFragment:99999999999999999999", std::nullopt},
                        {"EndFragment:5", std::nullopt}};
  for (const auto& c : cases) EXPECT_EQ(html_clipboard_header_value(c.text, "StartFragment:"), c.value) << c.text;
}

}  // namespace
}  // namespace inkwright::engine
