// Word lookup: affix combinations, exclusion masks and letter case.
#include <gtest/gtest.h>

#include "proof/hunspell_dict.h"

namespace inkwright::proof {
namespace {

HunspellDict dict(std::string_view aff, std::string_view dic) {
  auto d = parse_hunspell(aff, dic, {});
  EXPECT_TRUE(d.has_value()) << (d ? "" : d.error());
  return d ? std::move(*d) : HunspellDict{};
}

struct Case {
  const char* word;
  bool found;
};

void expect_words(const HunspellDict& d, std::initializer_list<Case> cases, FlagMask exclude = 0) {
  for (const auto& c : cases) {
    SCOPED_TRACE(c.word);
    EXPECT_EQ(lookup_word(d, c.word, exclude), c.found);
  }
}

TEST(HunspellLookup, SingleSuffix) {
  auto d = dict("SFX S Y 1\nSFX S 0 s .\nSFX A Y 1\nSFX A y ies [^aeiou]y\nSFX E Y 1\nSFX E 0 0 .\n",
                "cat/S\nfly/A\nday/A\ntree/E\n");
  expect_words(d, {{"cats", true}, {"cat", true}, {"s", false}, {"flies", true}, {"daies", false},
                   {"tree", true}, {"dogs", false}, {"", false}});
  EXPECT_FALSE(lookup_word(d, std::string(121, 'a'), 0));
}

TEST(HunspellLookup, ForbiddenStemsAndEveryFormBuiltOnThem) {
  auto d = dict("FORBIDDENWORD !\nSFX S Y 1\nSFX S 0 s .\n", "cat/S!\n");
  expect_words(d, {{"cat", false}, {"cats", false}}, d.forbidden);
  expect_words(d, {{"cat", true}, {"cats", true}}, 0);
}

TEST(HunspellLookup, PrefixAndCrossProduct) {
  const char* dic = "do/PS\nundo/X\n";
  auto both = dict("PFX P Y 1\nPFX P 0 un .\nSFX S Y 1\nSFX S 0 able .\n", dic);
  expect_words(both, {{"undoable", true}, {"undo", true}, {"un", false}, {"doable", true}});
  auto no_cross = dict("PFX P N 1\nPFX P 0 un .\nSFX S Y 1\nSFX S 0 able .\n", dic);
  expect_words(no_cross, {{"undoable", false}, {"undo", true}});
  auto continued = dict("PFX P N 1\nPFX P 0 un .\nSFX S N 1\nSFX S 0 able/P .\n", dic);
  expect_words(continued, {{"undoable", true}});
}

TEST(HunspellLookup, TwoSuffixesThroughContinuation) {
  auto d = dict("SFX X Y 1\nSFX X 0 ing/Y .\nSFX Y Y 1\nSFX Y 0 s .\n", "sing/X\n");
  expect_words(d, {{"singing", true}, {"singings", true}, {"singsing", false}, {"sings", false}});
}

TEST(HunspellLookup, NotAccepted) {
  auto d = dict("PFX P Y 1\nPFX P 0 re .\nPFX Q Y 1\nPFX Q 0 un .\nSFX X Y 1\nSFX X 0 ing/Y .\nSFX Y Y 1\nSFX Y 0 s .\n",
                "do/PQX\n");
  expect_words(d, {{"redo", true}, {"undo", true}, {"unredo", false}, {"redoings", false}, {"redoing", true}});
}

TEST(HunspellLookup, LetterCase) {
  auto d = dict("", "hello\nParis\n");
  struct C {
    const char* word;
    bool found;
  };
  for (const auto& c : {C{"Hello", true}, C{"HELLO", true}, C{"hELLO", false}, C{"PARIS", true},
                        C{"paris", false}, C{"Paris", true}}) {
    SCOPED_TRACE(c.word);
    EXPECT_EQ(lookup_word_any_case(d, c.word, 0), c.found);
  }
}

TEST(HunspellLookup, UnicodeEndingsSplitOnCharacters) {
  auto d = dict("SFX A Y 1\nSFX A ć ciach [^ą]ć\n", "pić/A\n");
  expect_words(d, {{"piciach", true}, {"pić", true}});
}

TEST(HunspellLookup, EmptyDictionaryFindsNothing) {
  HunspellDict empty;
  EXPECT_FALSE(lookup_word(empty, "word", 0));
  EXPECT_FALSE(lookup_word_any_case(empty, "Word", 0));
  EXPECT_FALSE(find_stem(empty, "word", 0).found);
}

TEST(HunspellLookup, ManyRulesWithOneEndingStayBounded) {
  // Outside input: thousands of empty suffix rules make the two-suffix search
  // quadratic; the lookup must still answer (here: not found) promptly.
  std::string aff;
  for (int i = 0; i < 60; ++i) {
    char flag = static_cast<char>('!' + i);
    for (int r = 0; r < 100; ++r) aff += std::string("SFX ") + flag + " 0 0/" + static_cast<char>('!' + (i + 1) % 60) + " .\n";
  }
  auto d = dict(aff, "stem/!\n");
  EXPECT_TRUE(lookup_word(d, "stem", 0));
  EXPECT_FALSE(lookup_word(d, "stemx", 0));
}

}  // namespace
}  // namespace inkwright::proof
