// TeX patterns, the English exception dictionary and the word break points.
#include <gtest/gtest.h>

#include <zlib.h>

#include <algorithm>

#include "base/unicode.h"
#include "hyphen/syllables.h"
#include "proof/hyphenation.h"

namespace inkwright::proof {
namespace {

std::vector<std::size_t> odd_points(const std::vector<std::uint8_t>& v) {
  std::vector<std::size_t> out;
  for (std::size_t k = 1; k + 1 < v.size(); ++k)
    if (v[k] % 2) out.push_back(k);
  return out;
}

TEST(TexPatterns, ParsesCommandsModesAndExceptions) {
  auto set = parse_tex_patterns(
      "% comment\r\n"
      "\\message{Some patterns for testing only}\r\n"
      "\\patterns{\r\n"
      "a1b .c2 a12b\r\n"
      "}\r\n"
      "\\hyphenation{ab--cd -ab\r\n"
      "Ta-ble}\r\n"
      "x1y % after the list, plain patterns again\r\n"
      "1-\r\n");
  EXPECT_EQ(set.pattern_count(), 3u);  // a1b replaced by a12b
  EXPECT_EQ(tex_exception_breaks(set, "abcd"), (std::vector<std::size_t>{2}));
  EXPECT_EQ(tex_exception_breaks(set, "ab"), std::vector<std::size_t>{});
  EXPECT_EQ(tex_exception_breaks(set, "table"), (std::vector<std::size_t>{2}));
  EXPECT_EQ(tex_exception_breaks(set, "1"), std::vector<std::size_t>{});
  EXPECT_FALSE(tex_exception_breaks(set, "testing"));
  auto v = tex_pattern_values(set, U"ab");
  ASSERT_TRUE(v);
  EXPECT_EQ(*v, (std::vector<std::uint8_t>{0, 2, 0}));
  auto xy = tex_pattern_values(set, U"xy");
  ASSERT_TRUE(xy);
  EXPECT_EQ(odd_points(*xy), std::vector<std::size_t>{1});
  EXPECT_FALSE(tex_pattern_values(set, U"aß"));
  auto one = tex_pattern_values(set, U"a");
  ASSERT_TRUE(one);
  EXPECT_EQ(one->size(), 2u);
}

TEST(TexPatterns, DropsOversizedPatternsAndExtraSymbols) {
  std::string text = std::string(21, 'q') + "\n";
  for (char32_t c = 0x100; c < 0x100 + 62; ++c) text += base::encode_utf8(c) + "1\n";
  auto set = parse_tex_patterns(text);
  // 21 symbols is too long; of the 62 one-letter patterns the last needs code 63.
  EXPECT_EQ(set.pattern_count(), 60u);
  EXPECT_EQ(set.longest_pattern(), 1u);
}

std::string raw_deflate(std::string_view data) {
  z_stream zs{};
  deflateInit2(&zs, 9, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
  std::string out(compressBound(static_cast<uLong>(data.size())) + 64, '\0');
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  zs.avail_in = static_cast<uInt>(data.size());
  zs.next_out = reinterpret_cast<Bytef*>(out.data());
  zs.avail_out = static_cast<uInt>(out.size());
  deflate(&zs, Z_FINISH);
  out.resize(zs.total_out);
  deflateEnd(&zs);
  return out;
}

TEST(HyphenDictionary, FrontCodedEntries) {
  std::string body = "IWHYPH1\n";
  body += std::string("\x00", 1) + "hy-phen-at-ing\n";
  body += std::string("\x09", 1) + "-tion\n";
  body += std::string("\x00", 1) + "ta-ble-land\n";
  body += std::string("\x06", 1) + "s\n";
  body += std::string("\x00", 1) + "walk\n";
  auto dict = load_hyphenation_dictionary(raw_deflate(body));
  ASSERT_TRUE(dict) << dict.error();
  ASSERT_EQ(dict->size(), 5u);
  auto hit = dict->find("hyphenation");
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->second, 0xC4u);
  EXPECT_EQ(dict->find("tables")->second, 0x4u);
  EXPECT_EQ(dict->find("walk")->second, 0u);
  EXPECT_FALSE(dict->find("walked"));
  EXPECT_FALSE(HyphenDictionary{}.find("walk"));
}

TEST(HyphenDictionary, Refusals) {
  struct Case {
    std::string inflated;
    const char* message;
  };
  const Case cases[] = {
      {"IWHYPH2\n", "hyphenation dictionary: bad header"},
      {"IWHY", "hyphenation dictionary: bad header"},
      {std::string("IWHYPH1\n\x00", 9), "hyphenation dictionary: truncated"},
      {std::string("IWHYPH1\n\x00" "abc", 12), "hyphenation dictionary: truncated"},
      {std::string("IWHYPH1\n\x05" "abc\n", 13), "hyphenation dictionary: bad prefix"},
      {std::string("IWHYPH1\n\x00" "\xff\n", 11), "hyphenation dictionary: bad utf-8"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    auto dict = load_hyphenation_dictionary(raw_deflate(c.inflated));
    ASSERT_FALSE(dict);
    EXPECT_EQ(dict.error(), c.message);
  }
  auto broken = load_hyphenation_dictionary("not deflate at all");
  ASSERT_FALSE(broken);
  EXPECT_TRUE(broken.error().starts_with("hyphenation dictionary: inflate failed: "));
  // A line feed as the prefix byte is not the end of the line.
  auto ten = load_hyphenation_dictionary(raw_deflate(std::string("IWHYPH1\n\x00" "abcdefghij\n\x0a" "k\n", 23)));
  ASSERT_TRUE(ten) << ten.error();
  EXPECT_TRUE(ten->find("abcdefghijk"));
}

TEST(HyphenDictionary, EntryMasks) {
  EXPECT_EQ(parse_dictionary_entry("-ab--c-"), (std::pair<std::string, std::uint64_t>{"abc", 0xC}));
  std::string long_entry = std::string(70, 'a');
  long_entry.insert(64, "-");
  EXPECT_EQ(parse_dictionary_entry(long_entry).second, 0u);
}

const HyphenOptions kLayout{5, 2, 2, true};

TEST(Hyphenate, FilterAndWordSplit) {
  if (tex_patterns(TexPatternSet::UsEnglish).empty()) GTEST_SKIP() << "built without English patterns";
  auto plain = hyphenate_word("hyphenation", kLayout, 0);
  ASSERT_FALSE(plain.empty());
  EXPECT_EQ(hyphenate_word("Hyphenation", kLayout, 0), plain);
  EXPECT_TRUE(hyphenate_word("Hyphenation", {5, 2, 2, false}, 0).empty());
  EXPECT_TRUE(hyphenate_word("HYPHENATION", kLayout, 0).empty());
  std::vector<std::size_t> shifted;
  for (std::size_t p : plain) shifted.push_back(p + 1);
  EXPECT_EQ(hyphenate_word("'hyphenation'", kLayout, 0), shifted);
  EXPECT_EQ(hyphenate_word("Rome\xE2\x80\x99s", kLayout, 0), hyphenate_word("Rome's", kLayout, 0));
  std::vector<std::size_t> two = plain;
  for (std::size_t p : plain) two.push_back(p + 12);
  EXPECT_EQ(hyphenate_word("hyphenation hyphenation", kLayout, 0), two);
  EXPECT_TRUE(hyphenate_word("", kLayout, 0).empty());
  EXPECT_TRUE(hyphenate_word("1234 ... ", kLayout, 0).empty());
  EXPECT_TRUE(hyphenate_word("well", kLayout, 0).empty());
  for (std::size_t p : hyphenate_word("well-known", kLayout, 0)) EXPECT_GT(p, 5u);
}

// Standard words with their TeX US English hyphenation (two letters before a
// break and three after it, as TeX's own defaults).
TEST(Hyphenate, EnglishAgreesWithTexPatterns) {
  if (tex_patterns(TexPatternSet::UsEnglish).empty()) GTEST_SKIP() << "built without English patterns";
  struct Case {
    const char* word;
    std::vector<std::size_t> points;
  };
  const std::vector<Case> cases = {
      {"hyphenation", {2, 6}},         // hy-phen-ation
      {"algorithm", {2, 4}},           // al-go-rithm
      {"concatenation", {3, 7, 9}},    // con-cate-na-tion
      {"programming", {3, 7}},         // pro-gram-ming
      {"dictionary", {3, 6}},          // dic-tio-nary
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.word);
    EXPECT_EQ(hyphenate_word(c.word, {5, 2, 3, true}, 0), c.points);
  }
}

// The built-in dictionary was hyphenated at build time by a separate
// implementation; where it allows fewer breaks than the patterns (it keeps
// three letters after a break), the dictionary's answer is the one given.
TEST(Hyphenate, DictionaryAgreesWithPatternsAndWins) {
  const HyphenDictionary& dict = english_hyphenation_dictionary();
  const TexPatterns& en = tex_patterns(TexPatternSet::UsEnglish);
  if (dict.size() == 0 || en.empty()) GTEST_SKIP() << "built without the English word list or patterns";
  std::size_t compared = 0, mismatched = 0;
  bool saw_win = false;
  for (std::size_t i = 0; i < dict.size(); i += 7) {
    std::string_view word = std::string_view(dict.text).substr(dict.offsets[i], dict.offsets[i + 1] - dict.offsets[i]);
    std::u32string chars = base::decode_all(word);
    if (chars.size() < 5 || word.find('\'') != std::string_view::npos) continue;
    auto values = tex_pattern_values(en, chars);
    if (!values) continue;
    std::vector<std::size_t> from_patterns;
    for (std::size_t p : odd_points(*values))
      if (p >= 2 && p + 2 < chars.size()) from_patterns.push_back(p);
    std::vector<std::size_t> from_dict;
    for (std::size_t k = 1; k < chars.size() && k < 64; ++k)
      if (dict.masks[i] & (std::uint64_t{1} << k)) from_dict.push_back(k);
    ++compared;
    mismatched += from_patterns != from_dict;
    auto raw = odd_points(*values);
    if (!saw_win && std::ranges::find(raw, chars.size() - 2) != raw.end()) {
      saw_win = true;
      auto given = hyphenate_word(word, kLayout, 0);
      EXPECT_EQ(given, from_dict) << word;
    }
  }
  EXPECT_GT(compared, 1000u);
  EXPECT_EQ(mismatched, 0u);
  EXPECT_TRUE(saw_win);
}

TEST(Hyphenate, OtherLanguagesUseTheirPatterns) {
  if (tex_patterns(TexPatternSet::German).empty()) GTEST_SKIP() << "built without German patterns";
  EXPECT_EQ(hyphenate_word("Silbentrennung", kLayout, 12), (std::vector<std::size_t>{3, 6, 10}));
  // Croatian, Czech and Indonesian words take the English path.
  EXPECT_EQ(hyphenate_word("hyphenation", kLayout, 7), hyphenate_word("hyphenation", kLayout, 0));
}

}  // namespace
}  // namespace inkwright::proof

namespace inkwright::proof {
namespace {

TEST(Syllables, GenericRules) {
  struct Case {
    std::u32string_view word;
    std::vector<std::size_t> points;
  };
  const Case cases[] = {{U"water", {2}}, {U"letter", {3}}, {U"problem", {3}}, {U"make", {}}, {U"apple", {}},
                        {U"walked", {}}, {U"cat", {}},     {U"ab1cd", {}},    {U"it's", {}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(base::encode_all(c.word));
    EXPECT_EQ(hyphenate_by_syllables(c.word), c.points);
  }
  EXPECT_TRUE(is_syllable_vowel(U'é'));
  EXPECT_TRUE(is_syllable_vowel(U'Ą'));
  EXPECT_FALSE(is_syllable_vowel(U'ł'));
  EXPECT_TRUE(is_syllable_vowel(U'ж'));  // letters of other scripts count as vowels
}

}  // namespace
}  // namespace inkwright::proof
