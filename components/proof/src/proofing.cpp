// Proofing dispatch: which language's checker, suggester and rule set runs
// on which words of a paragraph, and how their issues are merged.
#include "proof/proofing.h"

#include <algorithm>
#include <array>

#include "base/unicode.h"
#include "proof/english.h"
#include "proof/language_modules.h"
#include "proof/proof_text.h"
#include "proof/word_checks.h"

namespace inkwright::proof {
namespace {

constexpr ProofLang kOther = 13;

constexpr std::array<std::string_view, 26> kBritishRegions = {
    "GB", "UK", "IE", "AU", "NZ", "ZA", "IN", "SG", "HK", "MY", "MT", "CY", "GI",
    "IM", "JE", "GG", "JM", "TT", "BS", "BB", "BZ", "KE", "NG", "GH", "PK", "150"};

std::string ascii_lower(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  return out;
}

bool is_ascii_alpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

ProofLang english_variant(std::string_view tag) {
  tag = tag.substr(0, tag.find_first_of(".@"));
  std::size_t pos = tag.find_first_of("-_");
  while (pos != std::string_view::npos) {
    std::size_t next = tag.find_first_of("-_", pos + 1);
    std::string_view piece = tag.substr(pos + 1, next == std::string_view::npos ? std::string_view::npos : next - pos - 1);
    pos = next;
    if (piece.size() == 1) return 0;
    if (piece.size() == 2 && is_ascii_alpha(piece[0]) && is_ascii_alpha(piece[1])) {
      std::string up{static_cast<char>(piece[0] & ~0x20), static_cast<char>(piece[1] & ~0x20)};
      if (up == "CA") return 2;
      return std::ranges::find(kBritishRegions, up) != kBritishRegions.end() ? 1 : 0;
    }
    if (piece.size() == 3 && std::ranges::all_of(piece, [](char c) { return c >= '0' && c <= '9'; }))
      return piece == "150" ? 1 : 0;
  }
  return 0;
}

std::string_view spelling_message(ProofLang lang) {
  switch (lang) {
    case 3: return "Mo\xC5\xBCliwy b\xC5\x82\xC4\x85" "d pisowni";
    case 5: return "Poss\xC3\xADvel erro de ortografia";
    case 6: return "Possibile errore di ortografia";
    case 7: return "Mogu\xC4\x87" "a pravopisna pogre\xC5\xA1ka";
    case 8: return "Olas\xC4\xB1 yaz\xC4\xB1m hatas\xC4\xB1";
    case 9: return "\xD0\x92\xD0\xBE\xD0\xB7\xD0\xBC\xD0\xBE\xD0\xB6\xD0\xBD\xD0\xB0 "
                   "\xD0\xBE\xD1\x80\xD1\x84\xD0\xBE\xD0\xB3\xD1\x80\xD0\xB0\xD1\x84\xD0\xB8\xD1\x87\xD0\xB5\xD1\x81\xD0\xBA\xD0\xB0\xD1\x8F "
                   "\xD0\xBE\xD1\x88\xD0\xB8\xD0\xB1\xD0\xBA\xD0\xB0";
    case 10: return "Mo\xC5\xBEn\xC3\xA1 pravopisn\xC3\xA1 chyba";
    case 11: return "Kemungkinan salah eja";
    default: return "Possible spelling mistake";
  }
}

struct TokenContext {
  std::size_t start = 0;
  std::size_t end = 0;
  bool internet = false;
};

TokenContext token_around(std::string_view text, std::size_t word_start, std::size_t word_end) {
  TokenContext t;
  std::size_t b = word_start;
  while (b > 0) {
    auto c = base::decode_utf8_before(text, b);
    if (is_space_char(c.code_point)) break;
    b -= c.length ? c.length : 1;
  }
  std::size_t e = word_end;
  while (e < text.size()) {
    auto c = base::decode_utf8(text, e);
    if (is_space_char(c.code_point)) break;
    e += c.length;
  }
  t.start = b;
  t.end = e;
  std::string_view token = text.substr(b, e - b);
  t.internet = token.find("://") != std::string_view::npos || token.find('@') != std::string_view::npos ||
               token.starts_with("www.");
  return t;
}

struct LangMap {
  std::vector<LangSpan> spans;  // merged, ordered by start
  ProofLang fallback = 0;

