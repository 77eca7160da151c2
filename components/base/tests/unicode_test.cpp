#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "base/unicode.h"

namespace inkwright::base {
namespace {

using Offsets = std::vector<std::size_t>;

struct DecodeCase {
  std::string_view bytes;
  char32_t cp;
  int length;
  bool valid;
};

TEST(Utf8, DecodesWithMaximalSubparts) {
  const DecodeCase cases[] = {
      {"A", U'A', 1, true},
      {"\xC3\xA9", U'\u00E9', 2, true},
      {"\xE2\x82\xAC", U'\u20AC', 3, true},
      {"\xF0\x9F\x98\x80", U'\U0001F600', 4, true},
      {"\xF4\x8F\xBF\xBF", U'\U0010FFFF', 4, true},
      {"\xC0\x80", kReplacementChar, 1, false},          // overlong lead
      {"\xE0\x80\x80", kReplacementChar, 1, false},      // overlong three-byte form
      {"\xED\xA0\x80", kReplacementChar, 1, false},      // surrogate
      {"\xF4\x90\x80\x80", kReplacementChar, 1, false},  // above U+10FFFF
      {"\xE2\x82", kReplacementChar, 2, false},          // truncated at the end
      {"\xE2\x82x", kReplacementChar, 2, false},         // truncated before ASCII
      {"\xF0\x9F\x98", kReplacementChar, 3, false},
      {"\x80", kReplacementChar, 1, false},  // stray continuation
      {"\xFF", kReplacementChar, 1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::string(c.bytes)));
    const Utf8Char d = decode_utf8(c.bytes, 0);
    EXPECT_EQ(d.code_point, c.cp);
    EXPECT_EQ(d.length, c.length);
    EXPECT_EQ(d.valid, c.valid);
    EXPECT_EQ(is_valid_utf8(c.bytes), c.valid && static_cast<std::size_t>(c.length) == c.bytes.size());
  }
  EXPECT_EQ(decode_utf8("ab", 2).length, 0);
  EXPECT_EQ(decode_utf8("ab", 99).length, 0);
}

TEST(Utf8, DecodesBackwards) {
  struct Case {
    std::string_view text;
    std::size_t offset;
    char32_t cp;
    int length;
  };
  const Case cases[] = {
      {"a\xC3\xA9", 3, U'\u00E9', 2},
      {"a\xC3\xA9", 1, U'a', 1},
      {"\xF0\x9F\x98\x80", 4, U'\U0001F600', 4},
      {"a\x80", 2, kReplacementChar, 1},
      {"\xE2\x82\xAC", 2, kReplacementChar, 1},  // inside a character: the byte stands alone
      {"\x80\x80\x80\x80\x80", 5, kReplacementChar, 1},
      {"abc", 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.offset);
    const Utf8Char d = decode_utf8_before(c.text, c.offset);
    EXPECT_EQ(d.code_point, c.cp);
    EXPECT_EQ(d.length, c.length);
  }
}

TEST(Utf8, EncodesAndReplacesInvalidValues) {
  const std::pair<char32_t, std::string_view> cases[] = {
      {U'\x7F', "\x7F"},
      {U'\x80', "\xC2\x80"},
      {U'\u07FF', "\xDF\xBF"},
      {U'\u0800', "\xE0\xA0\x80"},
      {U'\uFFFF', "\xEF\xBF\xBF"},
      {U'\U00010000', "\xF0\x90\x80\x80"},
      {U'\U0010FFFF', "\xF4\x8F\xBF\xBF"},
      {char32_t{0xD800}, "\xEF\xBF\xBD"},
      {char32_t{0x110000}, "\xEF\xBF\xBD"},
  };
  for (const auto& [cp, bytes] : cases) {
    SCOPED_TRACE(static_cast<unsigned>(cp));
    EXPECT_EQ(encode_utf8(cp), bytes);
    EXPECT_EQ(utf8_length(cp), bytes.size());
  }
  const std::u32string all = U"a\u00E9\u20AC\U0001F600";
  EXPECT_EQ(decode_all(encode_all(all)), all);
}

TEST(Utf8, SanitizeReplacesEachBadSequence) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"plain", "plain"},
      {"a\xFF" "b", "a\xEF\xBF\xBD" "b"},
      {"\xE2\x82x", "\xEF\xBF\xBDx"},
      {"\xC0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"\xF0\x9F\x98", "\xEF\xBF\xBD"},
  };
  for (const auto& [in, out] : cases) {
    SCOPED_TRACE(testing::PrintToString(std::string(in)));
    EXPECT_EQ(sanitize_utf8(in), out);
    EXPECT_TRUE(is_valid_utf8(sanitize_utf8(in)));
  }
  EXPECT_EQ(valid_utf8_prefix("ab\xC3"), 2u);
}

