// Word acceptance of the Hunspell languages around the plain lookup.
#include "proof/word_checks.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <array>

#include "base/unicode.h"
#include "proof/proof_text.h"
#include "proof/user_words.h"

namespace inkwright::proof {
namespace {

constexpr std::array<std::string_view, 45> kItElisionPrefixes = {
    "l",     "un",    "una",   "uno",  "all",    "dall",    "dell",    "nell",  "sull", "coll", "pell", "c",
    "m",     "t",     "s",     "v",    "d",      "j",       "n",       "ch",    "gl",   "quest", "quell", "bell",
    "buon",  "sant",  "grand", "poc",  "nessun", "ciascun", "qualcun", "alcun", "dov",  "cos",  "com",  "quand",
    "anch",  "senz",  "tutt",  "nient", "mezz",  "sott",    "tant",    "quant", "dev"};
constexpr std::array<std::string_view, 4> kItApocopeWords = {"po", "mo", "be", "p\xC3\xB2"};
constexpr std::array<std::string_view, 17> kPlNameEndings = {
    "a",   "e",   "i",   "m",   "u",   "y",        "em",       "om", "\xC4\x85", "\xC4\x99",
    "ach", "ami", "ego", "emu", "owi", "\xC3\xB3w", "owie"};

bool is_latin_letter(char32_t c) {
  if (c < 0x80) return is_letter(c);
  bool in_range = (c >= 0xAA && c <= 0x24F) || (c >= 0x1E00 && c <= 0x1EFF);
  return in_range && base::is_alphabetic(c);
}
bool is_lower_letter(char32_t c) { return c < 0x80 ? (c >= 'a' && c <= 'z') : (c >= 0xAA && is_lower_char(c)); }
bool is_upper_letter(char32_t c) { return c < 0x80 ? (c >= 'A' && c <= 'Z') : (c >= 0xC0 && is_upper_char(c)); }

std::string_view strip_apostrophes(std::string_view w) {
  for (;;) {
    if (w.starts_with('\'')) w.remove_prefix(1);
    else if (w.starts_with("\xE2\x80\x99")) w.remove_prefix(3);
    else if (w.ends_with('\'')) w.remove_suffix(1);
    else if (w.ends_with("\xE2\x80\x99")) w.remove_suffix(3);
    else return w;
  }
}

std::size_t chars_in(std::string_view w) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < w.size(); ++n) i += std::max<std::size_t>(1, base::decode_utf8(w, i).length);
  return n;
}

// The steps every language shares; an answer when they decide, else the
// trimmed word to look up.
struct Common {
  bool decided;
  bool accept;
  std::string_view word;
};

Common common_steps(const HunspellDict& dict, std::string_view word, bool ignore_uppercase, bool ignore_numbers) {
  if (dict.stem_count() == 0) return {true, true, {}};
  std::string_view w = strip_apostrophes(trim_to_word_curly(word));
  std::size_t chars = 0;
  bool digit = false, letter = false, lower = false, latin = false;
  for (std::size_t i = 0; i < w.size();) {
    auto c = base::decode_utf8(w, i);
    ++chars;
    digit |= c.code_point >= '0' && c.code_point <= '9';
    letter |= is_letter(c.code_point);
    lower |= is_lower_letter(c.code_point);
    latin |= is_latin_letter(c.code_point);
    i += c.length;
  }
  if (chars <= 1) return {true, true, {}};
  if (ignore_numbers && digit) return {true, true, {}};
  if (!letter) return {true, true, {}};
  if (ignore_uppercase && !lower && chars <= 6) return {true, true, {}};
  if (!latin) return {true, true, {}};
  return {false, false, w};
}

template <typename Accepts>
bool hyphen_rule(std::string_view w, Accepts accepts) {
  std::size_t pos = 0;
  for (;;) {
    std::size_t dash = w.find('-', pos);
    std::string_view piece = w.substr(pos, dash == std::string_view::npos ? std::string_view::npos : dash - pos);
    if (chars_in(piece) >= 2 && !accepts(piece)) return false;
    if (dash == std::string_view::npos) return true;
    pos = dash + 1;
  }
}

