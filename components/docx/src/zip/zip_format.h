// Little-endian field access of the zip format, bounds-checked on read.
#pragma once

#include <cstdint>
#include <span>

#include "docx/package.h"

namespace inkwright::docx::detail {

// Reads past the end give 0; callers check ranges before trusting a value.
inline std::uint16_t read_u16(std::span<const std::uint8_t> b, std::uint64_t pos) {
  if (pos > b.size() || b.size() - pos < 2) return 0;
  return static_cast<std::uint16_t>(b[pos] | (b[pos + 1] << 8));
}
inline std::uint32_t read_u32(std::span<const std::uint8_t> b, std::uint64_t pos) {
  if (pos > b.size() || b.size() - pos < 4) return 0;
  return static_cast<std::uint32_t>(b[pos]) | (static_cast<std::uint32_t>(b[pos + 1]) << 8) |
         (static_cast<std::uint32_t>(b[pos + 2]) << 16) | (static_cast<std::uint32_t>(b[pos + 3]) << 24);
}
inline std::uint64_t read_u64(std::span<const std::uint8_t> b, std::uint64_t pos) {
  if (pos > b.size() || b.size() - pos < 8) return 0;
  return static_cast<std::uint64_t>(read_u32(b, pos)) | (static_cast<std::uint64_t>(read_u32(b, pos + 4)) << 32);
}

inline void put_u16(Bytes& out, std::uint16_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}
inline void put_u32(Bytes& out, std::uint32_t v) {
  put_u16(out, static_cast<std::uint16_t>(v));
  put_u16(out, static_cast<std::uint16_t>(v >> 16));
}

}  // namespace inkwright::docx::detail
