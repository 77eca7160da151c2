#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "doc/sort_keys.h"

namespace inkwright::doc {
namespace {

using Tag = std::optional<std::string_view>;

/// The words in the order a stable sort by collation key gives.
std::vector<std::string> sorted(std::vector<std::string> words, Tag tag) {
  std::vector<std::pair<SortKey, std::string>> keyed;
  for (auto& w : words) keyed.emplace_back(collation_key(w, tag), w);
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::string> out;
  for (auto& k : keyed) out.push_back(k.second);
  return out;
}

TEST(SortKeys, Orders) {
  struct Case {
    const char* name;
    Tag tag;
    std::vector<std::string> input;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"accents after base letters, case keeps input order", std::nullopt,
       {"\u00E9a", "Eb", "ea", "eb", "EA", "b", "a"},
       {"a", "b", "ea", "EA", "\u00E9a", "Eb", "eb"}},
      {"empty sorts first, digits before letters", std::nullopt,
       {"b", "10", "", "2", "A"},
       {"", "10", "2", "A", "b"}},
      {"czech ch after h", "cs-CZ",
       {"chata", "hrad", "ihned", "cena", "cibule", "hz"},
       {"cena", "cibule", "hrad", "hz", "chata", "ihned"}},
      {"without a tag ch is c then h", std::nullopt,
       {"chata", "hrad", "cena", "cibule"},
       {"cena", "chata", "cibule", "hrad"}},
      {"swedish letters after z", "sv",
       {"\u00F6l", "zebra", "\u00E5l", "\u00E4l", "ol", "al"},
       {"al", "ol", "zebra", "\u00E5l", "\u00E4l", "\u00F6l"}},
      {"german umlauts sort with their base letters", "de",
       {"\u00F6l", "zebra", "ol", "om"},
       {"ol", "\u00F6l", "om", "zebra"}},
      {"danish \u00E5 after \u00F8", "da",
       {"\u00E5", "\u00F8", "\u00E6", "z"},
       {"z", "\u00E6", "\u00F8", "\u00E5"}},
      {"hungarian dzs after dz", "hu",
       {"dzsungel", "dzz", "dza", "d", "e"},
       {"d", "dza", "dzz", "dzsungel", "e"}},
      {"polish \u0105 after every a word", "pl",
       {"\u0105b", "az", "\u00E1b", "b"},
       {"\u00E1b", "az", "\u0105b", "b"}},
      {"three-letter language codes select no tailoring", "fil-PH",
       {"chata", "cibule", "hrad"},
       {"chata", "cibule", "hrad"}},
      {"mixed scripts by code point", std::nullopt,
       {"\u0431", "\u03B1", "z", "\u4E00", "\u0430"},
       {"z", "\u03B1", "\u0430", "\u0431", "\u4E00"}},
      {"russian \u0451 with \u0435", "ru",
       {"\u0451\u0436", "\u0435\u0437", "\u0435\u0436"},
       {"\u0435\u0436", "\u0451\u0436", "\u0435\u0437"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(sorted(c.input, c.tag), c.expected);
  }
}

TEST(SortKeys, KeyDetails) {
  const auto empty = collation_key("", std::nullopt);
  EXPECT_TRUE(empty.primary.empty());
  EXPECT_TRUE(empty.secondary.empty());
  EXPECT_EQ(empty.text, "");

  // A decomposed letter joins and gets the key of the composed one.
  EXPECT_EQ(collation_key("e\u0301", std::nullopt), collation_key("\u00E9", std::nullopt));
  EXPECT_EQ(collation_key("E\u0301", std::nullopt), collation_key("\u00E9", std::nullopt));

  // A mark that does not join adds its weight to the letter before it.
  const auto q = collation_key("q\u0301", std::nullopt);
  EXPECT_EQ(q.primary, (std::vector<std::uint32_t>{'q' * 16}));
  EXPECT_EQ(q.secondary, (std::vector<std::uint16_t>{33}));
  const auto lone = collation_key("\u0301a", std::nullopt);
  EXPECT_EQ(lone.primary, (std::vector<std::uint32_t>{'a' * 16}));
  EXPECT_EQ(lone.secondary, (std::vector<std::uint16_t>{0}));

  // A space is an ordinary character.
  EXPECT_EQ(collation_key(" a", std::nullopt).primary, (std::vector<std::uint32_t>{32 * 16, 'a' * 16}));

  // Ligatures expand, with their secondary on the first weight.
  const auto ae = collation_key("\u00E6", std::nullopt);
  EXPECT_EQ(ae.primary, (std::vector<std::uint32_t>{'a' * 16, 'e' * 16}));
  EXPECT_EQ(ae.secondary, (std::vector<std::uint16_t>{16, 0}));

  // Swedish ø shares ö's primary.
  EXPECT_EQ(collation_key("\u00F8", "sv").primary, collation_key("\u00F6", "sv").primary);
  EXPECT_LT(collation_key("\u00F6", "sv"), collation_key("\u00F8", "sv"));
}

TEST(SortKeys, SecondarySaturates) {
  std::string text = "q";
  for (int k = 0; k < 2000; ++k) text += "\u036F";  // 143 each
  const auto key = collation_key(text, std::nullopt);
  ASSERT_EQ(key.secondary.size(), 1u);
  EXPECT_EQ(key.secondary[0], 65535);
}

TEST(SortKeys, FoldText) {
  EXPECT_EQ(fold_text("\u00C9COLE"), "\u00E9cole");
  EXPECT_EQ(fold_text("A\u030A"), "\u00E5");
  EXPECT_EQ(fold_text("\u0415\u0308"), "\u0451");
  EXPECT_EQ(fold_text("a\u0301\u0301"), "\u00E1\u0301");  // only the base letter joins
  EXPECT_EQ(fold_text("\u0130"), "i\u0307");               // full case mapping
}

TEST(SortKeys, IndexHeadings) {
  struct Case {
    std::string_view text;
    Tag tag;
    std::optional<std::string> expected;
  };
  const Case cases[] = {
      {"", std::nullopt, std::nullopt},
      {"   ", std::nullopt, std::nullopt},
      {"\u00E9cole", std::nullopt, "E"},
      {"  apple", std::nullopt, "A"},
      {"\u00E6ther", std::nullopt, "Ae"},
      {"\u00DFtraße", std::nullopt, "Ss"},
      {"chata", "cs", "Ch"},
      {"chata", std::nullopt, "C"},
      {"dzsungel", "hu", "Dzs"},
      {"\u00C4pple", "sv", "\u00C4"},
      {"\u00C4pple", "de", "A"},
      {"\u0131s\u0131k", "tr", "I"},
      {"\uAE4C\uCE58", std::nullopt, "\u3131"},
      {"\uD7A3", std::nullopt, "\u314E"},
      {"\uB5A1", std::nullopt, "\u3137"},
      {"42", std::nullopt, "4"},
      {"#tag", std::nullopt, "#"},
      {"\u0451\u043B\u043A\u0430", "ru", "\u0401"},
      {"\u00F8l", std::nullopt, "O"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(index_heading(c.text, c.tag), c.expected);
  }
}

TEST(SortKeys, TailoringLookup) {
  EXPECT_FALSE(tailoring_for("cs-CZ").empty());
  EXPECT_FALSE(tailoring_for(" NB_no").empty());
  EXPECT_TRUE(tailoring_for("en").empty());
  EXPECT_TRUE(tailoring_for(std::nullopt).empty());
  EXPECT_TRUE(tailoring_for("ces").empty());
  // The longest match wins: dzs over dz.
  const auto el = next_collation_element("dzsa", tailoring_for("hu"));
  ASSERT_TRUE(el);
  EXPECT_EQ(el->covered, "dzs");
  EXPECT_EQ(el->consumed, 3u);
  EXPECT_EQ(el->primaries, (std::vector<std::uint32_t>{'d' * 16 + 2}));
  EXPECT_TRUE(el->tailored);
  EXPECT_FALSE(next_collation_element("", tailoring_for("hu")));
}

}  // namespace
}  // namespace inkwright::doc