bool cs_like(const HunspellDict& dict, std::string_view word, bool ignore_uppercase, bool ignore_numbers) {
  auto common = common_steps(dict, word, ignore_uppercase, ignore_numbers);
  if (common.decided) return common.accept;
  auto accepts = [&](std::string_view piece) { return dict_accepts(dict, piece); };
  if (common.word.find('-') == std::string_view::npos) return accepts(common.word);
  return hyphen_rule(common.word, accepts);
}

}  // namespace

bool dict_accepts(const HunspellDict& dict, std::string_view word) {
  if (lookup_word_any_case(dict, word, dict.forbidden)) return true;
  return user_words_contain(base::to_lower(word));
}

bool pl_dict_accepts(const HunspellDict& dict, std::string_view word) {
  if (dict_accepts(dict, word)) return true;
  std::size_t apos = word.find('\'');
  if (apos == std::string_view::npos) return false;
  std::string_view stem = word.substr(0, apos);
  std::string_view ending = word.substr(apos + 1);
  if (stem.empty() || !is_upper_letter(base::decode_utf8(word, 0).code_point) || chars_in(stem) < 2) return false;
  return std::ranges::find(kPlNameEndings, ending) != kPlNameEndings.end();
}

bool cs_check_word(const HunspellDict& dict, std::string_view word, bool ignore_uppercase, bool ignore_numbers) {
  return cs_like(dict, word, ignore_uppercase, ignore_numbers);
}

bool hr_check_word(const HunspellDict& dict, std::string_view word, bool ignore_uppercase, bool ignore_numbers) {
  return cs_like(dict, word, ignore_uppercase, ignore_numbers);
}

bool italian_qual_elision(std::string_view l) {
  for (std::string_view apostrophe : {std::string_view("'"), std::string_view("\xE2\x80\x99")}) {
    std::string head = "qual" + std::string(apostrophe);
    if (!l.starts_with(head)) continue;
    std::string_view rest = l.substr(head.size());
    if (rest == "\xC3\xA8" || rest == "era") return true;
  }
  return false;
}

bool it_check_word(const HunspellDict& dict, std::string_view word, bool ignore_uppercase, bool ignore_numbers) {
  auto common = common_steps(dict, word, ignore_uppercase, ignore_numbers);
  if (common.decided) return common.accept;
  std::string_view w = common.word;
  std::string l = base::to_lower(w);
  if (std::ranges::find(kItApocopeWords, l) != kItApocopeWords.end()) return true;
  if (italian_qual_elision(l)) return true;
  auto accepts = [&](std::string_view piece) { return dict_accepts(dict, piece); };
  if (w.find('-') != std::string_view::npos) return hyphen_rule(w, accepts);
  std::size_t straight = w.find('\'');
  std::size_t curly = w.find("\xE2\x80\x99");
  std::size_t apos = std::min(straight, curly);
  if (apos == std::string_view::npos) return accepts(w);
  std::size_t rest_at = apos + (apos == curly ? 3 : 1);
  std::string head = base::to_lower(w.substr(0, apos));
  std::string_view rest = w.substr(rest_at);
  if (!rest.empty() && std::ranges::find(kItElisionPrefixes, head) != kItElisionPrefixes.end()) return accepts(rest);
  return accepts(w);
}

bool pl_check_word(const HunspellDict& dict, std::string_view word, bool ignore_uppercase, bool ignore_numbers) {
  auto common = common_steps(dict, word, ignore_uppercase, ignore_numbers);
  if (common.decided) return common.accept;
  std::string p;
  for (std::size_t i = 0; i < common.word.size();) {
    if (common.word.substr(i).starts_with("\xE2\x80\x99")) {
      p += '\'';
      i += 3;
    } else {
      p += common.word[i++];
    }
  }
  auto accepts = [&](std::string_view piece) { return pl_dict_accepts(dict, piece); };
  if (p.find('-') == std::string::npos) return accepts(p);
  return hyphen_rule(p, accepts);
}

}  // namespace inkwright::proof
