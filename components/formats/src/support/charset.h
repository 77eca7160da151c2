// Byte-to-UTF-8 decoding by code page or charset label, through the platform's
// converters; ICU stays inside charset.cpp.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace inkwright::formats::detail {

/// True when bytes of the Windows code page can be decoded.
[[nodiscard]] bool code_page_supported(std::uint32_t code_page);

/// Decodes bytes of a Windows code page (1252, 932, 10000 ...) to UTF-8;
/// malformed or undefined bytes become U+FFFD. Unknown pages read as 1252.
[[nodiscard]] std::string decode_code_page(std::string_view bytes, std::uint32_t code_page);

/// Decodes bytes in the encoding of a charset label ("shift_jis", "utf-8",
/// "iso-8859-1" ...); nothing when the label names no known encoding.
[[nodiscard]] std::optional<std::string> decode_with_charset(std::string_view bytes, std::string_view label);

/// The statistical guess of a legacy encoding's name, if any.
[[nodiscard]] std::optional<std::string> detect_charset(std::string_view bytes);

/// True when the bytes are well-formed UTF-8.
[[nodiscard]] bool is_valid_utf8(std::string_view bytes);

/// Appends the UTF-8 form of a scalar value (surrogates and values above
/// U+10FFFF as U+FFFD).
void append_utf8(std::string& out, char32_t c);

}  // namespace inkwright::formats::detail
