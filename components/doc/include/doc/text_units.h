// Text units the caret and selection step over inside one paragraph text:
// caret stops, words and sentences. Offsets are UTF-8 byte offsets; every
// function clamps its offset to the text, never fails and returns an offset
// within the text.
#pragma once

#include <cstdint>
#include <string_view>
#include <utility>

namespace inkwright::doc {

/// True at 0 and at or past the end; false inside a character, off a grapheme
/// cluster boundary, or inside a cluster joined by a Myanmar virama, Khmer
/// coeng or Tai Tham sakot.
[[nodiscard]] bool is_caret_boundary(std::string_view text, std::uint64_t off);
[[nodiscard]] std::uint64_t next_caret_stop(std::string_view text, std::uint64_t off);
[[nodiscard]] std::uint64_t prev_caret_stop(std::string_view text, std::uint64_t off);
/// Where a backward deletion of one unit starts: one code point in Indic and
/// South-East Asian scripts, a whole cluster elsewhere.
[[nodiscard]] std::uint64_t backspace_start(std::string_view text, std::uint64_t off);

/// Letters, digits, numerics, apostrophe, underscore, joiners and the Arabic
/// and combining marks that belong to words.
[[nodiscard]] bool is_word_char(char32_t c);
[[nodiscard]] std::uint64_t prev_word_start(std::string_view text, std::uint64_t off);
[[nodiscard]] std::uint64_t next_word_start(std::string_view text, std::uint64_t off);
/// (start, end) of the word selection; the end includes following spaces.
[[nodiscard]] std::pair<std::uint64_t, std::uint64_t> word_bounds(std::string_view text, std::uint64_t off);
/// (start, end) of the sentence; the end includes the terminator and spaces.
[[nodiscard]] std::pair<std::uint64_t, std::uint64_t> sentence_bounds(std::string_view text, std::uint64_t off);

}  // namespace inkwright::doc
