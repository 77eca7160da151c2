// A small multi-level collation for sorting index entries, citations and table
// rows in a language's order, and the heading letters of an index.
#include "doc/sort_keys.h"

#include <algorithm>
#include <array>
#include <unordered_map>

#include "base/unicode.h"
#include "doc/numbers_in_text.h"

namespace inkwright::doc {
namespace {

// Lower-case letters that sort as their base letters, with a secondary weight
// naming the kind of mark.
struct DefaultLetter {
  char32_t letter;
  std::u32string_view base;
  std::uint16_t secondary;
};

constexpr std::array<DefaultLetter, 94> kDefaultLetters = {{
    {U'á', U"a", 1},  {U'ć', U"c", 1},  {U'é', U"e", 1},  {U'í', U"i", 1},  {U'ĺ', U"l", 1},
    {U'ń', U"n", 1},  {U'ó', U"o", 1},  {U'ŕ', U"r", 1},  {U'ś', U"s", 1},  {U'ú', U"u", 1},
    {U'ý', U"y", 1},  {U'ź', U"z", 1},  {U'à', U"a", 2},  {U'è', U"e", 2},  {U'ì', U"i", 2},
    {U'ò', U"o", 2},  {U'ù', U"u", 2},  {U'â', U"a", 3},  {U'ĉ', U"c", 3},  {U'ê', U"e", 3},
    {U'ĝ', U"g", 3},  {U'ĥ', U"h", 3},  {U'î', U"i", 3},  {U'ĵ', U"j", 3},  {U'ô', U"o", 3},
    {U'ŝ', U"s", 3},  {U'û', U"u", 3},  {U'ŵ', U"w", 3},  {U'ŷ', U"y", 3},  {U'ä', U"a", 4},
    {U'ë', U"e", 4},  {U'ï', U"i", 4},  {U'ö', U"o", 4},  {U'ü', U"u", 4},  {U'ÿ', U"y", 4},
    {U'ã', U"a", 5},  {U'ĩ', U"i", 5},  {U'ñ', U"n", 5},  {U'õ', U"o", 5},  {U'ũ', U"u", 5},
    {U'å', U"a", 6},  {U'ů', U"u", 6},  {U'č', U"c", 7},  {U'ď', U"d", 7},  {U'ě', U"e", 7},
    {U'ľ', U"l", 7},  {U'ň', U"n", 7},  {U'ř', U"r", 7},  {U'š', U"s", 7},  {U'ť', U"t", 7},
    {U'ž', U"z", 7},  {U'ç', U"c", 8},  {U'ģ', U"g", 8},  {U'ķ', U"k", 8},  {U'ļ', U"l", 8},
    {U'ņ', U"n", 8},  {U'ŗ', U"r", 8},  {U'ş', U"s", 8},  {U'ţ', U"t", 8},  {U'ą', U"a", 9},
    {U'ę', U"e", 9},  {U'į', U"i", 9},  {U'ų', U"u", 9},  {U'ċ', U"c", 10}, {U'ė', U"e", 10},
    {U'ġ', U"g", 10}, {U'ŀ', U"l", 10}, {U'ż', U"z", 10}, {U'đ', U"d", 11}, {U'ħ', U"h", 11},
    {U'ł', U"l", 11}, {U'ø', U"o", 11}, {U'ŧ', U"t", 11}, {U'ă', U"a", 12}, {U'ĕ', U"e", 12},
    {U'ğ', U"g", 12}, {U'ĭ', U"i", 12}, {U'ŏ', U"o", 12}, {U'ŭ', U"u", 12}, {U'ā', U"a", 13},
    {U'ē', U"e", 13}, {U'ī', U"i", 13}, {U'ō', U"o", 13}, {U'ū', U"u", 13}, {U'ő', U"o", 14},
    {U'ű', U"u", 14}, {U'ș', U"s", 15}, {U'ț', U"t", 15}, {U'æ', U"ae", 16}, {U'ĳ', U"ij", 16},
    {U'œ', U"oe", 16}, {U'ß', U"ss", 16}, {U'ı', U"i", 17}, {U'ð', U"d", 18},
}};

const DefaultLetter* find_default_letter(char32_t c) {
  for (const auto& d : kDefaultLetters)
    if (d.letter == c) return &d;
  return nullptr;
}

// Base letters and the combining marks that join them into composed letters.
struct JoinRow {
  char32_t base;
  std::u32string_view marks;
};
constexpr std::array<JoinRow, 26> kJoinRows = {{
    {U'a', U"\u0300\u0301\u0302\u0303\u0304\u0306\u0307\u0308\u030A\u030C\u0328"},
    {U'b', U"\u0307"},
    {U'c', U"\u0301\u0302\u0307\u030C\u0327"},
    {U'd', U"\u0307\u030C\u0327"},
    {U'e', U"\u0300\u0301\u0302\u0303\u0304\u0306\u0307\u0308\u030C\u0327\u0328"},
    {U'f', U"\u0307"},
    {U'g', U"\u0301\u0302\u0304\u0306\u0307\u030C\u0327"},
    {U'h', U"\u0302\u0307\u0308\u030C\u0327"},
    {U'i', U"\u0300\u0301\u0302\u0303\u0304\u0306\u0308\u030C\u0328"},
    {U'j', U"\u0302\u030C"},
    {U'k', U"\u0301\u030C\u0327"},
    {U'l', U"\u0301\u030C\u0327"},
    {U'm', U"\u0301\u0307"},
    {U'n', U"\u0300\u0301\u0303\u0307\u030C\u0327"},
    {U'o', U"\u0300\u0301\u0302\u0303\u0304\u0306\u0307\u0308\u030B\u030C\u0328"},
    {U'p', U"\u0301\u0307"},
    {U'r', U"\u0301\u0307\u030C\u0327"},
    {U's', U"\u0301\u0302\u0307\u030C\u0326\u0327"},
    {U't', U"\u0307\u0308\u030C\u0326\u0327"},
    {U'u', U"\u0300\u0301\u0302\u0303\u0304\u0306\u0308\u030A\u030B\u030C\u0328"},
    {U'v', U"\u0303"},
    {U'w', U"\u0300\u0301\u0302\u0307\u0308\u030A"},
    {U'x', U"\u0307\u0308"},
    {U'y', U"\u0300\u0301\u0302\u0303\u0304\u0307\u0308\u030A"},
    {U'z', U"\u0301\u0302\u0307\u030C"},
    {U'\u0435', U"\u0308"},
}};

/// The composites of the joining pairs, keyed by (base << 21) | mark; built once
/// from the canonical compositions.
const std::unordered_map<std::uint64_t, char32_t>& join_table() {
  static const auto table = [] {
    std::unordered_map<std::uint64_t, char32_t> t;
    for (const auto& row : kJoinRows) {
      for (char32_t mark : row.marks) {
        std::u32string pair{row.base, mark};
        const std::u32string composed = base::decode_all(base::to_nfc(base::encode_all(pair)));
        if (composed.size() == 1) t[(static_cast<std::uint64_t>(row.base) << 21) | mark] = composed[0];
      }
    }
    return t;
  }();
  return table;
}

using TailoringList = std::span<const Tailoring>;

constexpr std::array<Tailoring, 9> kPolish = {{{"ą", U'a', 1, 0},
                                              {"ć", U'c', 1, 0},
                                              {"ę", U'e', 1, 0},
                                              {"ł", U'l', 1, 0},
                                              {"ń", U'n', 1, 0},
                                              {"ó", U'o', 1, 0},
                                              {"ś", U's', 1, 0},
                                              {"ź", U'z', 1, 0},
                                              {"ż", U'z', 2, 0}}};
constexpr std::array<Tailoring, 5> kCzech = {
    {{"č", U'c', 1, 0}, {"ch", U'h', 1, 0}, {"ř", U'r', 1, 0}, {"š", U's', 1, 0}, {"ž", U'z', 1, 0}}};
constexpr std::array<Tailoring, 6> kSlovak = {{{"ä", U'a', 1, 0},
                                              {"č", U'c', 1, 0},
                                              {"ch", U'h', 1, 0},
                                              {"ô", U'o', 1, 0},
                                              {"š", U's', 1, 0},
                                              {"ž", U'z', 1, 0}}};
constexpr std::array<Tailoring, 13> kHungarian = {{{"cs", U'c', 1, 0},
                                                  {"dz", U'd', 1, 0},
                                                  {"dzs", U'd', 2, 0},
                                                  {"gy", U'g', 1, 0},
                                                  {"ly", U'l', 1, 0},
                                                  {"ny", U'n', 1, 0},
                                                  {"ö", U'o', 1, 0},
                                                  {"ő", U'o', 1, 14},
                                                  {"sz", U's', 1, 0},
                                                  {"ty", U't', 1, 0},
                                                  {"ü", U'u', 1, 0},
                                                  {"ű", U'u', 1, 14},
                                                  {"zs", U'z', 1, 0}}};
constexpr std::array<Tailoring, 5> kSwedish = {{{"å", U'z', 1, 0},
                                               {"ä", U'z', 2, 0},
                                               {"æ", U'z', 2, 16},
                                               {"ö", U'z', 3, 0},
                                               {"ø", U'z', 3, 11}}};
constexpr std::array<Tailoring, 5> kDanish = {{{"æ", U'z', 1, 0},
                                              {"ä", U'z', 1, 4},
                                              {"ø", U'z', 2, 0},
                                              {"ö", U'z', 2, 4},
                                              {"å", U'z', 3, 0}}};
constexpr std::array<Tailoring, 1> kSpanish = {{{"ñ", U'n', 1, 0}}};
constexpr std::array<Tailoring, 1> kRussian = {{{"ё", U'\u0435', 0, 4}}};
constexpr std::array<Tailoring, 6> kTurkish = {{{"ç", U'c', 1, 0},
                                               {"ğ", U'g', 1, 0},
                                               {"ı", U'h', 1, 0},
                                               {"ö", U'o', 1, 0},
                                               {"ş", U's', 1, 0},
                                               {"ü", U'u', 1, 0}}};
constexpr std::array<Tailoring, 8> kCroatian = {{{"č", U'c', 1, 0},
                                                {"ć", U'c', 2, 0},
                                                {"dž", U'd', 1, 0},
                                                {"đ", U'd', 2, 0},
                                                {"lj", U'l', 1, 0},
                                                {"nj", U'n', 1, 0},
                                                {"š", U's', 1, 0},
                                                {"ž", U'z', 1, 0}}};
constexpr std::array<Tailoring, 7> kRomanian = {{{"ă", U'a', 1, 0},
                                                {"â", U'a', 2, 0},
                                                {"î", U'i', 1, 0},
                                                {"ș", U's', 1, 0},
                                                {"ş", U's', 1, 8},
                                                {"ț", U't', 1, 0},
                                                {"ţ", U't', 1, 8}}};
constexpr std::array<Tailoring, 7> kEstonian = {{{"š", U's', 1, 0},
                                                {"z", U's', 2, 0},
                                                {"ž", U's', 3, 0},
                                                {"õ", U'w', 1, 0},
                                                {"ä", U'w', 2, 0},
                                                {"ö", U'w', 3, 0},
                                                {"ü", U'w', 4, 0}}};
constexpr std::array<Tailoring, 3> kLithuanian = {{{"č", U'c', 1, 0}, {"š", U's', 1, 0}, {"ž", U'z', 1, 0}}};
constexpr std::array<Tailoring, 7> kLatvian = {{{"č", U'c', 1, 0},
                                               {"ģ", U'g', 1, 0},
                                               {"ķ", U'k', 1, 0},
                                               {"ļ", U'l', 1, 0},
                                               {"ņ", U'n', 1, 0},
                                               {"š", U's', 1, 0},
                                               {"ž", U'z', 1, 0}}};
constexpr std::array<Tailoring, 10> kIcelandic = {{{"á", U'a', 1, 0},
                                                  {"ð", U'd', 1, 0},
                                                  {"é", U'e', 1, 0},
                                                  {"í", U'i', 1, 0},
                                                  {"ó", U'o', 1, 0},
                                                  {"ú", U'u', 1, 0},
                                                  {"ý", U'y', 1, 0},
                                                  {"þ", U'z', 1, 0},
                                                  {"æ", U'z', 2, 0},
                                                  {"ö", U'z', 3, 0}}};

struct LanguageTailoring {
  std::string_view code;
  TailoringList list;
};
const std::array<LanguageTailoring, 24> kLanguageTailorings = {{
    {"pl", kPolish},    {"cs", kCzech},      {"sk", kSlovak},     {"hu", kHungarian},
    {"sv", kSwedish},   {"fi", kSwedish},    {"da", kDanish},     {"nb", kDanish},
    {"nn", kDanish},    {"no", kDanish},     {"es", kSpanish},    {"gl", kSpanish},
    {"ru", kRussian},   {"tr", kTurkish},    {"az", kTurkish},    {"hr", kCroatian},
    {"bs", kCroatian},  {"sr", kCroatian},   {"ro", kRomanian},   {"et", kEstonian},
    {"lt", kLithuanian}, {"sl", kLithuanian}, {"lv", kLatvian},   {"is", kIcelandic},
}};

// Compatibility jamo of the 19 initial consonants; tense consonants file under
// their plain forms.
constexpr std::array<char32_t, 19> kHangulInitials = {0x3131, 0x3131, 0x3134, 0x3137, 0x3137, 0x3139, 0x3141,
                                                      0x3142, 0x3142, 0x3145, 0x3145, 0x3147, 0x3148, 0x3148,
                                                      0x314A, 0x314B, 0x314C, 0x314D, 0x314E};

}  // namespace

std::string fold_text(std::string_view text) {
  const std::u32string lower = base::decode_all(base::to_lower(text));
  const auto& joins = join_table();
  std::u32string out;
  out.reserve(lower.size());
  for (char32_t c : lower) {
    if (!out.empty()) {
      auto it = joins.find((static_cast<std::uint64_t>(out.back()) << 21) | c);
      if (it != joins.end()) {
        out.back() = it->second;
        continue;
      }
    }
    out += c;
  }
  return base::encode_all(out);
}

std::span<const Tailoring> tailoring_for(std::optional<std::string_view> tag) {
  const std::string code = language_code(tag);
  if (code.size() != 2) return {};
  for (const auto& lt : kLanguageTailorings)
    if (lt.code == code) return lt.list;
  return {};
}

std::optional<CollationElement> next_collation_element(std::string_view folded, std::span<const Tailoring> tailoring) {
  if (folded.empty()) return std::nullopt;
  CollationElement el;
  const Tailoring* best = nullptr;
  for (const auto& entry : tailoring) {
    if (folded.substr(0, entry.text.size()) == entry.text && (!best || entry.text.size() >= best->text.size()))
      best = &entry;
  }
  if (best) {
    el.primaries = {static_cast<std::uint32_t>(best->base) * 16 + best->offset};
    el.secondary = best->secondary;
    el.tailored = true;
    el.covered = std::string(best->text);
    el.consumed = best->text.size();
    return el;
  }
  const auto ch = base::decode_utf8(folded, 0);
  const char32_t c = ch.code_point;
  if (const auto* letter = find_default_letter(c)) {
    for (char32_t b : letter->base) el.primaries.push_back(static_cast<std::uint32_t>(b) * 16);
    el.secondary = letter->secondary;
  } else if (c >= 0x300 && c <= 0x36F) {
    el.secondary = static_cast<std::uint16_t>(c - 0x2E0);
  } else {
    el.primaries = {static_cast<std::uint32_t>(c) * 16};
  }
  el.covered = std::string(folded.substr(0, ch.length));
  el.consumed = ch.length;
  return el;
}

SortKey collation_key(std::string_view text, std::optional<std::string_view> tag) {
  SortKey key;
  key.text = fold_text(text);
  const auto list = tailoring_for(tag);
  std::string_view rest = key.text;
  while (auto el = next_collation_element(rest, list)) {
    rest.remove_prefix(el->consumed);
    if (!el->primaries.empty()) {
      key.primary.push_back(el->primaries.front());
      key.secondary.push_back(el->secondary);
      for (std::size_t k = 1; k < el->primaries.size(); ++k) {
        key.primary.push_back(el->primaries[k]);
        key.secondary.push_back(0);
      }
    } else if (!key.secondary.empty()) {
      // A mark that did not join adds its weight to the letter before it.
      const std::uint32_t sum = std::uint32_t{key.secondary.back()} + el->secondary;
      key.secondary.back() = static_cast<std::uint16_t>(std::min<std::uint32_t>(sum, 65535));
    }
  }
  return key;
}

std::optional<std::string> index_heading(std::string_view text, std::optional<std::string_view> tag) {
  std::size_t start = 0;
  while (start < text.size()) {
    const auto ch = base::decode_utf8(text, start);
    if (!base::is_white_space(ch.code_point)) break;
    start += ch.length;
  }
  text.remove_prefix(start);
  const auto first = base::decode_utf8(text, 0);
  if (first.length > 0 && first.code_point >= 0xAC00 && first.code_point <= 0xD7A3)
    return base::encode_utf8(kHangulInitials.at((first.code_point - 0xAC00) / 588));

  const std::string folded = fold_text(text);
  const auto el = next_collation_element(folded, tailoring_for(tag));
  if (!el) return std::nullopt;
  std::string letters = el->covered;
  if (!el->tailored && el->secondary != 0) {
    const auto c = base::decode_utf8(el->covered, 0);
    if (c.length == el->covered.size()) {
      if (const auto* letter = find_default_letter(c.code_point)) letters = base::encode_all(letter->base);
    }
  }
  const auto head = base::decode_utf8(letters, 0);
  return base::upper_of(head.code_point) + letters.substr(head.length);
}

}  // namespace inkwright::doc
