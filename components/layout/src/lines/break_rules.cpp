// Line-break opportunities: Unicode line breaking through ICU, then our own
// East Asian, Korean, slash and hyphen rules.
#include "layout/break_rules.h"

#include <algorithm>
#include <memory>
#include <optional>

#include <unicode/ubrk.h>
#include <unicode/uchar.h>
#include <unicode/utext.h>

#include "lines/icu_iter.h"
#include "lines/utf8.h"

namespace inkwright::layout {

using detail::is_boundary;
using detail::next_char;
using detail::prev_char;

namespace {

constexpr std::u32string_view kNoLineStart =
    U"、。，．・：；？！゛゜ヽヾゝゞ々〻〉》」』】〕〗〙〛〞〟）］｝｠｡｣､･ﾞﾟ％￠";
constexpr std::u32string_view kNoLineEnd = U"〈《「『【〔〖〘〚〝（［｛｟｢＄￡￥";

bool in(std::u32string_view set, char32_t c) { return set.find(c) != std::u32string_view::npos; }

bool is_alnum(char32_t c) {
  if (c < 0x80) return (c >= '0' && c <= '9') || ((c | 0x20) >= 'a' && (c | 0x20) <= 'z');
  if (u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_ALPHABETIC)) return true;
  const auto cat = u_charType(static_cast<UChar32>(c));
  return cat == U_DECIMAL_DIGIT_NUMBER || cat == U_LETTER_NUMBER || cat == U_OTHER_NUMBER;
}

bool is_hangul_letter(char32_t c) { return is_hangul_char(c); }

bool korean_word_char(char32_t c) { return is_hangul_letter(c) || (is_alnum(c) && !is_cjk_char(c)); }

void sort_unique(std::vector<BreakPos>& v) {
  std::sort(v.begin(), v.end());
  v.erase(std::unique(v.begin(), v.end()), v.end());
}

}  // namespace

bool is_cjk_char(char32_t c) {
  return (c >= 0x2E80 && c <= 0x2FFF) || (c >= 0x3001 && c <= 0x303F) || (c >= 0x3040 && c <= 0x3098) ||
         (c >= 0x309B && c <= 0x30FF) || (c >= 0x3100 && c <= 0x312F) || (c >= 0x3190 && c <= 0x31FF) ||
         (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF01 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

bool is_hangul_char(char32_t c) {
  return (c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F) || (c >= 0xA960 && c <= 0xA97F) ||
         (c >= 0xAC00 && c <= 0xD7FF) || (c >= 0xFFA0 && c <= 0xFFDC);
}

bool is_letter_or_digit(char32_t c) { return is_alnum(c); }
bool is_word_char(char32_t c) { return is_alnum(c) && !is_cjk_char(c); }
bool is_east_asian_letter(char32_t c) { return is_cjk_char(c) && is_alnum(c) && !is_hangul_char(c); }
bool is_western_letter(char32_t c) {
  if (c < 0x80) return (c | 0x20) >= 'a' && (c | 0x20) <= 'z';
  return u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_ALPHABETIC) && !is_cjk_char(c) && !is_hangul_char(c);
}
bool is_unicode_white_space(char32_t c) { return u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_WHITE_SPACE); }

bool is_word_cluster(std::string_view cluster) {
  if (cluster.empty()) return false;
  std::size_t i = 0;
  return is_word_char(next_char(cluster, i));
}

bool kinsoku_break_allowed(std::string_view text, BreakPos pos) {
  if (pos > text.size() || !is_boundary(text, pos)) return true;
  if (pos < text.size()) {
    std::size_t i = pos;
    if (in(kNoLineStart, next_char(text, i))) return false;
  }
  if (pos == 0) return true;
  std::size_t s = 0;
  return !in(kNoLineEnd, prev_char(text, pos, s));
}

bool korean_word_break_allowed(std::string_view text, BreakPos pos) {
  if (pos == 0 || pos >= text.size() || !is_boundary(text, pos)) return true;
  std::size_t s = 0;
  const char32_t a = prev_char(text, pos, s);
  std::size_t i = pos;
  const char32_t b = next_char(text, i);
  return !(korean_word_char(a) && korean_word_char(b) && (is_hangul_letter(a) || is_hangul_letter(b)));
}

void line_break_opportunities(std::string_view text, std::vector<BreakPos>& breaks, bool kinsoku, bool word_wrap) {
  if (kinsoku) {
    std::erase_if(breaks, [&](BreakPos p) { return !kinsoku_break_allowed(text, p); });
  } else {
    std::size_t i = 0;
    char32_t prev = 0;
    bool first = true;
    while (i < text.size()) {
      const std::size_t at = i;
      const char32_t c = next_char(text, i);
      if (!first && is_cjk_char(c) && is_cjk_char(prev)) breaks.push_back(at);
      prev = c;
      first = false;
    }
  }
  if (word_wrap) {
    std::erase_if(breaks, [&](BreakPos p) { return !korean_word_break_allowed(text, p); });
  } else {
    const auto starts = detail::grapheme_starts(text);
    for (std::size_t k = 1; k < starts.size(); ++k) {
      const std::size_t end = k + 1 < starts.size() ? starts[k + 1] : text.size();
      if (is_word_cluster(text.substr(starts[k], end - starts[k])) &&
          is_word_cluster(text.substr(starts[k - 1], starts[k] - starts[k - 1])))
        breaks.push_back(starts[k]);
    }
  }
  if (breaks.size() >= 2) sort_unique(breaks);
}

