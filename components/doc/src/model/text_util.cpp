// UTF-8 decoding for the model, and the Unicode properties and grapheme
// boundaries it takes from the base helpers (offsets stay in bytes).
#include "model/text_util.h"

#include <base/unicode.h>

namespace inkwright::doc::detail {

char32_t decode_at(std::string_view text, std::size_t pos, std::size_t* len) {
  const base::Utf8Char c = base::decode_utf8(text, pos);
  *len = c.length == 0 ? 1 : c.length;
  return c.code_point;
}

std::size_t prev_char_start(std::string_view text, std::size_t pos) {
  std::size_t p = pos - 1;
  while (p > 0 && is_continuation(static_cast<unsigned char>(text[p])) && pos - p < 4) --p;
  return p;
}

void append_utf8(std::string& out, char32_t c) { base::append_utf8(out, c); }

std::size_t placeholders_before(std::string_view text, std::size_t off) {
  std::size_t n = 0;
  const std::size_t end = off < text.size() ? off : text.size();
  for (std::size_t i = 0; i + 3 <= text.size() && i < end; ++i) {
    if (text[i] == '\xEF' && text[i + 1] == '\xBF' && text[i + 2] == '\xBC') {
      ++n;
      i += 2;
    }
  }
  return n;
}

bool is_white_space(char32_t c) { return base::is_white_space(c); }

bool is_alphabetic(char32_t c) { return base::is_alphabetic(c); }

bool is_numeric(char32_t c) { return base::is_number_category(c); }

std::size_t next_grapheme_boundary(std::string_view text, std::size_t pos) {
  return base::next_grapheme_boundary(text, pos);
}

std::size_t prev_grapheme_boundary(std::string_view text, std::size_t pos) {
  return base::prev_grapheme_boundary(text, pos);
}

bool is_grapheme_boundary(std::string_view text, std::size_t pos) {
  if (pos == 0 || pos >= text.size()) return true;
  return base::is_grapheme_boundary(text, pos);
}

}  // namespace inkwright::doc::detail
