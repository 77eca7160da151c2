// Character classes, letter case and word tokenising shared by every
// language's checks and rule sets. All text is UTF-8; offsets are bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace inkwright::proof {

/// ASCII letters, or from U+00AA up the Alphabetic property.
[[nodiscard]] bool is_letter(char32_t c);
[[nodiscard]] bool is_lower_char(char32_t c);
[[nodiscard]] bool is_upper_char(char32_t c);
/// Alphabetic or Numeric, ASCII letters and digits recognised directly.
[[nodiscard]] bool is_alnum_char(char32_t c);
[[nodiscard]] bool is_space_char(char32_t c);

enum class CasePattern : std::uint8_t { Lower = 0, Capitalized = 1, Upper = 2, Mixed = 3 };
[[nodiscard]] CasePattern case_pattern(std::string_view word);
/// The first char replaced by its full upper-case mapping (ß gives SS).
[[nodiscard]] std::string capitalize_first(std::string_view word);

/// Strips from both ends every char that is not alphanumeric or U+0027.
[[nodiscard]] std::string_view trim_to_word(std::string_view word);
/// As `trim_to_word`, also keeping U+2019.
[[nodiscard]] std::string_view trim_to_word_curly(std::string_view word);
/// As `trim_to_word`, keeping U+002D instead of the apostrophe.
[[nodiscard]] std::string_view trim_to_word_hyphen(std::string_view word);

/// The words of a text as (start, end) byte ranges, in text order. Inner
/// hyphens and apostrophes stay inside a word; outer ones are trimmed.
[[nodiscard]] std::vector<std::pair<std::size_t, std::size_t>> word_spans(std::string_view text);

/// True when the word needs no dictionary: too short, no letters, numbers or
/// capitals ignored by the options, or one of the user's words.
[[nodiscard]] bool word_is_exempt(std::string_view word, bool ignore_uppercase, bool ignore_numbers);

[[nodiscard]] bool is_vietnamese_word(std::string_view word);
[[nodiscard]] bool is_vietnamese_text(std::string_view text);

}  // namespace inkwright::proof