std::vector<BreakPos> slash_break_positions(std::string_view text) {
  std::vector<BreakPos> out;
  for (std::size_t i = text.find('/'); i != std::string_view::npos; i = text.find('/', i + 1)) {
    if (i == 0 || i + 1 >= text.size()) continue;
    std::size_t s = 0;
    const char32_t before = prev_char(text, i, s);
    if (before == 0xA0 || before == 0x2007 || before == 0x202F || !is_unicode_white_space(before)) continue;
    std::size_t j = i + 1;
    if (is_alnum(next_char(text, j))) out.push_back(i);
  }
  return out;
}

std::vector<BreakPos> hyphen_digit_break_positions(std::string_view text) {
  std::vector<BreakPos> out;
  for (std::size_t i = text.find('-'); i != std::string_view::npos; i = text.find('-', i + 1)) {
    if (i + 1 < text.size() && text[i + 1] >= '0' && text[i + 1] <= '9') out.push_back(i + 1);
  }
  return out;
}

std::vector<BreakPos> soft_hyphen_positions(std::string_view text, BreakPos base) {
  std::vector<BreakPos> out;
  for (std::size_t i = text.find("\xC2\xAD"); i != std::string_view::npos; i = text.find("\xC2\xAD", i + 2))
    out.push_back(base + i + 2);
  return out;
}

std::vector<BreakPos> char_start_offsets(std::string_view word, BreakPos base) {
  std::vector<BreakPos> out;
  std::size_t i = 0;
  while (i < word.size()) {
    out.push_back(base + i);
    next_char(word, i);
  }
  return out;
}

namespace {
std::optional<std::uint64_t> map_offset(std::uint64_t p, const OffsetMap& map) {
  auto it = std::lower_bound(map.begin(), map.end(), p, [](const auto& e, std::uint64_t v) { return e.first < v; });
  if (it == map.end() || it->first != p) return std::nullopt;
  return it->second;
}
}  // namespace

void remap_break_positions(std::vector<BreakPos>& positions, const ByteRanges& left_out, const OffsetMap& map) {
  if (left_out.empty()) return;
  std::size_t w = 0;
  for (const BreakPos p : positions) {
    if (auto m = map_offset(p, map)) positions[w++] = *m;
  }
  positions.resize(w);
}

void collect_break_position_set(std::vector<BreakPos> positions, const ByteRanges& left_out, const OffsetMap& map,
                                std::unordered_set<BreakPos>& set) {
  remap_break_positions(positions, left_out, map);
  set.insert(positions.begin(), positions.end());
}

std::vector<BreakPos> text_break_opportunities(std::string_view text, bool kinsoku, bool word_wrap) {
  std::vector<BreakPos> out;
  if (text.empty()) return out;
  detail::for_each_line_break(text, [&](std::size_t p, bool hard) {
    if (hard && p == text.size()) return;
    if (p > 0 && p < text.size() && text[p - 1] == '/') {
      std::size_t j = p;
      if (is_alnum(next_char(text, j))) return;
    }
    out.push_back(p);
  });
  const auto slashes = slash_break_positions(text);
  out.insert(out.end(), slashes.begin(), slashes.end());
  const auto hyphens = hyphen_digit_break_positions(text);
  out.insert(out.end(), hyphens.begin(), hyphens.end());
  sort_unique(out);
  bool myanmar = false;
  for (std::size_t i = 0; i < text.size() && !myanmar;) {
    const char32_t c = next_char(text, i);
    myanmar = (c >= 0x1000 && c <= 0x109F) || (c >= 0xA9E0 && c <= 0xA9FF) || (c >= 0xAA60 && c <= 0xAA7F);
  }
  if (myanmar) {
    // Syllable starts: a consonant (U+1000-U+1021) not preceded by the virama or asat stacking sign.
    std::size_t i = 0;
    char32_t prev = 0;
    while (i < text.size()) {
      const std::size_t at = i;
      const char32_t c = next_char(text, i);
      if (at > 0 && c >= 0x1000 && c <= 0x1021 && prev != 0x1039 && i < text.size()) {
        std::size_t j = i;
        const char32_t nx = next_char(text, j);
        if (nx != 0x103A && nx != 0x1039) out.push_back(at);
      }
      prev = c;
    }
    sort_unique(out);
  }
  line_break_opportunities(text, out, kinsoku, word_wrap);
  return out;
}

}  // namespace inkwright::layout
