// The in-memory form of a Hunspell affix and word file pair, its reader and
// its word lookup. The reader implements one-character flags, prefix and
// suffix rules with continuation flags, and the suggestion data; dictionaries
// that need compounding or aliases are refused rather than half-understood.
#pragma once

#include <cstddef>
#include <cstdint>
#include <expected>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace inkwright::proof {

/// A set of up to 128 flags; bit i is the flag at position i of `HunspellDict::flags`.
__extension__ typedef unsigned __int128 FlagMask;

/// One position of an affix condition.
struct CondElem {
  enum class Kind : std::uint8_t { Any, Char, Class };
  Kind kind = Kind::Any;
  char32_t ch = 0;             ///< for Char
  bool negated = false;        ///< for Class
  std::u32string chars;        ///< for Class
};

struct AffixRule {
  std::string strip;
  std::string append;
  std::vector<CondElem> condition;
  std::string condition_text;
  FlagMask flag_bit = 0;
  FlagMask cont_flags = 0;
  char32_t flag = 0;
  bool cross_product = false;
};

struct SuffixGroup {
  std::vector<std::uint32_t> rule_ids;
  std::string strip;
};

/// The hash of stem bytes that places stems in `stem_slots`.
[[nodiscard]] std::uint64_t stem_hash(std::string_view bytes);

namespace detail {
struct SuffixKeyHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view key) const;
};
struct SuffixKeyEq {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const { return a == b; }
};
}  // namespace detail

/// One language's dictionary; immutable once read. The default value is the
/// empty dictionary, in which nothing is found.
struct HunspellDict {
  std::unordered_map<std::string, std::vector<SuffixGroup>, detail::SuffixKeyHash,
                     detail::SuffixKeyEq>
      suffix_index;
  FlagMask forbidden = 0;
  FlagMask nosuggest = 0;
  std::size_t max_suffix_append_chars = 0;
  std::string stem_text;
  std::vector<std::uint32_t> stem_ends;
  std::vector<std::uint16_t> stem_flag_set;
  std::vector<FlagMask> flag_sets;
  std::vector<std::uint32_t> stem_slots;
  std::u32string flags;
  std::vector<AffixRule> prefixes;
  std::vector<AffixRule> suffixes;
  std::u32string try_chars;
  std::string key;
  std::vector<std::u32string> map_groups;
  std::vector<std::pair<std::string, std::string>> replacements;
  std::vector<std::string> notes;

  [[nodiscard]] std::size_t stem_count() const {
    return stem_ends.empty() ? 0 : stem_ends.size() - 1;
  }
  /// The bit of `flag`, or 0 when the dictionary does not use it.
  [[nodiscard]] FlagMask bit_of(char32_t flag) const;
};

/// Reads an affix text and a word text (both UTF-8, whole files). The first
/// problem ends the reading with one message; nothing partial is returned.
[[nodiscard]] std::expected<HunspellDict, std::string> parse_hunspell(
    std::string_view aff_text, std::string_view dic_text,
    const std::vector<std::string_view>& notes);

/// Parses an affix condition such as "[^aeiou]y"; "." is the empty condition.
[[nodiscard]] std::expected<std::vector<CondElem>, std::string> parse_condition(
    std::string_view text);

// ---------------------------------------------------------------------------
// Lookup. Every operation treats a stem whose flags meet `exclude` as absent:
// word checks pass `forbidden`, suggestion code `forbidden | nosuggest`.

[[nodiscard]] bool cond_matches(const CondElem& elem, char32_t c);
/// The flags of `word` as a stem, or none (`found` false).
struct StemHit {
  bool found = false;
  FlagMask flags = 0;
};
[[nodiscard]] StemHit find_stem(const HunspellDict& dict, std::string_view word, FlagMask exclude);
[[nodiscard]] bool suffix_check(const HunspellDict& dict, std::string_view word,
                                FlagMask required, FlagMask exclude);
[[nodiscard]] bool continuation_check(const HunspellDict& dict, std::string_view word,
                                      FlagMask want, FlagMask exclude);
/// Stem, stem with one or two suffixes, or with a prefix; case as written.
[[nodiscard]] bool lookup_word(const HunspellDict& dict, std::string_view word, FlagMask exclude);
/// `lookup_word`, then the capitalised and all-capitals forms relaxed.
[[nodiscard]] bool lookup_word_any_case(const HunspellDict& dict, std::string_view word,
                                        FlagMask exclude);

}  // namespace inkwright::proof
