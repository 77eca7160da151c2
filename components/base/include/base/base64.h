// Base64 with the standard alphabet ("+" and "/", "=" padding): an encoder, a
// strict decoder for stored values that must round-trip, and a lenient decoder
// for data that people and other programs hand over.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace inkwright::base {

/// Padded standard base64 without line breaks.
[[nodiscard]] std::string base64_encode(std::span<const std::uint8_t> bytes);

/// Only canonical text: a multiple of four characters, "=" only as the final
/// padding, zero bits after the last whole byte, no other character (white
/// space included). None otherwise.
[[nodiscard]] std::optional<std::vector<std::uint8_t>> base64_decode(std::string_view text);

/// Accepts both alphabets ("+/" and "-_") and skips ASCII white space and "="
/// anywhere; none only for any other character. A lone trailing character
/// (too short for a byte) and the unused bits of the last one are dropped.
[[nodiscard]] std::optional<std::vector<std::uint8_t>> base64_decode_lenient(
    std::string_view text);

}  // namespace inkwright::base
