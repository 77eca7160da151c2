// Break opportunity rules: kinsoku, Korean words, slashes, hyphens before
// digits, soft hyphens and the mapping of positions through left-out text.
#include <gtest/gtest.h>

#include "layout/break_rules.h"

namespace inkwright::layout {
namespace {

struct PosCase {
  std::string_view text;
  BreakPos pos;
  bool kinsoku;
  bool korean;
};

TEST(BreakRules, KinsokuAndKoreanPredicates) {
  const PosCase cases[] = {
      {"あ、", 3, false, true},        // a line never starts with the ideographic comma
      {"「あ", 3, false, true},        // nor ends with an opening bracket
      {"。", 0, false, true},          // offset 0 is judged by the character after it
      {"abc", 0, true, true},
      {"", 0, true, true},
      {"漢字", 3, true, true},         // between two ideographs
      {"漢字", 1, true, true},         // inside a character
      {"「", 3, false, true},          // the text length: only the character before counts
      {"한국어", 3, true, false},      // between Hangul syllables
      {"3개", 1, true, false},         // digit and Hangul
      {"가A", 3, true, false},
      {"가中", 3, true, true},
      {"가。", 3, false, true},
      {"ab", 1, true, true},           // two Latin letters keep their break
      {"한 국", 4, true, true},        // after a space
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " @" + std::to_string(c.pos));
    EXPECT_EQ(kinsoku_break_allowed(c.text, c.pos), c.kinsoku);
    EXPECT_EQ(korean_word_break_allowed(c.text, c.pos), c.korean);
  }
}

TEST(BreakRules, ExtraPositions) {
  EXPECT_EQ(slash_break_positions("see /usr"), std::vector<BreakPos>{4});
  EXPECT_TRUE(slash_break_positions("and/or").empty());
  EXPECT_TRUE(slash_break_positions("end /").empty());
  EXPECT_TRUE(slash_break_positions("a\u00A0/usr").empty());
  EXPECT_EQ(hyphen_digit_break_positions("1990-2000"), std::vector<BreakPos>{5});
  EXPECT_TRUE(hyphen_digit_break_positions("well-known").empty());
  EXPECT_TRUE(hyphen_digit_break_positions("end-").empty());
  EXPECT_EQ(soft_hyphen_positions("co\u00ADop", 0), std::vector<BreakPos>{4});
  EXPECT_EQ(char_start_offsets("für", 0), (std::vector<BreakPos>{0, 1, 3}));
  EXPECT_TRUE(char_start_offsets("", 5).empty());
}

TEST(BreakRules, RemapThroughLeftOutText) {
  // "ab" visible, "XY" left out, "cd" visible: visible offsets 1..4 map to 1, 2, 5, 6.
  const OffsetMap map = {{1, 1}, {2, 2}, {3, 5}, {4, 6}};
  std::vector<BreakPos> p = {0, 2, 3, 4};
  remap_break_positions(p, {{2, 4}}, map);
  EXPECT_EQ(p, (std::vector<BreakPos>{2, 5, 6}));
  std::vector<BreakPos> q = {0, 2};
  remap_break_positions(q, {}, map);
  EXPECT_EQ(q, (std::vector<BreakPos>{0, 2}));
}

TEST(BreakRules, OpportunitiesWithSettings) {
  struct Case {
    std::string_view text;
    std::vector<BreakPos> breaks;
    bool kinsoku, word_wrap;
    std::vector<BreakPos> want;
  };
  const Case cases[] = {
      {"", {}, true, true, {}},
      {"漢字", {}, false, true, {3}},
      {"\u3000字", {}, false, true, {}},        // the ideographic space is not CJK
      {"abc", {}, true, false, {1, 2}},
      {"e\u0301x", {}, true, false, {3}},       // no break inside a base with its mark
      {"漢字", {}, true, false, {}},            // ideographs are not word characters
      {"あ、い", {3, 6}, true, true, {6}},
      {"ab cd", {3}, true, true, {3}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text));
    auto b = c.breaks;
    line_break_opportunities(c.text, b, c.kinsoku, c.word_wrap);
    EXPECT_EQ(b, c.want);
  }
}

TEST(BreakRules, UnicodeOpportunitiesWithOurAdditions) {
  struct Case {
    std::string_view text;
    std::vector<BreakPos> want;
  };
  const Case cases[] = {
      // The text's end is an allowed (not a mandatory) opportunity and stays.
      {"and/or", {6}},
      {"see /usr now", {4, 9, 12}},
      {"10-20", {3, 5}},
      {"two words", {4, 9}},
      {"あいう。", {3, 6, 12}},  // no break before the full stop
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text));
    EXPECT_EQ(text_break_opportunities(c.text, true, true), c.want);
  }
}

}  // namespace
}  // namespace inkwright::layout
