// Where a line may end: the program's own rules around the Unicode line-break
// opportunities (kinsoku, Korean words, slashes, hyphens before digits, soft
// hyphens) and the character classes they use.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

namespace inkwright::layout {

using BreakPos = std::uint64_t;
/// (offset in the text with ranges left out, offset in the paragraph), just after each kept character.
using OffsetMap = std::vector<std::pair<std::uint64_t, std::uint64_t>>;
using ByteRanges = std::vector<std::pair<std::uint64_t, std::uint64_t>>;

[[nodiscard]] bool is_cjk_char(char32_t c);
[[nodiscard]] bool is_hangul_char(char32_t c);
[[nodiscard]] bool is_letter_or_digit(char32_t c);
[[nodiscard]] bool is_word_char(char32_t c);
[[nodiscard]] bool is_east_asian_letter(char32_t c);
[[nodiscard]] bool is_western_letter(char32_t c);
[[nodiscard]] bool is_unicode_white_space(char32_t c);
/// True when the grapheme cluster is not empty and starts with a word character.
[[nodiscard]] bool is_word_cluster(std::string_view cluster);

[[nodiscard]] bool kinsoku_break_allowed(std::string_view text, BreakPos pos);
[[nodiscard]] bool korean_word_break_allowed(std::string_view text, BreakPos pos);
/// Applies the kinsoku and word-wrap settings to a sorted list of positions.
void line_break_opportunities(std::string_view text, std::vector<BreakPos>& breaks, bool kinsoku, bool word_wrap);

[[nodiscard]] std::vector<BreakPos> slash_break_positions(std::string_view text);
[[nodiscard]] std::vector<BreakPos> hyphen_digit_break_positions(std::string_view text);
[[nodiscard]] std::vector<BreakPos> soft_hyphen_positions(std::string_view text, BreakPos base);
[[nodiscard]] std::vector<BreakPos> char_start_offsets(std::string_view word, BreakPos base);
/// Maps positions through the offset map when ranges were left out; unmapped ones go.
void remap_break_positions(std::vector<BreakPos>& positions, const ByteRanges& left_out, const OffsetMap& map);
void collect_break_position_set(std::vector<BreakPos> positions, const ByteRanges& left_out, const OffsetMap& map,
                                std::unordered_set<BreakPos>& set);

/// The Unicode line-break opportunities of a text with the program's own
/// additions (slashes, hyphens before digits, Myanmar syllables), sorted,
/// refined by the kinsoku and word-wrap settings.
[[nodiscard]] std::vector<BreakPos> text_break_opportunities(std::string_view text, bool kinsoku, bool word_wrap);

}  // namespace inkwright::layout
