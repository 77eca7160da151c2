// Word lookup in a Hunspell dictionary: stems, one or two suffixes, a prefix,
// and the cross-product and continuation combinations of the two.
#include <algorithm>
#include <optional>

#include "base/unicode.h"
#include "proof/hunspell_dict.h"
#include "proof/proof_text.h"

namespace inkwright::proof {
namespace {

constexpr std::size_t kMaxWordBytes = 120;
// Dictionaries are outside input: many rules with the same ending make the
// two-suffix search quadratic in the rule count. Real dictionaries stay far
// below this many steps per word; past it the word is simply not found.
constexpr std::size_t kStepBudget = 400000;

struct Search {
  const HunspellDict& dict;
  FlagMask exclude;
  std::size_t steps = 0;

  bool spend(std::size_t n = 1) {
    steps += n;
    return steps <= kStepBudget;
  }
};

// Byte offsets of the last k chars for k = 0..max: ends[k] is where the
// ending of k chars begins.
std::vector<std::size_t> ending_starts(std::string_view word, std::size_t max_chars) {
  std::vector<std::size_t> starts{word.size()};
  std::size_t pos = word.size();
  while (starts.size() <= max_chars && pos > 0) {
    auto c = base::decode_utf8_before(word, pos);
    pos -= c.length ? c.length : 1;
    starts.push_back(pos);
  }
  return starts;
}

bool prefix_condition_holds(const std::vector<CondElem>& cond, std::string_view stem) {
  std::size_t pos = 0;
  for (const auto& elem : cond) {
    if (pos >= stem.size()) return false;
    auto c = base::decode_utf8(stem, pos);
    if (!cond_matches(elem, c.code_point)) return false;
    pos += c.length;
  }
  return true;
}

bool suffix_condition_holds(const std::vector<CondElem>& cond, std::string_view stem) {
  std::size_t pos = stem.size();
  for (auto it = cond.rbegin(); it != cond.rend(); ++it) {
    if (pos == 0) return false;
    auto c = base::decode_utf8_before(stem, pos);
    if (!cond_matches(*it, c.code_point)) return false;
    pos -= c.length ? c.length : 1;
  }
  return true;
}

StemHit find(Search& s, std::string_view word) {
  if (!s.spend()) return {};
  return find_stem(s.dict, word, s.exclude);
}

// Runs `fn(candidate, group)` for every suffix split of `word`; stops when fn
// returns true or the budget runs out.
template <typename Fn>
bool for_each_split(Search& s, std::string_view word, Fn&& fn) {
  auto starts = ending_starts(word, s.dict.max_suffix_append_chars);
  for (std::size_t k = 0; k < starts.size(); ++k) {
    std::size_t cut = starts[k];
    if (cut == 0) return false;
    auto entry = s.dict.suffix_index.find(word.substr(cut));
    if (entry == s.dict.suffix_index.end()) continue;
    for (const SuffixGroup& group : entry->second) {
      if (!s.spend()) return false;
      std::string candidate(word.substr(0, cut));
      candidate += group.strip;
      if (fn(std::string_view(candidate), group)) return true;
    }
  }
  return false;
}

bool continuation(Search& s, std::string_view word, FlagMask want) {
  if (auto hit = find(s, word); hit.found && (hit.flags & want)) return true;
  return for_each_split(s, word, [&](std::string_view candidate, const SuffixGroup& group) {
    std::optional<StemHit> hit;
    for (std::uint32_t id : group.rule_ids) {
      if (id >= s.dict.suffixes.size() || !s.spend()) return false;
      const AffixRule& rule = s.dict.suffixes[id];
      if (!(rule.cont_flags & want)) continue;
      if (!s.spend(rule.condition_text.size() / 16)) return false;
      if (!suffix_condition_holds(rule.condition, candidate)) continue;
      if (!hit) hit = find(s, candidate);
      if (hit->found && (hit->flags & rule.flag_bit)) return true;
    }
    return false;
  });
}

bool suffixed(Search& s, std::string_view word, FlagMask required) {
  return for_each_split(s, word, [&](std::string_view candidate, const SuffixGroup& group) {
    StemHit hit = find(s, candidate);
    // The outer suffixes whose condition holds; one continuation search with
    // all their flags answers the same as one search per rule.
    FlagMask outer = 0;
    for (std::uint32_t id : group.rule_ids) {
      if (id >= s.dict.suffixes.size()) return false;
      const AffixRule& rule = s.dict.suffixes[id];
      // Long conditions (huge classes) cost in proportion to their size.
      if (!s.spend(1 + rule.condition_text.size() / 16)) return false;
      if (!suffix_condition_holds(rule.condition, candidate)) continue;
      if (hit.found && (hit.flags & required) == required && (hit.flags & rule.flag_bit) &&
          (required == 0 || rule.cross_product))
        return true;
      outer |= rule.flag_bit;
    }
    return required == 0 && outer && continuation(s, candidate, outer);
  });
}

bool lookup(Search& s, std::string_view word) {
  if (word.empty() || word.size() > kMaxWordBytes) return false;
  if (find(s, word).found) return true;
  if (suffixed(s, word, 0)) return true;
  for (const AffixRule& p : s.dict.prefixes) {
    if (!s.spend(1 + p.condition_text.size() / 16)) return false;
    if (p.append.size() >= word.size() || !word.starts_with(p.append)) continue;
    std::string candidate = p.strip;
    candidate += word.substr(p.append.size());
    if (!prefix_condition_holds(p.condition, candidate)) continue;
    if (auto hit = find(s, candidate); hit.found && (hit.flags & p.flag_bit)) return true;
    if (continuation(s, candidate, p.flag_bit)) return true;
    if (p.cross_product && suffixed(s, candidate, p.flag_bit)) return true;
  }
  return false;
}

}  // namespace

bool cond_matches(const CondElem& elem, char32_t c) {
  switch (elem.kind) {
    case CondElem::Kind::Any: return true;
    case CondElem::Kind::Char: return c == elem.ch;
    case CondElem::Kind::Class: return (elem.chars.find(c) != std::u32string::npos) != elem.negated;
  }
  return false;
}

StemHit find_stem(const HunspellDict& dict, std::string_view word, FlagMask exclude) {
  const auto& slots = dict.stem_slots;
  if (slots.empty()) return {};
  const std::size_t mask = slots.size() - 1;
  std::size_t pos = static_cast<std::size_t>(stem_hash(word)) & mask;
  for (std::size_t probes = 0; probes < slots.size(); ++probes, pos = (pos + 1) & mask) {
    std::uint32_t i = slots[pos];
    if (i == 0xFFFFFFFFu) return {};
    if (std::size_t{i} + 1 >= dict.stem_ends.size()) continue;
    std::uint32_t b = dict.stem_ends[i], e = dict.stem_ends[i + 1];
    if (b > e || e > dict.stem_text.size()) continue;
    if (std::string_view(dict.stem_text).substr(b, e - b) != word) continue;
    if (i >= dict.stem_flag_set.size() || dict.stem_flag_set[i] >= dict.flag_sets.size()) return {};
    FlagMask flags = dict.flag_sets[dict.stem_flag_set[i]];
    if (flags & exclude) return {};
    return {true, flags};
  }
  return {};
}

bool suffix_check(const HunspellDict& dict, std::string_view word, FlagMask required, FlagMask exclude) {
  Search s{dict, exclude};
  return suffixed(s, word, required);
}

bool continuation_check(const HunspellDict& dict, std::string_view word, FlagMask want, FlagMask exclude) {
  Search s{dict, exclude};
  return continuation(s, word, want);
}

bool lookup_word(const HunspellDict& dict, std::string_view word, FlagMask exclude) {
  Search s{dict, exclude};
  return lookup(s, word);
}

bool lookup_word_any_case(const HunspellDict& dict, std::string_view word, FlagMask exclude) {
  if (lookup_word(dict, word, exclude)) return true;
  switch (case_pattern(word)) {
    case CasePattern::Capitalized: return lookup_word(dict, base::to_lower(word), exclude);
    case CasePattern::Upper: {
      std::string lower = base::to_lower(word);
      return lookup_word(dict, capitalize_first(lower), exclude) || lookup_word(dict, lower, exclude);
    }
    default: return false;
  }
}

}  // namespace inkwright::proof
