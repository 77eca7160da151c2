// Base64 (standard alphabet, padded) for the byte blobs of the native format,
// and the UTF-8 text of one character.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace inkwright::engine::native {

[[nodiscard]] std::string base64_encode(std::span<const std::uint8_t> bytes);
/// A character outside the Unicode range or a surrogate gives U+FFFD.
[[nodiscard]] std::string utf8_of(char32_t c);

}  // namespace inkwright::engine::native
