// UTF-8 decoding and number parsing for the crypto code.
#include "crypto/text.h"

namespace inkwright::docx::detail {

namespace {

// Calls `emit` with each code point. A password's hash depends on how bad
// bytes are counted, so an ill-formed sequence gives one U+FFFD per byte (the
// decoder's maximal subpart, byte by byte) rather than one per subpart.
template <class Emit>
void for_each_code_point(std::string_view text, Emit emit) {
  for (std::size_t i = 0; i < text.size();) {
    const base::Utf8Char c = base::decode_utf8(text, i);
    if (c.valid) {
      emit(c.code_point);
    } else {
      for (std::size_t k = 0; k < c.length; ++k) emit(base::kReplacementChar);
    }
    i += c.length;
  }
}

}  // namespace

std::vector<char32_t, WipingAllocator<char32_t>> utf8_code_points(std::string_view text) {
  std::vector<char32_t, WipingAllocator<char32_t>> out;
  out.reserve(text.size());
  for_each_code_point(text, [&](char32_t cp) { out.push_back(cp); });
  return out;
}

SecretBytes utf16le_bytes(std::string_view text) {
  SecretBytes out;
  out.reserve(text.size() * 2 + 4);
  const auto put = [&](std::uint32_t unit) {
    out.push_back(static_cast<std::uint8_t>(unit & 0xFF));
    out.push_back(static_cast<std::uint8_t>(unit >> 8));
  };
  for_each_code_point(text, [&](char32_t cp) {
    if (cp >= 0x10000) {
      const std::uint32_t v = cp - 0x10000;
      put(0xD800 + (v >> 10));
      put(0xDC00 + (v & 0x3FF));
    } else {
      put(cp);
    }
  });
  return out;
}

std::optional<std::uint64_t> parse_unsigned(std::string_view text) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  std::uint64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    const auto digit = static_cast<std::uint64_t>(c - '0');
    if (value > (UINT64_MAX - digit) / 10) return std::nullopt;
    value = value * 10 + digit;
  }
  return value;
}

}  // namespace inkwright::docx::detail
