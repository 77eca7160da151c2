// WOFF 1.0: a table directory of zlib-compressed (or stored) font tables,
// rebuilt here into a plain font with 4-byte aligned tables.
#include "user/woff.h"

#include <zlib.h>

#include <algorithm>

#include "catalog/sfnt.h"

namespace inkwright::fonts::detail {
namespace {

constexpr std::size_t kHeaderBytes = 44;
constexpr std::size_t kEntryBytes = 20;

void put16(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v) {
  out[at] = static_cast<std::uint8_t>(v >> 8);
  out[at + 1] = static_cast<std::uint8_t>(v);
}
void put32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v) {
  put16(out, at, v >> 16);
  put16(out, at + 2, v & 0xFFFF);
}
std::size_t align4(std::size_t n) { return (n + 3) & ~std::size_t{3}; }

struct Entry {
  std::uint32_t tag, offset, comp_length, orig_length, checksum;
};

}  // namespace

std::expected<std::vector<std::uint8_t>, WoffFailure> decode_woff(std::span<const std::uint8_t> data) {
  const auto damaged = std::unexpected(WoffFailure{});
  if (data.size() < kHeaderBytes || be32(data, 0) != tag32("wOFF")) return damaged;
  const std::uint32_t flavor = be32(data, 4);
  const std::uint16_t count = be16(data, 12);
  if (count == 0 || kHeaderBytes + std::size_t{count} * kEntryBytes > data.size()) return damaged;

  std::vector<Entry> entries;
  entries.reserve(count);
  std::size_t total = 12 + 16 * std::size_t{count};
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t at = kHeaderBytes + i * kEntryBytes;
    const Entry e{be32(data, at), be32(data, at + 4), be32(data, at + 8), be32(data, at + 12), be32(data, at + 16)};
    if (e.offset > data.size() || e.comp_length > data.size() - e.offset || e.comp_length > e.orig_length)
      return damaged;
    total += align4(e.orig_length);
    if (total > kMaxDecodedFontBytes) return std::unexpected(WoffFailure{WoffFailure::Kind::TooLarge, total});
    entries.push_back(e);
  }
  // The plain font's directory is sorted by tag; a lookup relies on it.
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.tag < b.tag; });
  for (std::size_t i = 1; i < entries.size(); ++i)
    if (entries[i].tag == entries[i - 1].tag) return damaged;

  std::vector<std::uint8_t> out(total, 0);
  put32(out, 0, flavor);
  put16(out, 4, count);
  std::uint32_t power = 1, log2 = 0;
  while (power * 2 <= count) {
    power *= 2;
    ++log2;
  }
  put16(out, 6, power * 16);
  put16(out, 8, log2);
  put16(out, 10, count * 16 - power * 16);
  std::size_t at = 12 + 16 * std::size_t{count};
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const Entry& e = entries[i];
    const std::size_t rec = 12 + 16 * i;
    put32(out, rec, e.tag);
    put32(out, rec + 4, e.checksum);
    put32(out, rec + 8, static_cast<std::uint32_t>(at));
    put32(out, rec + 12, e.orig_length);
    const std::uint8_t* source = data.data() + e.offset;
    if (e.comp_length == e.orig_length) {
      std::copy_n(source, e.orig_length, out.begin() + static_cast<std::ptrdiff_t>(at));
    } else {
      uLongf length = e.orig_length;
      if (uncompress(out.data() + at, &length, source, e.comp_length) != Z_OK || length != e.orig_length)
        return damaged;
    }
    at += align4(e.orig_length);
  }
  return out;
}

}  // namespace inkwright::fonts::detail
