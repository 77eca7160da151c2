// Generic syllable rules: the last resort when no dictionary entry and no
// pattern set decides a word.
#include <algorithm>

#include "base/unicode.h"
#include "hyphen/syllables.h"
#include "proof/proof_text.h"

namespace inkwright::proof {
namespace {

constexpr std::u32string_view kNonVowelLetters = U"łńśćźżçčďđğģķļľĺňñņřŕšşșťţțžßŋðþ";

bool is_onset_pair(char32_t a, char32_t b) {
  switch (b) {
    case 'h': return std::u32string_view(U"cgpstw").find(a) != std::u32string_view::npos;
    case 'l': return std::u32string_view(U"bcfgkps").find(a) != std::u32string_view::npos;
    case 'r': return std::u32string_view(U"bcdfgkpt").find(a) != std::u32string_view::npos;
    case 'c':
    case 'k':
    case 'p':
    case 't': return a == 's';
    default: return false;
  }
}

}  // namespace

bool is_syllable_vowel(char32_t c) {
  char32_t f = c;
  if (c >= 'A' && c <= 'Z') {
    f = c + 32;
  } else if (c >= 0xC0) {
    std::string lower = base::lower_of(c);
    auto first = base::decode_utf8(lower, 0);
    if (first.length) f = first.code_point;
  }
  if (f <= 0x7F) return std::u32string_view(U"aeiouy").find(f) != std::u32string_view::npos;
  if (f < 0xAA) return false;
  return is_letter(f) && kNonVowelLetters.find(f) == std::u32string_view::npos;
}

std::vector<std::size_t> hyphenate_by_syllables(std::u32string_view w) {
  const std::size_t n = w.size();
  if (n < 4 || !std::ranges::all_of(w, [](char32_t c) { return is_letter(c); })) return {};
  std::vector<bool> v(n);
  std::vector<std::size_t> bytes(n + 1, 0), next_vowel(n + 1, n);
  for (std::size_t k = 0; k < n; ++k) {
    v[k] = is_syllable_vowel(w[k]);
    bytes[k + 1] = bytes[k] + base::utf8_length(w[k]);
  }
  for (std::size_t k = n; k-- > 0;) next_vowel[k] = v[k] ? k : next_vowel[k + 1];
  const bool ends_ed_es = n >= 2 && w[n - 2] == 'e' && (w[n - 1] == 'd' || w[n - 1] == 's');
  std::vector<std::size_t> points;
  for (std::size_t i = 1; i < n; ++i) {
    bool candidate = false;
    if (v[i - 1]) {
      if (i + 1 >= n || v[i]) continue;
      if (v[i + 1]) candidate = true;
      else candidate = i + 2 < n && is_onset_pair(w[i], w[i + 1]) && v[i + 2];
    } else {
      if (v[i]) continue;
      if (i >= 2 && i + 1 < n && v[i - 2] && v[i + 1]) {
        candidate = !is_onset_pair(w[i - 1], w[i]) && w[i - 1] != w[i];
        if (!candidate) candidate = w[i] == w[i - 1];
      } else {
        candidate = i >= 2 && w[i] == w[i - 1] && v[i - 2];
      }
    }
    if (!candidate) continue;
    std::size_t end = n;
    if (n - i >= 2 && ends_ed_es) end = n - 2;
    else if (w[n - 1] == 'e') end = n - 1;
    if (next_vowel[i] < end && bytes[end] - bytes[i] >= 2) points.push_back(i);
  }
  return points;
}

}  // namespace inkwright::proof
