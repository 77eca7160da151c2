// Code pages and UTF-16 into UTF-8.
#include <unicode/ucnv.h>

#include <array>
#include <cstdio>

#include "internal.h"

namespace inkwright::docbin::detail {

namespace {
// Windows-1252 bytes 0x80-0x9F; the five undefined bytes keep their own value.
constexpr std::array<char16_t, 32> kCp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

bool has_table(std::uint16_t cp) {
  switch (cp) {
    case 874: case 1250: case 1251: case 1253: case 1254: case 1255: case 1256: case 1257: case 1258: case 10000:
      return true;
    default:
      return false;
  }
}

// The 128 upper characters of a code page, U+FFFD where it defines none.
std::array<char32_t, 128> upper_half(std::uint16_t cp) {
  std::array<char32_t, 128> out{};
  out.fill(0xFFFD);
  char name[32];
  if (cp == 10000) std::snprintf(name, sizeof name, "macintosh");
  else std::snprintf(name, sizeof name, "windows-%u", static_cast<unsigned>(cp));
  UErrorCode status = U_ZERO_ERROR;
  UConverter* conv = ucnv_open(name, &status);
  if (U_FAILURE(status) || conv == nullptr) return out;
  for (int i = 0; i < 128; ++i) {
    status = U_ZERO_ERROR;
    ucnv_reset(conv);
    ucnv_setToUCallBack(conv, UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    const char byte = static_cast<char>(0x80 + i);
    UChar buffer[4];
    status = U_ZERO_ERROR;
    const int32_t n = ucnv_toUChars(conv, buffer, 4, &byte, 1, &status);
    if (U_SUCCESS(status) && n == 1) out[i] = buffer[0];
  }
  ucnv_close(conv);
  return out;
}
}  // namespace

void append_utf8(std::string& out, char32_t c) {
  if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

char32_t cp1252_char(std::uint8_t byte) {
  if (byte >= 0x80 && byte <= 0x9F) return kCp1252High[byte - 0x80];
  return byte;
}

std::string decode_code_page(View bytes, std::uint16_t code_page) {
  std::string out;
  out.reserve(bytes.size());
  std::optional<std::array<char32_t, 128>> table;
  for (std::uint8_t b : bytes) {
    if (b < 0x80) {
      out.push_back(static_cast<char>(b));
    } else if (has_table(code_page)) {
      if (!table) table = upper_half(code_page);
      append_utf8(out, (*table)[b - 0x80]);
    } else {
      append_utf8(out, cp1252_char(b));
    }
  }
  return out;
}

std::string decode_cp1252_until_nul(View bytes, std::size_t n) {
  std::string out;
  for (std::size_t i = 0; i < n && i < bytes.size() && bytes[i] != 0; ++i) append_utf8(out, cp1252_char(bytes[i]));
  return out;
}

std::string decode_cp1252_count(View bytes, std::size_t n) {
  std::string out;
  for (std::size_t i = 0; i < n && i < bytes.size(); ++i) append_utf8(out, cp1252_char(bytes[i]));
  return out;
}

std::string decode_utf16_units(std::span<const std::uint16_t> units, std::size_t n) {
  std::string out;
  for (std::size_t i = 0; i < n && i < units.size(); ++i) {
    const std::uint16_t u = units[i];
    append_utf8(out, (u >= 0xD800 && u <= 0xDFFF) ? 0xFFFD : u);
  }
  return out;
}

std::string decode_utf16_until_nul(std::span<const std::uint16_t> units) {
  std::string out;
  for (std::size_t i = 0; i < units.size(); ++i) {
    const std::uint16_t u = units[i];
    if (u == 0) break;
    if (u >= 0xD800 && u <= 0xDBFF) {
      if (i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
        append_utf8(out, 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (units[i + 1] - 0xDC00));
        ++i;
        continue;
      }
      append_utf8(out, 0xFFFD);
      continue;
    }
    append_utf8(out, (u >= 0xDC00 && u <= 0xDFFF) ? 0xFFFD : u);
  }
  return out;
}

std::vector<std::uint16_t> utf16_units(View bytes, std::size_t max_units) {
  std::vector<std::uint16_t> out;
  const std::size_t n = std::min(bytes.size() / 2, max_units);
  out.reserve(n);
  for (std::size_t i = 0; i < n; ++i) out.push_back(u16_at(bytes, 2 * i));
  return out;
}

}  // namespace inkwright::docbin::detail
