// The affix and word file reader: accepted shapes, refusals and their messages.
#include <gtest/gtest.h>

#include "proof/hunspell_dict.h"

namespace inkwright::proof {
namespace {

HunspellDict read_ok(std::string_view aff, std::string_view dic) {
  auto dict = parse_hunspell(aff, dic, {"note"});
  EXPECT_TRUE(dict.has_value()) << (dict ? "" : dict.error());
  return dict ? std::move(*dict) : HunspellDict{};
}

std::string read_error(std::string_view aff, std::string_view dic) {
  auto dict = parse_hunspell(aff, dic, {});
  return dict ? std::string("<read>") : dict.error();
}

std::string stem(const HunspellDict& d, std::size_t i) {
  return d.stem_text.substr(d.stem_ends[i], d.stem_ends[i + 1] - d.stem_ends[i]);
}

TEST(HunspellReader, CommentsOnlyGiveAnEmptyTwoSlotDictionary) {
  auto d = read_ok("# nothing\n\n#SFX A Y 1\n", "");
  EXPECT_EQ(d.stem_count(), 0u);
  EXPECT_EQ(d.stem_slots.size(), 2u);
  EXPECT_FALSE(lookup_word(d, "a", 0));
  EXPECT_EQ(d.notes, std::vector<std::string>{"note"});
}

TEST(HunspellReader, HeadersAndRules) {
  auto d = read_ok(
      "SFX A Y 2\n"
      "SFX A Y 2\n"           // a second header line for the flag is a rule
      "PFX B 0 re\n"          // a rule before its header: no cross product
      "PFX B Y 1\n"
      "PFX B 0 un\n"
      "SFX C y ies/D [^aeiou]y\n",
      "3\nfoo/ABCD\n");
  ASSERT_EQ(d.suffixes.size(), 2u);
  EXPECT_EQ(d.suffixes[0].strip, "Y");
  EXPECT_EQ(d.suffixes[0].append, "2");
  EXPECT_TRUE(d.suffixes[0].condition.empty());
  EXPECT_EQ(d.suffixes[0].condition_text, ".");
  EXPECT_TRUE(d.suffixes[0].cross_product);
  ASSERT_EQ(d.prefixes.size(), 2u);
  EXPECT_EQ(d.prefixes[0].strip, "");
  EXPECT_EQ(d.prefixes[0].append, "re");
  EXPECT_FALSE(d.prefixes[0].cross_product);
  EXPECT_TRUE(d.prefixes[1].cross_product);
  const AffixRule& c = d.suffixes[1];
  EXPECT_EQ(c.strip, "y");
  EXPECT_EQ(c.append, "ies");
  EXPECT_EQ(c.cont_flags, d.bit_of(U'D'));
  ASSERT_EQ(c.condition.size(), 2u);
  EXPECT_EQ(c.condition[0].kind, CondElem::Kind::Class);
  EXPECT_TRUE(c.condition[0].negated);
  EXPECT_EQ(c.condition[0].chars, U"aeiou");
  EXPECT_EQ(c.condition[1].kind, CondElem::Kind::Char);
  EXPECT_EQ(c.condition[1].ch, U'y');
  EXPECT_EQ(d.max_suffix_append_chars, 3u);
}

TEST(HunspellReader, ContinuationFlagsUnusedElsewhereAreIgnored) {
  auto d = read_ok("SFX C y ies/Z y\n", "fly/C\n");
  EXPECT_EQ(d.suffixes[0].cont_flags, FlagMask{0});
}

TEST(HunspellReader, Refusals) {
  struct Case {
    const char* aff;
    const char* dic;
    const char* message;
  };
  const Case cases[] = {
      {"SFX A Y 1\nSFX A 0 s ab]\n", "", "line 2: stray `]` in condition `ab]`"},
      {"SFX A Y 1\nSFX A 0 s [ab\n", "", "line 2: unclosed `[` in condition `[ab`"},
      {"FLAG long\n", "", "line 1: FLAG long is not supported (one-character flags only)"},
      {"SET UTF-8\n\nCOMPOUNDFLAG X\n", "", "line 3: COMPOUNDFLAG is not supported"},
      {"AF 2\n", "", "line 1: AF is not supported"},
      {"FORBIDDENWORD\n", "", "line 1: FORBIDDENWORD needs one flag character"},
      {"NOSUGGEST ab\n", "", "line 1: NOSUGGEST needs one flag character"},
      {"SFX AB Y 1\n", "", "line 1: flag `AB` is not one character"},
      {"PFX\n", "", "line 1: flag `` is not one character"},
      {"SFX A 0\n", "", "line 1: short affix rule"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.aff);
    EXPECT_EQ(read_error(c.aff, c.dic), c.message);
  }
}

TEST(HunspellReader, AcceptedFlagValuesAndSkippedKeywords) {
  for (const char* aff : {"FLAG UTF-8\n", "FLAG default\n", "FLAG\n", "LANG pl\nWORDCHARS -\nCOMPOUNDWORDMAX 2\n"}) {
    SCOPED_TRACE(aff);
    EXPECT_EQ(read_error(aff, "a\n"), "<read>");
  }
}

TEST(HunspellReader, TooManyFlags) {
  std::string dic;
  for (char32_t c = 0x100; c < 0x100 + 129; ++c) {
    dic += "w";
    dic += std::to_string(static_cast<unsigned>(c));
    dic += "/";
    // Each flag is one two-byte char.
    dic += static_cast<char>(0xC0 | (c >> 6));
    dic += static_cast<char>(0x80 | (c & 0x3F));
    dic += "\n";
  }
  EXPECT_EQ(read_error("", dic), "129 distinct flags; at most 128 are supported");
}

TEST(HunspellReader, SuggestionData) {
  std::string try_line = "TRY ";
  for (char32_t c = 0x400; c < 0x400 + 200; ++c) {
    try_line += static_cast<char>(0xC0 | (c >> 6));
    try_line += static_cast<char>(0x80 | (c & 0x3F));
  }
  auto d = read_ok("TRY xyz\n" + try_line + "\nKEY qwe|asd\nREP 12\nREP a_b c extra\nMAP 3\nMAP aáà\nMAP (ss)ß\n"
                   "MAP 7\n",
                   "");
  EXPECT_EQ(d.try_chars.size(), 128u);
  EXPECT_EQ(d.try_chars[0], U'\u0400');
  EXPECT_EQ(d.key, "qwe|asd");
  ASSERT_EQ(d.replacements.size(), 1u);
  EXPECT_EQ(d.replacements[0], (std::pair<std::string, std::string>{"a b", "c"}));
  ASSERT_EQ(d.map_groups.size(), 2u);
  EXPECT_EQ(d.map_groups[0], U"aáà");
  EXPECT_EQ(d.map_groups[1], U"7");
}

TEST(HunspellReader, WordFile) {
  auto d = read_ok("",
                   "\xEF\xBB\xBF"
                   "42\r\n"
                   "foo/AB\n"
                   "42\n"
                   "foo/C morph:data\n"
                   "a\\/b/A\n"
                   "back\\slash\n"
                   "tail\\\n"
                   "x\\y/B\n" +
                       std::string(121, 'z') + "\n" + std::string(120, 'y') + "\n");
  std::vector<std::string> stems;
  for (std::size_t i = 0; i < d.stem_count(); ++i) stems.push_back(stem(d, i));
  EXPECT_EQ(stems, (std::vector<std::string>{"42", "back\\slash", "foo", "tail\\", "x\\y", std::string(120, 'y')}));
  auto foo = find_stem(d, "foo", 0);
  ASSERT_TRUE(foo.found);
  EXPECT_EQ(foo.flags, d.bit_of(U'A') | d.bit_of(U'B') | d.bit_of(U'C'));
  EXPECT_EQ(find_stem(d, "x\\y", 0).flags, d.bit_of(U'B'));
}

TEST(HunspellReader, ByteOrderMarkBeforeFirstWord) {
  auto d = read_ok("\xEF\xBB\xBFTRY ab\n", "\xEF\xBB\xBFhello\n");
  EXPECT_TRUE(find_stem(d, "hello", 0).found);
  EXPECT_EQ(d.try_chars, U"ab");
}

TEST(HunspellReader, Conditions) {
  struct Case {
    const char* text;
    std::size_t elems;
    bool ok;
  };
  const Case cases[] = {{".", 0, true}, {"..", 2, true},  {"[]", 1, true},   {"[^]", 1, true},
                        {"[a^.]b", 2, true}, {"a]", 0, false}, {"[abc", 0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    auto cond = parse_condition(c.text);
    ASSERT_EQ(cond.has_value(), c.ok);
    if (c.ok) {
      EXPECT_EQ(cond->size(), c.elems);
    }
  }
  auto empty = parse_condition("[]");
  EXPECT_FALSE(cond_matches((*empty)[0], U'a'));
  auto all = parse_condition("[^]");
  EXPECT_TRUE(cond_matches((*all)[0], U'a'));
  auto members = parse_condition("[a^.]");
  EXPECT_TRUE(cond_matches((*members)[0], U'^'));
  EXPECT_TRUE(cond_matches((*members)[0], U'.'));
  EXPECT_FALSE(cond_matches((*members)[0], U'b'));
}

TEST(HunspellReader, StemHashIsStable) {
  // Fixed by the slot layout: any change would misplace stems of saved indexes.
  EXPECT_EQ(stem_hash(""), 0u);
  EXPECT_EQ(stem_hash("a"), 0x61ULL * 0x517CC1B727220A95ULL);
}

}  // namespace
}  // namespace inkwright::proof