  ProofLang at(std::uint64_t pos) const {
    auto it = std::upper_bound(spans.begin(), spans.end(), pos,
                               [](std::uint64_t p, const LangSpan& s) { return p < s.end; });
    if (it != spans.end() && it->start <= pos) return it->lang;
    return fallback;
  }
};

LangMap merge_spans(std::string_view text, const std::vector<LangSpan>& spans) {
  std::vector<LangSpan> kept;
  for (const auto& s : spans)
    if (s.start < s.end) kept.push_back(s);
  std::stable_sort(kept.begin(), kept.end(), [](const LangSpan& a, const LangSpan& b) { return a.start < b.start; });
  LangMap map;
  for (const auto& s : kept) {
    if (!map.spans.empty() && map.spans.back().lang == s.lang && map.spans.back().end == s.start) {
      map.spans.back().end = s.end;
    } else {
      map.spans.push_back(s);
    }
  }
  if (is_vietnamese_text(text)) {
    for (auto& s : map.spans)
      if (s.lang <= 2) s.lang = kOther;
    map.fallback = kOther;
  }
  return map;
}

// Rule sets by language; none of them is wired in yet, so grammar adds no
// issues, but the languages present are still worked out the final way.
std::vector<ProofIssue> rule_set(ProofLang, std::string_view, bool) { return {}; }

}  // namespace

ProofLang proof_lang_from_tag(std::optional<std::string_view> tag) {
  if (!tag) return 0;
  std::string_view t = *tag;
  while (!t.empty() && is_space_char(base::decode_utf8(t, 0).code_point)) t.remove_prefix(base::decode_utf8(t, 0).length);
  while (!t.empty()) {
    auto c = base::decode_utf8_before(t, t.size());
    if (!is_space_char(c.code_point)) break;
    t.remove_suffix(c.length);
  }
  if (t.empty()) return 0;
  std::string primary = ascii_lower(t.substr(0, t.find_first_of("-_")));
  struct Row {
    std::string_view code;
    ProofLang lang;
  };
  static constexpr Row kRows[] = {{"en", 255}, {"eng", 255}, {"bg", 4},  {"bul", 4},  {"cs", 10}, {"cze", 10},
                                  {"ces", 10}, {"hr", 7},    {"hrv", 7}, {"it", 6},   {"ita", 6}, {"id", 11},
                                  {"in", 11},  {"ind", 11},  {"pl", 3},  {"pol", 3},  {"pt", 5},  {"por", 5},
                                  {"ru", 9},   {"rus", 9},   {"tr", 8},  {"tur", 8},  {"de", 12}, {"deu", 12},
                                  {"ger", 12}};
  for (const auto& row : kRows) {
    if (row.code == primary) return row.lang == 255 ? english_variant(t) : row.lang;
  }
  return kOther;
}

std::vector<std::string> case_tag_subtags(const std::vector<std::string>& subtags, std::size_t first_single) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < subtags.size(); ++i) {
    std::string t = ascii_lower(subtags[i]);
    const bool letters = std::ranges::all_of(t, [](char c) { return is_ascii_alpha(c); });
    if (i > 0 && i < first_single && letters && t.size() == 4) {
      t[0] = static_cast<char>(t[0] - 32);
    } else if (i > 0 && i < first_single && letters && t.size() == 2) {
      for (char& c : t) c = static_cast<char>(c - 32);
    }
    out.push_back(std::move(t));
  }
  return out;
}

std::optional<std::string> normalize_language_tag(std::string_view text) {
  while (!text.empty() && is_space_char(base::decode_utf8(text, 0).code_point))
    text.remove_prefix(base::decode_utf8(text, 0).length);
  while (!text.empty()) {
    auto c = base::decode_utf8_before(text, text.size());
    if (!is_space_char(c.code_point)) break;
    text.remove_suffix(c.length ? c.length : 1);
  }
  if (text.empty() || text.size() > 35) return std::nullopt;
  for (char c : text)
    if (!is_ascii_alpha(c) && !(c >= '0' && c <= '9') && c != '-' && c != '_') return std::nullopt;
  std::vector<std::string> subtags;
  std::size_t pos = 0;
  for (;;) {
    std::size_t sep = text.find_first_of("-_", pos);
    subtags.emplace_back(text.substr(pos, sep == std::string_view::npos ? std::string_view::npos : sep - pos));
    if (sep == std::string_view::npos) break;
    pos = sep + 1;
  }
  std::size_t first_single = subtags.size();
  for (std::size_t i = 0; i < subtags.size(); ++i) {
    const std::string& t = subtags[i];
    if (t.empty() || t.size() > 8) return std::nullopt;
    if (t.size() == 1 && first_single == subtags.size()) first_single = i;
  }
  const std::string& first = subtags[0];
  const bool first_letters = std::ranges::all_of(first, [](char c) { return is_ascii_alpha(c); });
  const bool single_ix = first.size() == 1 && ((first[0] | 0x20) == 'i' || (first[0] | 0x20) == 'x');
  if (!((first.size() >= 2 && first_letters) || single_ix)) return std::nullopt;
  std::string joined;
  for (const auto& t : case_tag_subtags(subtags, first_single)) {
    if (!joined.empty()) joined += '-';
    joined += t;
  }
  return joined;
}

