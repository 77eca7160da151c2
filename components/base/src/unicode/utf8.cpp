// UTF-8 decoding and encoding with maximal-subpart error handling. Standard
// library only: the docx fuzz build compiles this file on its own.
#include "base/unicode.h"

#include <cstdint>
#include <cstring>

namespace inkwright::base {
namespace {

bool is_cont(unsigned char b) { return (b & 0xC0) == 0x80; }

Utf8Char invalid(std::size_t length) {
  return Utf8Char{kReplacementChar, static_cast<std::uint8_t>(length), false};
}

}  // namespace

Utf8Char decode_utf8(std::string_view text, std::size_t offset) {
  if (offset >= text.size()) return Utf8Char{};
  const auto* p = reinterpret_cast<const unsigned char*>(text.data()) + offset;
  const std::size_t avail = text.size() - offset;
  const unsigned char b0 = p[0];
  if (b0 < 0x80) return Utf8Char{b0, 1, true};

  std::size_t need = 0;
  unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
  char32_t cp = 0;
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    need = 1;
    cp = b0 & 0x1F;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    need = 2;
    cp = b0 & 0x0F;
    if (b0 == 0xE0) lo = 0xA0;       // no overlongs
    else if (b0 == 0xED) hi = 0x9F;  // no surrogates
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    need = 3;
    cp = b0 & 0x07;
    if (b0 == 0xF0) lo = 0x90;
    else if (b0 == 0xF4) hi = 0x8F;  // nothing above U+10FFFF
  } else {
    return invalid(1);
  }
  for (std::size_t i = 1; i <= need; ++i) {
    if (i >= avail) return invalid(i);
    const unsigned char b = p[i];
    const unsigned char min = i == 1 ? lo : 0x80;
    const unsigned char max = i == 1 ? hi : 0xBF;
    if (b < min || b > max) return invalid(i);
    cp = (cp << 6) | (b & 0x3F);
  }
  return Utf8Char{cp, static_cast<std::uint8_t>(need + 1), true};
}

Utf8Char decode_utf8_before(std::string_view text, std::size_t offset) {
  if (offset == 0 || offset > text.size()) return Utf8Char{};
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  std::size_t start = offset - 1;
  const std::size_t limit = offset >= 4 ? offset - 4 : 0;
  while (start > limit && is_cont(p[start])) --start;
  const Utf8Char c = decode_utf8(text, start);
  if (start + c.length == offset) return c;
  // The bytes before `offset` do not end a sequence read from a nearby lead:
  // the last byte stands alone.
  return invalid(1);
}

bool is_valid_utf8(std::string_view text) { return valid_utf8_prefix(text) == text.size(); }

std::size_t valid_utf8_prefix(std::string_view text) {
  std::size_t i = 0;
  const std::size_t n = text.size();
  while (i < n) {
    // ASCII runs are the common case; skip them eight bytes at a time.
    while (i + 8 <= n) {
      std::uint64_t chunk;
      std::memcpy(&chunk, text.data() + i, 8);
      if (chunk & 0x8080808080808080ULL) break;
      i += 8;
    }
    if (i >= n) break;
    if (static_cast<unsigned char>(text[i]) < 0x80) {
      ++i;
      continue;
    }
    const Utf8Char c = decode_utf8(text, i);
    if (!c.valid) return i;
    i += c.length;
  }
  return i;
}

std::size_t utf8_length(char32_t cp) {
  if (cp < 0x80) return 1;
  if (cp < 0x800) return 2;
  if (cp < 0x10000) return 3;
  if (cp <= kMaxCodePoint) return 4;
  return 3;
}

void append_utf8(std::string& out, char32_t cp) {
  if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > kMaxCodePoint) cp = kReplacementChar;
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

std::string encode_utf8(char32_t cp) {
  std::string out;
  append_utf8(out, cp);
  return out;
}

std::string sanitize_utf8(std::string_view text) {
  const std::size_t good = valid_utf8_prefix(text);
  std::string out(text.substr(0, good));
  if (good == text.size()) return out;
  out.reserve(text.size() + 8);
  std::size_t i = good;
  while (i < text.size()) {
    const Utf8Char c = decode_utf8(text, i);
    if (c.valid) out.append(text.substr(i, c.length));
    else append_utf8(out, kReplacementChar);
    i += c.length;
  }
  return out;
}

std::u32string decode_all(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const Utf8Char c = decode_utf8(text, i);
    out.push_back(c.code_point);
    i += c.length;
  }
  return out;
}

std::string encode_all(std::u32string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char32_t cp : text) append_utf8(out, cp);
  return out;
}

bool is_char_boundary(std::string_view text, std::size_t offset) {
  if (offset == 0 || offset == text.size()) return true;
  if (offset > text.size()) return false;
  return !is_cont(static_cast<unsigned char>(text[offset]));
}

std::size_t floor_char_boundary(std::string_view text, std::size_t offset) {
  if (offset >= text.size()) return text.size();
  while (offset > 0 && !is_char_boundary(text, offset)) --offset;
  return offset;
}

std::size_t next_char_boundary(std::string_view text, std::size_t offset) {
  if (offset >= text.size()) return text.size();
  ++offset;
  while (offset < text.size() && !is_char_boundary(text, offset)) ++offset;
  return offset;
}

std::size_t prev_char_boundary(std::string_view text, std::size_t offset) {
  if (offset == 0) return 0;
  if (offset > text.size()) offset = text.size() + 1;
  return floor_char_boundary(text, offset - 1);
}

}  // namespace inkwright::base
