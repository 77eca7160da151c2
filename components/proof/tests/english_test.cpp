// English spelling over the built-in word list.
#include <gtest/gtest.h>

#include "proof/english.h"
#include "proof/hyphenation.h"
#include "proof/proofing.h"

namespace inkwright::proof {
namespace {

TEST(English, WordsAndInflectedForms) {
  if (english_hyphenation_dictionary().size() == 0) GTEST_SKIP() << "built without the English word list";
  struct Case {
    const char* word;
    bool ok;
  };
  const Case cases[] = {
      {"house", true},      {"House", true},     {"HOUSE", true},       {"houses", true},   {"walked", true},
      {"running", true},    {"stopped", true},   {"cities", true},      {"happily", true},  {"city's", true},
      {"city’s", true},     {"'quoted'", true},  {"state-of-the-art", true}, {"might", true},
      {"hoouse", false},    {"wlaked", false},   {"house-hoouse", false}, {"qzxv", false},
      {"x", true},          {"1984", true},      {"Москва", true},      {"R2D2", true},
  };
  ProofOptions options;
  options.ignore_numbers = true;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.word);
    for (ProofLang lang : {0, 1, 2}) EXPECT_EQ(check_word(c.word, lang, options), c.ok);
  }
}

TEST(English, ParagraphIssues) {
  if (english_hyphenation_dictionary().size() == 0) GTEST_SKIP() << "built without the English word list";
  const std::string text = "The hoouse is red, see http://hoouse.example and ZXQW.";
  auto issues = grammar_check(text, {}, {}, true, false);
  std::vector<std::string> words;
  for (const auto& i : issues) {
    EXPECT_EQ(i.message, "Possible spelling mistake");
    words.push_back(text.substr(i.start, i.end - i.start));
  }
  ASSERT_FALSE(words.empty());
  EXPECT_EQ(words.front(), "hoouse");
  EXPECT_EQ(words.back(), "ZXQW");
  ProofOptions skip;
  skip.ignore_internet = true;
  skip.ignore_uppercase = true;
  auto fewer = grammar_check(text, {}, skip, true, false);
  ASSERT_EQ(fewer.size(), 1u);
  EXPECT_EQ(text.substr(fewer[0].start, fewer[0].end - fewer[0].start), "hoouse");
  // Vietnamese text is never checked as English.
  EXPECT_TRUE(grammar_check("Tiếng Việt rất hay và đẹp", {}, {}, true, false).empty());
}

}  // namespace
}  // namespace inkwright::proof