TEST(Utf8, CharacterBoundaries) {
  const std::string_view text = "a\xC3\xA9\xE2\x82\xAC";  // a é €, 6 bytes
  struct Case {
    std::size_t offset;
    bool boundary;
    std::size_t floor, next, prev;
  };
  const Case cases[] = {
      {0, true, 0, 1, 0},  {1, true, 1, 3, 0}, {2, false, 1, 3, 1},
      {3, true, 3, 6, 1},  {5, false, 3, 6, 3}, {6, true, 6, 6, 3},
      {7, false, 6, 6, 6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.offset);
    EXPECT_EQ(is_char_boundary(text, c.offset), c.boundary);
    EXPECT_EQ(floor_char_boundary(text, c.offset), c.floor);
    EXPECT_EQ(next_char_boundary(text, c.offset), c.next);
    EXPECT_EQ(prev_char_boundary(text, c.offset), c.prev);
  }
}

// Checks the single-step functions against the full boundary list at every
// offset, so the quick ASCII path and the rule engine agree.
void expect_grapheme_steps(std::string_view text, const Offsets& boundaries) {
  for (std::size_t o = 0; o <= text.size() + 1; ++o) {
    SCOPED_TRACE(o);
    std::size_t next = text.size();
    for (std::size_t b : boundaries)
      if (b > o) {
        next = b;
        break;
      }
    std::size_t prev = 0;
    for (std::size_t b : boundaries)
      if (b < o) prev = b;
    EXPECT_EQ(next_grapheme_boundary(text, o), next);
    EXPECT_EQ(prev_grapheme_boundary(text, o), prev);
    const bool listed = std::find(boundaries.begin(), boundaries.end(), o) != boundaries.end();
    EXPECT_EQ(is_grapheme_boundary(text, o), listed);
  }
}

