// SipHash-1-3 with both keys zero, for content hashes that must not depend on
// the process (contours, style run fingerprints).
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

namespace inkwright::layout::detail {

class SipHash13 {
 public:
  void write(const void* data, std::size_t n) {
    const auto* p = static_cast<const std::uint8_t*>(data);
    for (std::size_t i = 0; i < n; ++i) {
      m_tail |= std::uint64_t(p[i]) << (8 * m_ntail);
      if (++m_ntail == 8) {
        block(m_tail);
        m_tail = 0;
        m_ntail = 0;
      }
    }
    m_len += n;
  }
  void write_u8(std::uint8_t v) { write(&v, 1); }
  void write_u32(std::uint32_t v) {
    std::uint8_t b[4] = {std::uint8_t(v), std::uint8_t(v >> 8), std::uint8_t(v >> 16), std::uint8_t(v >> 24)};
    write(b, 4);
  }
  void write_u64(std::uint64_t v) {
    write_u32(std::uint32_t(v));
    write_u32(std::uint32_t(v >> 32));
  }
  void write_f32(float f) {
    std::uint32_t u = 0;
    std::memcpy(&u, &f, 4);
    write_u32(u);
  }
  void write_str(std::string_view s) { write(s.data(), s.size()); }
  [[nodiscard]] std::uint64_t finish() const {
    SipHash13 c = *this;
    const std::uint64_t b = (std::uint64_t(c.m_len & 0xFF) << 56) | c.m_tail;
    c.block(b);
    c.v2 ^= 0xFF;
    for (int i = 0; i < 3; ++i) c.round();
    return c.v0 ^ c.v1 ^ c.v2 ^ c.v3;
  }

 private:
  static std::uint64_t rotl(std::uint64_t x, int b) { return (x << b) | (x >> (64 - b)); }
  void round() {
    v0 += v1; v1 = rotl(v1, 13); v1 ^= v0; v0 = rotl(v0, 32);
    v2 += v3; v3 = rotl(v3, 16); v3 ^= v2;
    v0 += v3; v3 = rotl(v3, 21); v3 ^= v0;
    v2 += v1; v1 = rotl(v1, 17); v1 ^= v2; v2 = rotl(v2, 32);
  }
  void block(std::uint64_t m) {
    v3 ^= m;
    round();
    v0 ^= m;
  }
  std::uint64_t v0 = 0x736f6d6570736575ULL, v1 = 0x646f72616e646f6dULL, v2 = 0x6c7967656e657261ULL,
                v3 = 0x7465646279746573ULL;
  std::uint64_t m_tail = 0;
  std::size_t m_ntail = 0;
  std::uint64_t m_len = 0;
};

}  // namespace inkwright::layout::detail
