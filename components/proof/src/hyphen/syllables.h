// Rule-based syllable breaks for words no dictionary or pattern set decides.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace inkwright::proof {

/// The generic vowel test: a e i o u y, and letters beyond ASCII other than a
/// fixed set of consonants.
[[nodiscard]] bool is_syllable_vowel(char32_t c);
/// Break points of a lowered word by vowel and consonant runs; none for words
/// under four characters or with a non-letter.
[[nodiscard]] std::vector<std::size_t> hyphenate_by_syllables(std::u32string_view word);

}  // namespace inkwright::proof