TEST(Graphemes, ClusterBoundaries) {
  struct Case {
    const char* name;
    std::string_view text;
    Offsets boundaries;
  };
  const Case cases[] = {
      {"ascii", "abc", {0, 1, 2, 3}},
      {"empty", "", {0}},
      {"combining acute", "e\xCC\x81x", {0, 3, 4}},
      {"two combining marks", "a\xCC\x81\xCC\xA3" "b", {0, 5, 6}},
      {"CR LF stays together", "a\r\nb", {0, 1, 3, 4}},
      {"LF CR splits", "\n\r", {0, 1, 2}},
      {"family ZWJ sequence", "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7x",
       {0, 18, 19}},
      {"skin tone modifier", "\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD", {0, 8}},
      {"two flags", "\xF0\x9F\x87\xAB\xF0\x9F\x87\xB7\xF0\x9F\x87\xA9\xF0\x9F\x87\xAA", {0, 8, 16}},
      {"Hangul jamo L V T", "\xE1\x84\x80\xE1\x85\xA1\xE1\x86\xA8", {0, 9}},
      {"precomposed Hangul syllables", "\xED\x95\x9C\xEA\xB8\x80", {0, 3, 6}},
      {"Devanagari spacing vowel sign", "\xE0\xA4\x95\xE0\xA4\xBF", {0, 6}},
      {"ZWJ after a letter", "a\xE2\x80\x8D" "b", {0, 4, 5}},
      {"ASCII before a combining mark", "ab\xCC\x81", {0, 1, 4}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TextBreaker breaker(BreakKind::Grapheme, c.text);
    EXPECT_EQ(breaker.boundaries(), c.boundaries);
    expect_grapheme_steps(c.text, c.boundaries);
  }
}

TEST(Graphemes, InvalidUtf8NeverStallsOrSplitsBadly) {
  const std::string_view cases[] = {
      "a\xFF" "b", "\xE2\x82", "\x80\x80x", "\xF0\x9F\x98", "\xC3", "x\xCC", "\xED\xA0\x80z",
  };
  for (std::string_view text : cases) {
    SCOPED_TRACE(testing::PrintToString(std::string(text)));
    std::size_t pos = 0;
    int steps = 0;
    while (pos < text.size()) {
      const std::size_t next = next_grapheme_boundary(text, pos);
      ASSERT_GT(next, pos);
      ASSERT_LE(next, text.size());
      EXPECT_EQ(prev_grapheme_boundary(text, next), pos);
      pos = next;
      ASSERT_LT(++steps, 16);
    }
    const Offsets all = TextBreaker(BreakKind::Grapheme, text).boundaries();
    ASSERT_FALSE(all.empty());
    EXPECT_EQ(all.front(), 0u);
    EXPECT_EQ(all.back(), text.size());
  }
  // An ill-formed byte is a cluster of its own between letters.
  EXPECT_EQ(TextBreaker(BreakKind::Grapheme, "a\xFF" "b").boundaries(), (Offsets{0, 1, 2, 3}));
}

TEST(Words, SegmentsAndKinds) {
  const std::string text = "Hello, world 42 can't!";
  const std::vector<WordSegment> expected = {
      {0, 5, WordKind::Letter},   {5, 6, WordKind::None},   {6, 7, WordKind::None},
      {7, 12, WordKind::Letter},  {12, 13, WordKind::None}, {13, 15, WordKind::Number},
      {15, 16, WordKind::None},   {16, 21, WordKind::Letter}, {21, 22, WordKind::None},
  };
  EXPECT_EQ(word_segments(text), expected);
  EXPECT_EQ(next_word_boundary(text, 0), 5u);
  EXPECT_EQ(next_word_boundary(text, 8), 12u);
  EXPECT_EQ(prev_word_boundary(text, 8), 7u);
  EXPECT_EQ(prev_word_boundary(text, 7), 6u);
  EXPECT_EQ(next_word_boundary(text, text.size()), text.size());
  EXPECT_EQ(prev_word_boundary(text, 0), 0u);
  EXPECT_TRUE(word_segments("").empty());
  EXPECT_TRUE(word_segments(std::string_view{}).empty());
  EXPECT_EQ(TextBreaker(BreakKind::Grapheme, std::string_view{}).boundaries(), (Offsets{0}));
}

TEST(Words, ScriptKinds) {
  const auto kana = word_segments("\xE3\x82\xAB\xE3\x82\xBF\xE3\x82\xAB\xE3\x83\x8A");  // katakana
  ASSERT_FALSE(kana.empty());
  EXPECT_NE(kana.front().kind, WordKind::None);
  const auto han = word_segments("\xE4\xB8\xAD\xE6\x96\x87");
  ASSERT_FALSE(han.empty());
  EXPECT_EQ(han.front().kind, WordKind::Ideographic);
}

TEST(Breaks, SentencesAndLines) {
  EXPECT_EQ(TextBreaker(BreakKind::Sentence, "Hi. There").boundaries(), (Offsets{0, 4, 9}));

  const std::string_view text = "one two\nthree";
  TextBreaker lines(BreakKind::Line, text);
  EXPECT_EQ(lines.following(0), 4u);
  EXPECT_EQ(lines.line_break_kind(), LineBreakKind::Soft);
  EXPECT_EQ(lines.following(4), 8u);
  EXPECT_EQ(lines.line_break_kind(), LineBreakKind::Hard);
  EXPECT_EQ(lines.following(text.size()), TextBreaker::npos);
  EXPECT_EQ(lines.preceding(0), TextBreaker::npos);
  EXPECT_EQ(lines.preceding(text.size() + 5), text.size());
  EXPECT_FALSE(lines.is_boundary(2));
  EXPECT_TRUE(lines.is_boundary(4));
}

struct PropCase {
  char32_t cp;
  bool white, alpha, numeric, number_category;
};

TEST(Properties, WhiteSpaceAlphabeticNumeric) {
  const PropCase cases[] = {
      {U' ', true, false, false, false},
      {U'\t', true, false, false, false},
      {U'\u0085', true, false, false, false},
      {U'\u00A0', true, false, false, false},
      {U'\u3000', true, false, false, false},
      {U'\u200B', false, false, false, false},  // zero width space is not white space
      {U'a', false, true, false, false},
      {U'\u00E9', false, true, false, false},
      {U'\u0301', false, false, false, false},
      {U'5', false, false, true, true},
      {U'\u0663', false, false, true, true},   // Arabic-Indic three
      {U'\uFF15', false, false, true, true},   // full-width five
      {U'\u2167', false, true, true, true},    // Roman numeral eight (Nl)
      {U'\u00BD', false, false, true, true},   // one half (No)
      {U'\u4E00', false, true, true, false},   // Han "one": numeric, but a letter
      {U'_', false, false, false, false},
      {U'\uFFFC', false, false, false, false},
      {char32_t{0x110000}, false, false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<unsigned>(c.cp));
    EXPECT_EQ(is_white_space(c.cp), c.white);
    EXPECT_EQ(is_alphabetic(c.cp), c.alpha);
    EXPECT_EQ(is_numeric(c.cp), c.numeric);
    EXPECT_EQ(is_number_category(c.cp), c.number_category);
  }
}

TEST(Properties, GeneralCategory) {
  const std::pair<char32_t, GeneralCategory> cases[] = {
      {U'A', GeneralCategory::UppercaseLetter},  {U'a', GeneralCategory::LowercaseLetter},
      {U'\u01C5', GeneralCategory::TitlecaseLetter}, {U'\u0301', GeneralCategory::NonspacingMark},
      {U'\u093F', GeneralCategory::SpacingMark}, {U'-', GeneralCategory::DashPunctuation},
      {U'(', GeneralCategory::OpenPunctuation},  {U'\u00AB', GeneralCategory::InitialPunctuation},
      {U'\u20AC', GeneralCategory::CurrencySymbol}, {U'+', GeneralCategory::MathSymbol},
      {U'\u2028', GeneralCategory::LineSeparator}, {U'\u200D', GeneralCategory::Format},
      {U'\uE000', GeneralCategory::PrivateUse},  {char32_t{0x0378}, GeneralCategory::Unassigned},
  };
  for (const auto& [cp, gc] : cases) {
    SCOPED_TRACE(static_cast<unsigned>(cp));
    EXPECT_EQ(general_category(cp), gc);
  }
  EXPECT_TRUE(is_mark(U'\u0301'));
  EXPECT_TRUE(is_mark(U'\u093F'));
  EXPECT_FALSE(is_mark(U'a'));
}

TEST(Properties, Scripts) {
  struct Case {
    char32_t cp;
    ScriptCode script;
    std::string_view name, short_name;
  };
  const Case cases[] = {
      {U'a', kScriptLatin, "Latin", "Latn"},
      {U'\u03B1', kScriptGreek, "Greek", "Grek"},
      {U'\u0436', kScriptCyrillic, "Cyrillic", "Cyrl"},
      {U'\u05D0', kScriptHebrew, "Hebrew", "Hebr"},
      {U'\u0628', kScriptArabic, "Arabic", "Arab"},
      {U'\u4E2D', kScriptHan, "Han", "Hani"},
      {U'\u3042', kScriptHiragana, "Hiragana", "Hira"},
      {U'\uD55C', kScriptHangul, "Hangul", "Hang"},
      {U'\u0E01', kScriptThai, "Thai", "Thai"},
      {U'1', kScriptCommon, "Common", "Zyyy"},
      {U'\u0301', kScriptInherited, "Inherited", "Zinh"},
      {U'\uE000', kScriptUnknown, "Unknown", "Zzzz"},
      {char32_t{0x110000}, kScriptUnknown, "Unknown", "Zzzz"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(script_of(c.cp), c.script);
    EXPECT_EQ(script_name(script_of(c.cp)), c.name);
    EXPECT_EQ(script_short_name(script_of(c.cp)), c.short_name);
  }
  EXPECT_EQ(script_name(-5), "Unknown");
}

TEST(CaseMapping, FullMappings) {
  struct Case {
    const char* name;
    std::string_view input;
    std::string_view locale;
    std::string_view upper, lower, title;
  };
  const Case cases[] = {
      {"sharp s expands", "stra\xC3\x9F" "e", "", "STRASSE", "stra\xC3\x9F" "e",
       "Stra\xC3\x9F" "e"},
      {"dotted capital I without a locale", "\xC4\xB0", "", "\xC4\xB0", "i\xCC\x87", "\xC4\xB0"},
      {"plain i is not Turkish by default", "istanbul", "", "ISTANBUL", "istanbul", "Istanbul"},
      {"Turkish i with the locale", "istanbul", "tr", "\xC4\xB0STANBUL", "istanbul",
       "\xC4\xB0stanbul"},
      {"capital I lowers to dotless i in Turkish", "I", "tr", "I", "\xC4\xB1", "I"},
      {"Greek final sigma", "\xCE\x9F\xCE\x94\xCE\x9F\xCE\xA3", "",
       "\xCE\x9F\xCE\x94\xCE\x9F\xCE\xA3", "\xCE\xBF\xCE\xB4\xCE\xBF\xCF\x82",
       "\xCE\x9F\xCE\xB4\xCE\xBF\xCF\x82"},
      {"fi ligature", "\xEF\xAC\x81", "", "FI", "\xEF\xAC\x81", "Fi"},
      {"title case per word", "hello wORLD", "", "HELLO WORLD", "hello world", "Hello World"},
      {"digraph dz title form", "\xC7\x86", "", "\xC7\x84", "\xC7\x86", "\xC7\x85"},
      {"empty", "", "", "", "", ""},
      {"ill-formed byte becomes U+FFFD", "a\xFF" "b", "", "A\xEF\xBF\xBD" "B", "a\xEF\xBF\xBD" "b",
       "A\xEF\xBF\xBD" "B"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(to_upper(c.input, c.locale), c.upper);
    EXPECT_EQ(to_lower(c.input, c.locale), c.lower);
    EXPECT_EQ(to_title(c.input, c.locale), c.title);
  }
  EXPECT_EQ(upper_of(U'\u00DF'), "SS");
  EXPECT_EQ(upper_of(U'\u0131'), "I");
  EXPECT_EQ(lower_of(U'A'), "a");
  // Long text that grows when mapped still comes back whole.
  std::string sharp;
  for (int i = 0; i < 1000; ++i) sharp += "\xC3\x9F";
  EXPECT_EQ(to_upper(sharp), std::string(2000, 'S'));
}

TEST(Normalization, ComposesAndDecomposes) {
  struct Case {
    const char* name;
    std::string_view input, nfc, nfd;
  };
  const Case cases[] = {
      {"e acute", "e\xCC\x81", "\xC3\xA9", "e\xCC\x81"},
      {"precomposed stays", "\xC3\xA9", "\xC3\xA9", "e\xCC\x81"},
      {"marks reorder by class", "a\xCC\x81\xCC\xA3", "\xE1\xBA\xA1\xCC\x81",
       "a\xCC\xA3\xCC\x81"},
      {"Hangul syllable", "\xED\x95\x9C", "\xED\x95\x9C", "\xE1\x84\x92\xE1\x85\xA1\xE1\x86\xAB"},
      {"ascii", "plain", "plain", "plain"},
      {"ill-formed byte", "e\xFF\xCC\x81", "e\xEF\xBF\xBD\xCC\x81", "e\xEF\xBF\xBD\xCC\x81"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(to_nfc(c.input), c.nfc);
    EXPECT_EQ(to_nfd(c.input), c.nfd);
    EXPECT_TRUE(is_nfc(c.nfc));
  }
  EXPECT_FALSE(is_nfc("e\xCC\x81"));
  EXPECT_FALSE(is_nfc("\xFF"));
}

TEST(Trim, UnicodeWhiteSpace) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"  a b  ", "a b"},
      {"\t\n x\r\n", "x"},
      {"\xE3\x80\x80x\xC2\xA0", "x"},  // ideographic space, no-break space
      {"\xE2\x80\x8Bx", "\xE2\x80\x8Bx"},  // zero width space is kept
      {"   ", ""},
      {"", ""},
  };
  for (const auto& [in, out] : cases) {
    SCOPED_TRACE(testing::PrintToString(std::string(in)));
    EXPECT_EQ(trim_white_space(in), out);
  }
}

}  // namespace
}  // namespace inkwright::base
