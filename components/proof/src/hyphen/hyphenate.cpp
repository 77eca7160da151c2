// Break points of words: the split into words, case folding, routing by
// language and the options' filter.
#include <algorithm>

#include "base/unicode.h"
#include "hyphen/syllables.h"
#include "proof/hyphenation.h"
#include "proof/proof_text.h"

namespace inkwright::proof {
namespace {

bool is_apostrophe(char32_t c) { return c == 0x27 || c == 0x2BC || c == 0x2019; }
bool is_word_char(char32_t c) { return is_letter(c) || is_apostrophe(c); }
bool is_capital(char32_t c) { return c < 0x80 ? (c >= 'A' && c <= 'Z') : (c >= 0xC0 && is_upper_char(c)); }

char32_t lowered(char32_t c) {
  if (c >= 'A' && c <= 'Z') return c + 32;
  if (is_apostrophe(c)) return 0x27;
  if (c < 0xC0) return c;
  std::string lower = base::lower_of(c);
  auto first = base::decode_utf8(lower, 0);
  return first.length ? first.code_point : c;
}

std::vector<std::size_t> mask_positions(std::uint64_t mask, std::size_t from, std::size_t to) {
  std::vector<std::size_t> out;
  for (std::size_t i = from; i < to && i < 64; ++i)
    if (mask & (std::uint64_t{1} << i)) out.push_back(i);
  return out;
}

std::vector<std::size_t> odd_level_positions(const std::vector<std::uint8_t>& levels, std::size_t from, std::size_t to) {
  std::vector<std::size_t> out;
  for (std::size_t i = from; i < to && i < levels.size(); ++i)
    if (levels[i] % 2 == 1) out.push_back(i);
  return out;
}

std::vector<std::size_t> english_path(std::u32string_view w) {
  const std::size_t m = w.size();
  const HyphenDictionary& dict = english_hyphenation_dictionary();
  std::string key = base::encode_all(w);
  if (auto hit = dict.find(key)) return mask_positions(hit->second, 1, std::min<std::size_t>(m, 64));
  if (dict.size() > 0) {
    for (std::string_view suffix : {"'s", "s", "es", "ed", "d"}) {
      if (!key.ends_with(suffix)) continue;
      std::string_view stem = std::string_view(key).substr(0, key.size() - suffix.size());
      std::size_t stem_chars = base::decode_all(stem).size();
      if (stem_chars < 2) continue;
      if (auto hit = dict.find(stem)) return mask_positions(hit->second, 1, std::min<std::size_t>(stem_chars, 64));
    }
  }
  const TexPatterns& en = tex_patterns(TexPatternSet::UsEnglish);
  if (!en.empty()) {
    if (auto levels = tex_pattern_values(en, w)) return odd_level_positions(*levels, 1, m);
  }
  return hyphenate_by_syllables(w);
}

std::vector<std::size_t> with_pattern_set(TexPatternSet which, std::u32string_view w) {
  const TexPatterns& set = tex_patterns(which);
  if (auto listed = tex_exception_breaks(set, base::encode_all(w))) return *listed;
  if (!set.empty()) {
    if (auto levels = tex_pattern_values(set, w)) return odd_level_positions(*levels, 1, w.size());
  }
  // Polish closes with rules of its own, which are not part of this build.
  if (which == TexPatternSet::Polish) return {};
  return hyphenate_by_syllables(w);
}

std::vector<std::size_t> route(std::u32string_view w, ProofLang lang) {
  switch (lang) {
    case 3: return with_pattern_set(TexPatternSet::Polish, w);
    case 5: return with_pattern_set(TexPatternSet::Portuguese, w);
    case 6: return with_pattern_set(TexPatternSet::Italian, w);
    case 12: return with_pattern_set(TexPatternSet::German, w);
    // Bulgarian, Turkish and Russian have rule sets of their own that are not
    // part of this build; their words take the English path meanwhile.
    default: return english_path(w);
  }
}

}  // namespace

std::vector<std::size_t> find_hyphen_points(std::string_view text, ProofLang lang) {
  const std::u32string chars = base::decode_all(text);
  std::vector<std::size_t> out;
  std::size_t i = 0;
  while (i < chars.size()) {
    if (!is_word_char(chars[i])) {
      ++i;
      continue;
    }
    std::size_t run_end = i;
    while (run_end < chars.size() && is_word_char(chars[run_end])) ++run_end;
    std::size_t s = i, e = run_end;
    while (s < e && is_apostrophe(chars[s])) ++s;
    while (e > s && is_apostrophe(chars[e - 1])) --e;
    std::u32string w;
    for (std::size_t k = s; k < e; ++k) w.push_back(lowered(chars[k]));
    if (w.size() >= 2) {
      for (std::size_t q : route(w, lang)) {
        if (q > 0 && q < w.size() && w[q - 1] != 0x27 && w[q] != 0x27) out.push_back(s + q);
      }
    }
    i = run_end;
  }
  return out;
}

std::vector<std::size_t> hyphenate_word(std::string_view text, const HyphenOptions& options, ProofLang lang) {
  std::vector<std::size_t> points = find_hyphen_points(text, lang);
  if (points.empty()) return points;
  const std::u32string chars = base::decode_all(text);
  const std::size_t n = chars.size();
  std::vector<std::size_t> letters(n + 1, 0), capitals(n + 1, 0);
  std::vector<std::pair<std::size_t, std::size_t>> bounds(n, {0, 0});
  for (std::size_t k = 0; k < n; ++k) {
    letters[k + 1] = letters[k] + (is_letter(chars[k]) ? 1 : 0);
    capitals[k + 1] = capitals[k] + (is_capital(chars[k]) ? 1 : 0);
  }
  for (std::size_t i = 0; i < n;) {
    if (!is_word_char(chars[i])) {
      ++i;
      continue;
    }
    std::size_t run_end = i;
    while (run_end < n && is_word_char(chars[run_end])) ++run_end;
    std::size_t s = i, e = run_end;
    while (s < e && is_apostrophe(chars[s])) ++s;
    while (e > s && is_apostrophe(chars[e - 1])) --e;
    for (std::size_t k = i; k < run_end; ++k) bounds[k] = {s, e};
    i = run_end;
  }
  const std::size_t min_word = std::max<std::size_t>(options.min_word, 2);
  const std::size_t min_before = std::max<std::size_t>(options.min_before, 1);
  const std::size_t min_after = std::max<std::size_t>(options.min_after, 1);
  std::erase_if(points, [&](std::size_t p) {
    if (p >= n) return true;
    auto [s, e] = bounds[p];
    std::size_t word_letters = letters[e] - letters[s];
    if (word_letters < min_word) return true;
    if (capitals[e] - capitals[s] == word_letters) return true;
    if (!options.capitalized && is_capital(chars[s])) return true;
    if (letters[p] - letters[s] < min_before) return true;
    return letters[e] - letters[p] < min_after;
  });
  return points;
}

}  // namespace inkwright::proof
