// Standard base64 (RFC 4648 alphabet with "+" and "/", "=" padding), with a
// strict decoder: canonical padding, zero trailing bits, no other characters.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace inkwright::docx::detail {

[[nodiscard]] std::string base64_encode(std::span<const std::uint8_t> bytes);
/// None when the text is not canonical base64.
[[nodiscard]] std::optional<std::vector<std::uint8_t>> base64_decode(std::string_view text);

}  // namespace inkwright::docx::detail
