// UTF-8 and character-property helpers private to the document model.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace inkwright::doc::detail {

inline bool is_continuation(unsigned char b) { return (b & 0xC0) == 0x80; }

/// True when `off` is 0, the text length, or starts a character.
inline bool is_char_boundary(std::string_view text, std::uint64_t off) {
  if (off == 0 || off == text.size()) return true;
  if (off > text.size()) return false;
  return !is_continuation(static_cast<unsigned char>(text[off]));
}

/// min(off, size) moved back to the start of the character it falls in.
inline std::size_t floor_boundary(std::string_view text, std::uint64_t off) {
  std::size_t p = off > text.size() ? text.size() : static_cast<std::size_t>(off);
  while (p > 0 && p < text.size() && is_continuation(static_cast<unsigned char>(text[p]))) --p;
  return p;
}

/// Decodes the character starting at `pos` (which must be < size); `len`
/// receives its byte length. Malformed bytes decode as U+FFFD of length 1.
char32_t decode_at(std::string_view text, std::size_t pos, std::size_t* len);

/// Start of the character that ends at `pos` (pos > 0).
std::size_t prev_char_start(std::string_view text, std::size_t pos);

void append_utf8(std::string& out, char32_t c);

/// Number of U+FFFC characters that start before `off`.
std::size_t placeholders_before(std::string_view text, std::size_t off);

bool is_white_space(char32_t c);
bool is_alphabetic(char32_t c);
/// General category Nd, Nl or No.
bool is_numeric(char32_t c);

/// Extended grapheme cluster boundaries (UAX #29) around `pos`; `pos` must be a
/// character boundary. next: the first boundary after pos (size when none);
/// prev: the last boundary before pos (0 when none).
std::size_t next_grapheme_boundary(std::string_view text, std::size_t pos);
std::size_t prev_grapheme_boundary(std::string_view text, std::size_t pos);
bool is_grapheme_boundary(std::string_view text, std::size_t pos);

}  // namespace inkwright::doc::detail
