// Small text helpers of the password and descriptor code.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include <base/unicode.h>

#include "docx/crypto.h"

namespace inkwright::docx::detail {

/// The text's code points; an ill-formed UTF-8 sequence counts as one U+FFFD
/// per bad byte.
[[nodiscard]] std::vector<char32_t, WipingAllocator<char32_t>> utf8_code_points(
    std::string_view text);

/// The text as UTF-16LE bytes, no terminator and no byte-order mark.
[[nodiscard]] SecretBytes utf16le_bytes(std::string_view text);

/// The text without leading and trailing Unicode White_Space characters.
[[nodiscard]] inline std::string_view trim_unicode_space(std::string_view text) {
  return base::trim_white_space(text);
}

/// A non-empty run of ASCII digits with at most one leading "+", fitting 64
/// bits; nothing is trimmed.
[[nodiscard]] std::optional<std::uint64_t> parse_unsigned(std::string_view text);

}  // namespace inkwright::docx::detail
