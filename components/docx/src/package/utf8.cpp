// UTF-8 checks and repairs shared by the zip names and the XML reader.
#include "package/utf8.h"

#include <base/unicode.h>

namespace inkwright::docx::detail {

std::size_t utf8_sequence_length(std::string_view text, std::size_t i) {
  const base::Utf8Char c = base::decode_utf8(text, i);
  return c.valid ? c.length : 0;
}

std::size_t utf8_first_invalid(std::string_view text) {
  std::size_t i = 0;
  const std::size_t n = text.size();
  while (i < n) {
    // Fast path over ASCII, eight bytes at a time.
    while (i + 8 <= n) {
      std::uint64_t chunk;
      __builtin_memcpy(&chunk, text.data() + i, 8);
      if (chunk & 0x8080808080808080ULL) break;
      i += 8;
    }
    if (i >= n) break;
    if (static_cast<unsigned char>(text[i]) < 0x80) {
      ++i;
      continue;
    }
    const std::size_t len = utf8_sequence_length(text, i);
    if (len == 0) return i;
    i += len;
  }
  return std::string_view::npos;
}

void utf8_append_lossy(std::string& out, std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t bad = utf8_first_invalid(text.substr(i));
    if (bad == std::string_view::npos) {
      out.append(text.substr(i));
      return;
    }
    out.append(text.substr(i, bad));
    out.append("\xEF\xBF\xBD");
    i += bad + 1;
  }
}

void utf8_append_code_point(std::string& out, std::uint32_t cp) { base::append_utf8(out, static_cast<char32_t>(cp)); }

}  // namespace inkwright::docx::detail
