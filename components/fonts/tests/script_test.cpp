// Character classes, script family ranks, the CJK scan and the script and
// direction runs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fonts/script.h"

namespace inkwright::fonts {
namespace {

TEST(CharClasses, RtlHangulEmojiComplex) {
  struct Case {
    char32_t c;
    bool rtl;
    bool hangul;
    bool emoji;
    bool complex;
  };
  const Case cases[] = {
      {U'A', false, false, false, false},
      {0x0628, true, false, false, true},   // Arabic beh
      {0x0660, true, false, false, true},   // Arabic-Indic zero: class AN, but in the Arabic block
      {0x05D0, true, false, false, false},  // Hebrew alef: class R, script not complex
      {0x200F, true, false, false, false},  // right-to-left mark
      {0xAC00, false, true, false, false},
      {0x1100, false, true, false, false},
      {0xD7FF, false, true, false, false},
      {0x1F600, false, false, true, false},
      {0x2B50, false, false, true, false},
      {0x2B51, false, false, false, false},
      {0x2764, false, false, false, false},
      {0x0915, false, false, false, true},  // Devanagari ka
      {0x0E01, false, false, false, true},  // Thai
      {0x1A20, false, false, false, true},  // Tai Tham
      {0x4E2D, false, false, false, false},
      {0x0378, false, false, false, false},  // unassigned
      {0x110000, false, false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << static_cast<unsigned>(c.c));
    EXPECT_EQ(is_rtl_char(c.c), c.rtl);
    EXPECT_EQ(is_hangul_char(c.c), c.hangul);
    EXPECT_EQ(is_emoji_char(c.c), c.emoji);
    EXPECT_EQ(is_complex_script_char(c.c), c.complex);
  }
}

TEST(ScriptFamilyRank, ListIndexThenScriptNameThenRest) {
  struct Case {
    char32_t c;
    std::string_view family;
    std::size_t rank;
  };
  const Case cases[] = {
      {0x1F600, "Segoe UI Emoji", 0},
      {0x1F600, "noto color emoji", 2},
      {0x1F600, "Arial", 4},
      {0x0BA4, "Nirmala UI", 0},  // Tamil
      {0x0BA4, "Noto Sans Tamil", 1},
      {0x0BA4, "Arial", 2},
      {0xA984, "Noto Sans Javanese", 0},
      {0xA984, "Arial", 1},
      {0x1A20, "Noto Sans Tai Tham", 0},  // underscore of the script name read as a space
      {0xAC00, "Malgun Gothic", 0},
      {0xAC00, "Pretendard", 6},
      {0xAC00, "Noto Sans Korean", 8},  // Hangul is not a complex script
      {0x0E01, "Noto Sans Thai", 4},
      {0x0E01, "Thai Sans Lite", 6},
      {0x0E01, "Arial", 7},
      {0x0628, "Noto Sans ARABIC", 0},
      {0x0628, "Vazirmatn", 1},
      {U'A', "Source Sans 3", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << static_cast<unsigned>(c.c) << " " << c.family);
    EXPECT_EQ(script_family_rank(c.c, c.family), c.rank);
  }
}

TEST(RtlChain, RanksByRowIgnoringAsciiCase) {
  EXPECT_EQ(rtl_chain_rank("Vazirmatn"), 0U);
  EXPECT_EQ(rtl_chain_rank("NOTO SANS ARABIC UI"), 3U);
  EXPECT_EQ(rtl_chain_rank("Noto Sans Arabic UI Bold"), 14U);
  EXPECT_EQ(rtl_chain_rank("Noto Sans Hebrew"), 7U);
  EXPECT_EQ(rtl_chain_rank("DejaVu Sans"), 13U);
  EXPECT_EQ(rtl_family_chain().size(), 14U);
}

TEST(CjkScan, ClassBoundaries) {
  struct Case {
    char32_t c;
    bool cjk;
  };
  const Case cases[] = {{0x3000, true},   {0x30FC, true},   {0x2FE0, false}, {0x4DC0, false},
                        {0xFF01, true},   {0xFFEF, true},   {0xFFF0, false}, {0x20000, true},
                        {0x3FFFF, true},  {0x40000, false}, {0x1F600, false}, {0x1100, false},
                        {0xAC00, true},   {0xD7AF, true},   {0xD7B0, false}, {0x2E80, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << static_cast<unsigned>(c.c));
    EXPECT_EQ(is_cjk_char(c.c), c.cjk);
  }
}

TEST(CjkScan, SortedUniqueAcrossTexts) {
  const std::vector<std::string> texts = {"\xE6\x97\xA5\xE6\x9C\xAC abc \xE6\x97\xA5",  // 日本 abc 日
                                          "\xE3\x81\x82\xE4\xB8\xAD"};                   // あ中
  EXPECT_EQ(cjk_chars_of_texts(texts), (std::vector<char32_t>{0x3042, 0x4E2D, 0x65E5, 0x672C}));
  const std::vector<std::string> latin = {"Hello", "World \xCE\xB1"};
  EXPECT_TRUE(cjk_chars_of_texts(latin).empty());
}

TEST(ScriptRuns, CutsAtScriptChanges) {
  struct Case {
    std::string text;
    std::vector<ScriptRun> runs;
  };
  const std::vector<Case> cases = {
      {"", {{0, 0}}},
      {"abc", {{0, 3}}},
      {"\xE3\x81\x8B\xE3\x81\xAA\xE6\xBC\xA2\xE5\xAD\x97", {{0, 12}}},  // かな漢字: kana folds into Han
      {"A\xE3\x81\x82", {{0, 1}, {1, 4}}},                                  // Aあ
      {"1 \xD7\x90" "b", {{0, 4}, {4, 5}}},   // leading common joins the first script run
      {"a\xCC\x81\xD7\x90", {{0, 3}, {3, 5}}},  // combining mark stays with its base
      {"ab\xFF" "cd", {{0, 5}}},                // an ill-formed byte joins the run
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(script_runs(c.text), c.runs);
  }
}

TEST(DirectionRuns, CutsOnlyAtStrongCharacters) {
  struct Case {
    std::string text;
    std::vector<DirectionRun> runs;
  };
  const std::vector<Case> cases = {
      {"", {{0, 0, false}}},
      {"(\xD7\xA2)", {{0, 4, true}}},  // (ע)
      {"abc \xD7\x90\xD7\x91\xD7\x92 def", {{0, 4, false}, {4, 11, true}, {11, 14, false}}},
      {"123 456", {{0, 7, false}}},
      {"abc 123", {{0, 7, false}}},
      {"\xD8\xB3\xD9\x84\xD8\xA7\xD9\x85 123", {{0, 12, true}}},  // an Arabic word then digits
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(direction_runs(c.text), c.runs);
  }
}

}  // namespace
}  // namespace inkwright::fonts
