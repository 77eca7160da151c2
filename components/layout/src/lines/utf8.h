// UTF-8 stepping shared by the line layout sources.
#pragma once

#include <base/unicode.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace inkwright::layout::detail {

/// Decodes the character at `i` and moves `i` past it; malformed bytes give
/// U+FFFD and advance one byte.
inline char32_t next_char(std::string_view s, std::size_t& i) {
  const auto b0 = static_cast<std::uint8_t>(s[i]);
  if (b0 < 0x80) {
    ++i;
    return b0;
  }
  int n = b0 >= 0xF0 ? 3 : b0 >= 0xE0 ? 2 : b0 >= 0xC0 ? 1 : -1;
  if (n < 0 || b0 > 0xF4 || i + static_cast<std::size_t>(n) >= s.size()) {
    ++i;
    return 0xFFFD;
  }
  char32_t c = b0 & (0x3F >> n);
  for (int k = 1; k <= n; ++k) {
    const auto b = static_cast<std::uint8_t>(s[i + k]);
    if ((b & 0xC0) != 0x80) {
      ++i;
      return 0xFFFD;
    }
    c = (c << 6) | (b & 0x3F);
  }
  i += static_cast<std::size_t>(n) + 1;
  return c;
}

/// The character that ends at `i` (i > 0); `start` receives its first byte.
inline char32_t prev_char(std::string_view s, std::size_t i, std::size_t& start) {
  std::size_t j = i - 1;
  int steps = 0;
  while (j > 0 && (static_cast<std::uint8_t>(s[j]) & 0xC0) == 0x80 && steps < 3) {
    --j;
    ++steps;
  }
  std::size_t k = j;
  const char32_t c = next_char(s, k);
  if (k != i) {
    start = i - 1;
    return 0xFFFD;
  }
  start = j;
  return c;
}

inline bool is_boundary(std::string_view s, std::size_t i) {
  return i == 0 || i == s.size() || (i < s.size() && (static_cast<std::uint8_t>(s[i]) & 0xC0) != 0x80);
}

using base::append_utf8;

inline std::size_t utf8_len(char32_t c) { return base::utf8_length(c); }

}  // namespace inkwright::layout::detail
