// Table-driven base64 coders; picture blobs run to megabytes, so each output is
// sized once up front and the inner loops touch no branches per character.
#include "base/base64.h"

#include <array>

namespace inkwright::base {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::uint8_t kBad = 0xFF;
constexpr std::uint8_t kSkip = 0xFE;

// Sextet of each byte: kBad for characters outside the alphabet.
constexpr std::array<std::uint8_t, 256> make_strict_table() {
  std::array<std::uint8_t, 256> t{};
  t.fill(kBad);
  for (std::uint8_t i = 0; i < 64; ++i) t[static_cast<unsigned char>(kAlphabet[i])] = i;
  return t;
}

// As the strict table, plus the URL-safe alphabet and the characters to skip.
constexpr std::array<std::uint8_t, 256> make_lenient_table() {
  std::array<std::uint8_t, 256> t = make_strict_table();
  t['-'] = 62;
  t['_'] = 63;
  for (unsigned char c : {' ', '\t', '\n', '\r', '\f', '\v', '='}) t[c] = kSkip;
  return t;
}

constexpr std::array<std::uint8_t, 256> kStrict = make_strict_table();
constexpr std::array<std::uint8_t, 256> kLenient = make_lenient_table();

std::uint8_t sextet(const std::array<std::uint8_t, 256>& table, char c) {
  return table[static_cast<unsigned char>(c)];
}

}  // namespace

std::string base64_encode(std::span<const std::uint8_t> bytes) {
  const std::size_t whole = bytes.size() / 3;
  const std::size_t rest = bytes.size() % 3;
  std::string out((whole + (rest != 0 ? 1 : 0)) * 4, '=');
  char* o = out.data();
  const std::uint8_t* p = bytes.data();
  for (std::size_t i = 0; i < whole; ++i, p += 3, o += 4) {
    const std::uint32_t v = (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2];
    o[0] = kAlphabet[v >> 18];
    o[1] = kAlphabet[(v >> 12) & 63];
    o[2] = kAlphabet[(v >> 6) & 63];
    o[3] = kAlphabet[v & 63];
  }
  if (rest != 0) {
    std::uint32_t v = std::uint32_t{p[0]} << 16;
    if (rest == 2) v |= std::uint32_t{p[1]} << 8;
    o[0] = kAlphabet[v >> 18];
    o[1] = kAlphabet[(v >> 12) & 63];
    if (rest == 2) o[2] = kAlphabet[(v >> 6) & 63];
  }
  return out;
}

std::optional<std::vector<std::uint8_t>> base64_decode(std::string_view text) {
  if (text.size() % 4 != 0) return std::nullopt;
  if (text.empty()) return std::vector<std::uint8_t>{};
  std::size_t pad = 0;
  if (text.back() == '=') pad = text[text.size() - 2] == '=' ? 2 : 1;
  const std::size_t groups = text.size() / 4;
  std::vector<std::uint8_t> out(groups * 3 - pad);
  std::uint8_t* o = out.data();
  // Every group but the last has four data characters.
  for (std::size_t g = 0; g + 1 < groups; ++g, o += 3) {
    const char* s = text.data() + g * 4;
    const std::uint8_t a = sextet(kStrict, s[0]), b = sextet(kStrict, s[1]), c = sextet(kStrict, s[2]),
                       d = sextet(kStrict, s[3]);
    if ((a | b | c | d) & 0xC0) return std::nullopt;
    const std::uint32_t v = (std::uint32_t{a} << 18) | (std::uint32_t{b} << 12) | (std::uint32_t{c} << 6) | d;
    o[0] = static_cast<std::uint8_t>(v >> 16);
    o[1] = static_cast<std::uint8_t>(v >> 8);
    o[2] = static_cast<std::uint8_t>(v);
  }
  const char* s = text.data() + (groups - 1) * 4;
  const std::size_t data_chars = 4 - pad;
  std::uint32_t v = 0;
  for (std::size_t j = 0; j < 4; ++j) {
    std::uint8_t x = 0;
    if (j < data_chars) {
      x = sextet(kStrict, s[j]);
      if (x & 0xC0) return std::nullopt;
    }
    v = (v << 6) | x;
  }
  // Bits past the last whole byte must be zero, or the text has two spellings.
  if ((data_chars == 2 && (v & 0xFFFF) != 0) || (data_chars == 3 && (v & 0xFF) != 0)) return std::nullopt;
  o[0] = static_cast<std::uint8_t>(v >> 16);
  if (data_chars >= 3) o[1] = static_cast<std::uint8_t>(v >> 8);
  if (data_chars == 4) o[2] = static_cast<std::uint8_t>(v);
  return out;
}

std::optional<std::vector<std::uint8_t>> base64_decode_lenient(std::string_view text) {
  std::vector<std::uint8_t> out;
  out.reserve(text.size() / 4 * 3 + 3);
  std::uint32_t acc = 0;
  int count = 0;
  for (char ch : text) {
    const std::uint8_t x = sextet(kLenient, ch);
    if (x == kSkip) continue;
    if (x == kBad) return std::nullopt;
    acc = (acc << 6) | x;
    if (++count == 4) {
      out.push_back(static_cast<std::uint8_t>(acc >> 16));
      out.push_back(static_cast<std::uint8_t>(acc >> 8));
      out.push_back(static_cast<std::uint8_t>(acc));
      acc = 0;
      count = 0;
    }
  }
  if (count >= 2) {
    acc <<= 6 * (4 - count);
    out.push_back(static_cast<std::uint8_t>(acc >> 16));
    if (count == 3) out.push_back(static_cast<std::uint8_t>(acc >> 8));
  }
  return out;
}

}  // namespace inkwright::base
