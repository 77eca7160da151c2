// English spelling over the built-in word list.
#include "proof/english.h"

#include <array>

#include "base/unicode.h"
#include "proof/hyphenation.h"
#include "proof/proof_text.h"
#include "proof/user_words.h"

namespace inkwright::proof {
namespace {

constexpr std::string_view kCommonWords =
    "a an the and or but if of to in on at by for with from as is am are was were be been being it its we us our "
    "you your he him his she her they them their i me my mine this that these those there here what which who whom "
    "whose when where why how all any both each few more most other some such no nor not only own same so than too "
    "very can will just should now do does did done has have had having may might must shall would could up down "
    "out over under again further then once off into onto upon about above below between through during before "
    "after until while because per via vs etc ok yes yeah oh ah hi hey bye one two three four five six seven eight "
    "nine ten first last next new old get got go goes went gone see saw seen say said make made take took come came "
    "give gave know knew think thought look want need use used find found tell told ask asked feel felt try left "
    "keep let put mean set run show turn move live play pay hear hold bring begin seem help talk start might";

bool in_common(std::string_view word) {
  std::size_t pos = 0;
  while (pos <= kCommonWords.size()) {
    std::size_t sp = kCommonWords.find(' ', pos);
    std::string_view w = kCommonWords.substr(pos, sp == std::string_view::npos ? std::string_view::npos : sp - pos);
    if (w == word) return true;
    if (sp == std::string_view::npos) break;
    pos = sp + 1;
  }
  return false;
}

bool listed(std::string_view word) {
  return !word.empty() && english_hyphenation_dictionary().find(word).has_value();
}

bool is_vowel(char c) { return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u'; }

// Base forms a suffixed word may come from, most specific first.
bool known_base(std::string_view w) {
  struct Rule {
    std::string_view suffix;
    std::string_view replacement;
  };
  static constexpr std::array<Rule, 16> kRules = {{{"'s", ""},    {"ically", "ic"}, {"ily", "y"},  {"ies", "y"},
                                                  {"ied", "y"},   {"ness", ""},     {"ing", ""},   {"ing", "e"},
                                                  {"es", ""},     {"ed", ""},       {"ed", "e"},   {"est", ""},
                                                  {"er", ""},     {"ly", ""},       {"s", ""},     {"'", ""}}};
  for (const auto& r : kRules) {
    if (w.size() <= r.suffix.size() + 1 || !w.ends_with(r.suffix)) continue;
    std::string base(w.substr(0, w.size() - r.suffix.size()));
    base += r.replacement;
    if (listed(base)) return true;
    // A doubled final consonant: stopped, running, bigger.
    if (r.replacement.empty() && (r.suffix == "ing" || r.suffix == "ed" || r.suffix == "er" || r.suffix == "est") &&
        base.size() >= 3 && base[base.size() - 1] == base[base.size() - 2] && !is_vowel(base.back()) &&
        listed(std::string_view(base).substr(0, base.size() - 1)))
      return true;
  }
  for (std::string_view prefix : {"un", "re", "non", "pre", "over", "under", "mis", "dis"}) {
    if (w.size() > prefix.size() + 2 && w.starts_with(prefix)) {
      std::string_view rest = w.substr(prefix.size());
      if (listed(rest)) return true;
    }
  }
  return false;
}

std::string normalised(std::string_view w) {
  std::string lower = base::to_lower(w);
  std::string out;
  for (std::size_t i = 0; i < lower.size();) {
    if (std::string_view(lower).substr(i).starts_with("\xE2\x80\x99")) {
      out += '\'';
      i += 3;
    } else {
      out += lower[i++];
    }
  }
  return out;
}

std::string_view trimmed(std::string_view word) {
  std::string_view w = trim_to_word(word);
  while (w.starts_with('\'')) w.remove_prefix(1);
  while (w.ends_with('\'')) w.remove_suffix(1);
  return w;
}

}  // namespace

bool english_word_known(std::string_view word) {
  if (word.empty()) return false;
  if (listed(word) || in_common(word) || user_words_contain(word)) return true;
  return known_base(word);
}

bool is_known_english(std::string_view word, const ProofOptions& options) {
  std::string_view w = trimmed(word);
  if (word_is_exempt(w, options.ignore_uppercase, options.ignore_numbers)) return true;
  bool non_ascii = false, ascii_letter = false;
  for (unsigned char c : w) {
    non_ascii |= c >= 0x80;
    ascii_letter |= (c | 0x20) >= 'a' && (c | 0x20) <= 'z';
  }
  if (non_ascii && !ascii_letter) return true;
  std::string norm = normalised(w);
  if (english_word_known(norm)) return true;
  if (norm.find('-') == std::string::npos) return false;
  std::size_t pos = 0;
  for (;;) {
    std::size_t dash = norm.find('-', pos);
    std::string_view part = std::string_view(norm).substr(pos, dash == std::string::npos ? std::string::npos : dash - pos);
    if (!part.empty() && !english_word_known(part)) return false;
    if (dash == std::string::npos) return true;
    pos = dash + 1;
  }
}

bool check_english(std::string_view word, ProofLang, const ProofOptions& options) {
  // Without the built-in word list nothing can be judged: accept.
  if (english_hyphenation_dictionary().size() == 0) return true;
  std::string_view w = trimmed(word);
  if (word_is_exempt(w, options.ignore_uppercase, options.ignore_numbers)) return true;
  std::string norm = normalised(w);
  if (user_words_contain(norm)) return true;
  // The dialect's variant tables are not part of this build, so every dialect
  // accepts the same words.
  if (is_known_english(word, options)) return true;
  std::size_t pos = 0;
  for (;;) {
    std::size_t dash = norm.find('-', pos);
    std::string_view part = std::string_view(norm).substr(pos, dash == std::string::npos ? std::string::npos : dash - pos);
    if (!english_word_known(part)) return false;
    if (dash == std::string::npos) return true;
    pos = dash + 1;
  }
}

}  // namespace inkwright::proof
