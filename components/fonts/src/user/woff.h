// The WOFF 1.0 and 2.0 decoders: web-font data back to the plain font it wraps.
#pragma once

#include <cstdint>
#include <expected>
#include <span>
#include <string>
#include <vector>

namespace inkwright::fonts::detail {

/// Largest plain font a web font may decode to.
inline constexpr std::size_t kMaxDecodedFontBytes = 134'217'728;

struct WoffFailure {
  enum class Kind { Damaged, TooLarge };
  Kind kind = Kind::Damaged;
  std::uint64_t size = 0;  ///< TooLarge: the decoded length
};

/// The plain font of a WOFF 1.0 file. Every read is bounded; a damaged file is
/// a failure, and the decoded length is checked before anything is allocated.
[[nodiscard]] std::expected<std::vector<std::uint8_t>, WoffFailure> decode_woff(std::span<const std::uint8_t> data);

/// The plain font of a WOFF 2.0 file, with the same bounds: the decoded
/// length the header announces is checked before anything is allocated.
[[nodiscard]] std::expected<std::vector<std::uint8_t>, WoffFailure> decode_woff2(std::span<const std::uint8_t> data);

}  // namespace inkwright::fonts::detail