bool check_word(std::string_view word, ProofLang lang, const ProofOptions& options) {
  switch (lang) {
    case 0:
    case 1:
    case 2: return check_english(word, lang, options);
    case 3:
    case 5:
    case 6:
    case 7:
    case 8:
    case 9:
    case 10:
    case 11: break;
    default: return true;
  }
  if (word_is_exempt(word, options.ignore_uppercase, options.ignore_numbers)) return true;
  DictRef dict = hunspell_module(lang);
  switch (lang) {
    case 3: return pl_check_word(*dict, word, options.ignore_uppercase, options.ignore_numbers);
    case 6: return it_check_word(*dict, word, options.ignore_uppercase, options.ignore_numbers);
    case 10: return cs_check_word(*dict, word, options.ignore_uppercase, options.ignore_numbers);
    // Russian, Turkish and Indonesian get their own acceptance rules later;
    // until then they share the Croatian one.
    default: return hr_check_word(*dict, word, options.ignore_uppercase, options.ignore_numbers);
  }
}

std::vector<std::string> spell_suggest(std::string_view, std::size_t, ProofLang) {
  // The suggestion engines are not built yet.
  return {};
}

std::optional<ProofIssue> spelling_issue(std::string_view text, std::size_t start, std::size_t end, ProofLang lang,
                                         const ProofOptions& options, bool internet) {
  if (start > end || end > text.size() || !base::is_char_boundary(text, start) || !base::is_char_boundary(text, end))
    return std::nullopt;
  if (internet && options.ignore_internet) return std::nullopt;
  std::string_view word = text.substr(start, end - start);
  if (lang <= 2 && is_vietnamese_word(word)) return std::nullopt;
  if (check_word(word, lang, options)) return std::nullopt;
  ProofIssue issue;
  issue.message = std::string(spelling_message(lang));
  issue.start = start;
  issue.end = end;
  issue.grammar = false;
  issue.lang = lang;
  return issue;
}

std::vector<ProofIssue> grammar_check(std::string_view text, const std::vector<LangSpan>& spans,
                                      const ProofOptions& options, bool grammar, bool list_item) {
  std::vector<ProofIssue> issues;
  if (text.empty()) return issues;
  const LangMap map = merge_spans(text, spans);
  TokenContext token;
  for (auto [b, e] : word_spans(text)) {
    if (b < token.start || b >= token.end) token = token_around(text, b, e);
    if (auto issue = spelling_issue(text, b, e, map.at(b), options, token.internet)) issues.push_back(std::move(*issue));
  }
  if (grammar) {
    std::vector<ProofLang> langs;
    for (const auto& s : map.spans) langs.push_back(s.lang);
    std::uint64_t covered = 0;
    for (const auto& s : map.spans) {
      if (s.start > covered) break;
      covered = std::max(covered, s.end);
    }
    if (covered < text.size()) langs.push_back(map.fallback);
    std::ranges::sort(langs);
    langs.erase(std::unique(langs.begin(), langs.end()), langs.end());
    for (ProofLang lang : langs) {
      for (auto& issue : rule_set(lang, text, !list_item)) {
        if (map.at(issue.start) == lang) issues.push_back(std::move(issue));
      }
    }
  }
  std::stable_sort(issues.begin(), issues.end(), [](const ProofIssue& a, const ProofIssue& b) {
    return a.start != b.start ? a.start < b.start : a.end < b.end;
  });
  return issues;
}

std::optional<bool> dictionary_available(ProofLang lang) {
  if (dictionary_candidates(lang).empty()) return std::nullopt;
  return hunspell_module(lang)->stem_count() > 0;
}

}  // namespace inkwright::proof
