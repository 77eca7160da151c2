// Hyphenation: TeX pattern sets (Liang's algorithm), the built-in English
// exception dictionary, and the break points of a word.
#pragma once

#include <cstddef>
#include <cstdint>
#include <expected>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace inkwright::proof {

/// One parsed pattern set; built once and then only read.
class TexPatterns {
 public:
  TexPatterns();
  ~TexPatterns();
  TexPatterns(TexPatterns&&) noexcept;
  TexPatterns& operator=(TexPatterns&&) noexcept;

  [[nodiscard]] std::size_t pattern_count() const;
  [[nodiscard]] std::size_t longest_pattern() const;
  [[nodiscard]] bool empty() const { return pattern_count() == 0; }

  struct Impl;
  [[nodiscard]] const Impl& impl() const { return *m_impl; }
  [[nodiscard]] Impl& impl() { return *m_impl; }

 private:
  std::unique_ptr<Impl> m_impl;
};

/// Parses a TeX pattern text (\patterns and \hyphenation lists, or a plain
/// list); entries that cannot be stored are skipped.
[[nodiscard]] TexPatterns parse_tex_patterns(std::string_view text);
/// n + 1 values for a word of n lower-case chars: value k belongs to the gap
/// after k chars, odd values allow a break. None when a char has no code.
[[nodiscard]] std::optional<std::vector<std::uint8_t>> tex_pattern_values(const TexPatterns& set,
                                                                          std::u32string_view word);
/// The break positions listed for a lower-case word, if any.
[[nodiscard]] std::optional<std::vector<std::size_t>> tex_exception_breaks(const TexPatterns& set,
                                                                           std::string_view word);

enum class TexPatternSet : std::uint8_t { German, Italian, Polish, Portuguese, UsEnglish };
/// The built-in set, parsed on first use (empty when the build had no data).
[[nodiscard]] const TexPatterns& tex_patterns(TexPatternSet set);

/// The built-in English exception list: plain words with a mask of the
/// positions (bit k: a break after k chars) where each may break.
struct HyphenDictionary {
  std::string text;
  std::vector<std::uint32_t> offsets{0};
  std::vector<std::uint64_t> masks;

  [[nodiscard]] std::size_t size() const { return masks.size(); }
  /// The entry's index and mask, or none.
  [[nodiscard]] std::optional<std::pair<std::size_t, std::uint64_t>> find(std::string_view word) const;
};

/// Reads the stored block: raw DEFLATE over a header and front-coded lines.
[[nodiscard]] std::expected<HyphenDictionary, std::string> load_hyphenation_dictionary(std::string_view block);
/// The plain word of an entry such as "hy-phen-a-tion" and its break mask.
[[nodiscard]] std::pair<std::string, std::uint64_t> parse_dictionary_entry(std::string_view entry);
/// The built-in dictionary, loaded on first use; empty when loading failed.
[[nodiscard]] const HyphenDictionary& english_hyphenation_dictionary();

}  // namespace inkwright::proof

#include "proof/proofing.h"

namespace inkwright::proof {

struct HyphenOptions {
  std::size_t min_word = 5;
  std::size_t min_before = 2;
  std::size_t min_after = 2;
  bool capitalized = true;
};

/// Break points of every word of `text` (character indices into the text: a
/// hyphen may go before character k), routed by language and filtered by the
/// options. Words in capitals never break.
[[nodiscard]] std::vector<std::size_t> hyphenate_word(std::string_view text, const HyphenOptions& options,
                                                      ProofLang lang);
/// The points before the options' filter.
[[nodiscard]] std::vector<std::size_t> find_hyphen_points(std::string_view text, ProofLang lang);

}  // namespace inkwright::proof
