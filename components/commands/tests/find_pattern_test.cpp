// The Find what language turned into expressions, and its error sentences.
#include <gtest/gtest.h>

#include <commands/find_pattern.h>

namespace inkwright::commands {
namespace {

FindOptions special() { return FindOptions{}; }
FindOptions wildcards() {
  FindOptions o;
  o.wildcards = true;
  return o;
}

TEST(FindPattern, Translations) {
  FindOptions punct;
  punct.ignorePunct = true;
  FindOptions regex_whole;
  regex_whole.regex = true;
  regex_whole.wholeWord = true;
  FindOptions literal_wild;
  literal_wild.special = false;
  literal_wild.wildcards = true;
  struct Case {
    std::string text;
    FindOptions options;
    std::string expression;
  };
  const Case cases[] = {
      {"^P", special(), "\\^P"},
      {"^9", special(), "\t"},
      {"a^0150b", special(), "a\u2013b"},
      {"^150", special(), "\\^150"},
      {"^u150", special(), "\\^u150"},
      {"^u8212", special(), "\u2014"},
      {"^12345", special(), "\u04D25"},
      {"^u12345", special(), "\u3039"},
      {"e.g.", punct, "e\\p{P}*g"},
      {"a|b", regex_whole, "\\b(?:a|b)\\b"},
      {"*", literal_wild, "\\*"},
      {"x{,3}", wildcards(), "x{0,3}"},
      {"x{2;}", wildcards(), "x{2,}"},
      {"x{ 2 }", wildcards(), "x{2}"},
      {"[!a-c]", wildcards(), "[^\\r\\x{1D}a-c]"},
      {"a\\", wildcards(), "a\\\\"},
  };
  for (const Case& c : cases) {
    auto translated = find_pattern_to_regex(c.text, c.options);
    ASSERT_TRUE(translated) << c.text << ": " << translated.error();
    EXPECT_EQ(translated->expression, c.expression) << c.text;
  }
}

TEST(FindPattern, ParagraphCodesSpanParagraphs) {
  for (std::string_view text : {"a^p", "^13", "^0013", "^013", "^b"})
    EXPECT_TRUE(find_pattern_to_regex(text, special())->spans_paragraphs) << text;
  EXPECT_FALSE(find_pattern_to_regex("^t", special())->spans_paragraphs);
}

TEST(FindPattern, WildcardsAlwaysMatchCase) {
  FindOptions o = wildcards();
  o.matchCase = false;
  o.wholeWord = true;
  auto translated = find_pattern_to_regex("ab", o);
  ASSERT_TRUE(translated);
  EXPECT_FALSE(translated->case_insensitive);
  EXPECT_EQ(translated->expression, "ab");
}

TEST(FindPattern, Errors) {
  const std::pair<std::string, std::string> cases[] = {
      {"[abc", "a [ needs a closing ]"},
      {"[!]", "[ ] needs at least one character"},
      {"[z-a]", "[z-a] is not in ascending order"},
      {"x{2", "a { needs a closing }"},
      {"x{}", "{} is not a valid count"},
      {"x{1001}", "counts go up to 1000"},
      {"x{3,2}", "{3,2} is not a valid count"},
      {"(a)\\1", "back-references (\\1) work in Replace with, not in Find what"},
  };
  for (const auto& [text, sentence] : cases) {
    auto translated = find_pattern_to_regex(text, wildcards());
    ASSERT_FALSE(translated) << text;
    EXPECT_EQ(translated.error(), sentence) << text;
  }
}

TEST(FindPattern, LengthCountsCharacters) {
  std::string text;
  for (int i = 0; i < 1024; ++i) text += "\u00E9";
  EXPECT_TRUE(find_pattern_to_regex(text, special()));
  text += "e";
  auto translated = find_pattern_to_regex(text, special());
  ASSERT_FALSE(translated);
  EXPECT_EQ(translated.error(), "the Find what text is longer than 1024 characters");
}

}  // namespace
}  // namespace inkwright::commands
