// Caret stops, words and sentences over UTF-8 text.
#include <doc/text_units.h>

#include <gtest/gtest.h>

#include <string>

namespace inkwright::doc {
namespace {

struct Case {
  const char* name;
  std::string text;
  std::uint64_t off;
  std::uint64_t expected;
};

TEST(CaretStops, NextAndPrev) {
  const std::string e_acute = "e\xCC\x81";              // e + combining acute (3 bytes)
  const std::string family = "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9";  // man ZWJ woman (11 bytes)
  const std::string flag = "\xF0\x9F\x87\xAB\xF0\x9F\x87\xB7";  // regional indicators F R (8 bytes)
  const std::string cjk = "\xE4\xB8\xAD\xE6\x96\x87";        // two CJK ideographs
  const Case next_cases[] = {
      {"combining mark kept", "a" + e_acute + "b", 1, 4},
      {"from inside a character", "a" + e_acute + "b", 3, 4},
      {"zwj sequence", family + "x", 0, 11},
      {"flag", flag + flag, 0, 8},
      {"cjk", cjk, 0, 3},
      {"end", "ab", 2, 2},
      {"past the end", "ab", 9, 2},
  };
  for (const auto& c : next_cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(next_caret_stop(c.text, c.off), c.expected);
  }
  const Case prev_cases[] = {
      {"combining mark kept", "a" + e_acute + "b", 4, 1},
      {"zwj sequence", "x" + family, 12, 1},
      {"flag", flag + flag, 16, 8},
      {"cjk", cjk, 6, 3},
      {"start", "ab", 0, 0},
      {"past the end", "ab", 9, 1},
  };
  for (const auto& c : prev_cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(prev_caret_stop(c.text, c.off), c.expected);
  }
}

TEST(CaretStops, SouthEastAsianJoiners) {
  // Myanmar KA, virama U+1039, KA: one unit even where clusters might split.
  const std::string stacked = "\xE1\x80\x80\xE1\x80\xB9\xE1\x80\x80";
  EXPECT_FALSE(is_caret_boundary(stacked, 6));
  EXPECT_EQ(next_caret_stop(stacked, 0), 9u);
  // Myanmar vowel sign AA (U+102B) never starts a caret stop.
  const std::string vowel = "\xE1\x80\x80\xE1\x80\xAB";
  EXPECT_FALSE(is_caret_boundary(vowel, 3));
  EXPECT_TRUE(is_caret_boundary(vowel, 0));
  EXPECT_TRUE(is_caret_boundary(vowel, 99));
  EXPECT_FALSE(is_caret_boundary("\xC3\xA9", 1));
}

TEST(Backspace, Units) {
  const Case cases[] = {
      // KA + vowel sign I: removes just the sign.
      {"devanagari vowel sign", "\xE0\xA4\x95\xE0\xA4\xBF", 6, 3},
      {"combining acute", "xe\xCC\x81", 4, 1},
      {"emoji", "a\xF0\x9F\x98\x80", 5, 1},
      {"start", "a", 0, 0},
      {"inside a character", "a\xC3\xA9", 2, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(backspace_start(c.text, c.off), c.expected);
  }
}

TEST(Words, CharClasses) {
  struct CharCase {
    char32_t c;
    bool word;
  };
  const CharCase cases[] = {{U'\'', true}, {U'_', true}, {0x0301, true}, {U'-', false}, {U' ', false},
                            {U'.', false}, {U'a', true}, {U'7', true},   {0x4E2D, true}, {0x00BD, true},
                            {0x0640, true}, {0x200D, true}, {0x2014, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<std::uint32_t>(c.c));
    EXPECT_EQ(is_word_char(c.c), c.word);
  }
}

TEST(Words, Steps) {
  const Case prev[] = {
      {"inside second word", "hello world", 8, 6},
      {"start of second word", "hello world", 6, 0},
      {"at start", "hello", 0, 0},
      {"over punctuation", "one, two", 5, 0},
  };
  for (const auto& c : prev) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(prev_word_start(c.text, c.off), c.expected);
  }
  const Case next[] = {
      {"word then space", "hello world", 0, 6},
      {"full stop ends word", "end. Next", 0, 3},
      {"from punctuation", "end. Next", 3, 5},
      {"apostrophe start", "'tis so", 0, 1},
      {"at end", "abc", 3, 3},
      {"no-break spaces", "a\xC2\xA0\xC2\xA0" "b", 0, 5},
  };
  for (const auto& c : next) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(next_word_start(c.text, c.off), c.expected);
  }
}

TEST(Words, Bounds) {
  struct BoundsCase {
    const char* name;
    std::string text;
    std::uint64_t off;
    std::pair<std::uint64_t, std::uint64_t> expected;
  };
  const BoundsCase cases[] = {
      {"inside word", "one two", 1, {0, 4}},
      {"word end", "one two", 3, {0, 4}},
      {"lone punctuation", "a , b", 2, {2, 4}},
      {"end of text", "ab", 2, {0, 2}},
      {"empty", "", 0, {0, 0}},
      {"combining mark inside word", "cafe\xCC\x81 x", 2, {0, 7}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(word_bounds(c.text, c.off), c.expected);
  }
}

TEST(Sentences, Bounds) {
  struct BoundsCase {
    const char* name;
    std::string text;
    std::uint64_t off;
    std::pair<std::uint64_t, std::uint64_t> expected;
  };
  const BoundsCase cases[] = {
      {"first", "Hi. There", 1, {0, 4}},
      {"second", "Hi. There", 6, {4, 9}},
      {"on the space after the stop", "Hi. There", 3, {0, 4}},
      {"no terminator", "abc", 1, {0, 3}},
      {"terminator followed directly", "a.b", 2, {2, 3}},
      {"question then exclamation", "Why? Now! Ok", 6, {5, 10}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(sentence_bounds(c.text, c.off), c.expected);
  }
}

}  // namespace
}  // namespace inkwright::doc
