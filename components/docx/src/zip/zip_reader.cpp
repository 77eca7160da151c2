// Zip archive reader over bytes in memory. Sizes in the headers are never
// trusted for allocation or bounds: every access is checked against the data.
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "docx/zip.h"
#include "package/utf8.h"
#include "zip/zip_format.h"

namespace inkwright::docx {

namespace {

using detail::read_u16;
using detail::read_u32;
using detail::read_u64;

constexpr std::uint32_t kSigLocal = 0x04034b50;
constexpr std::uint32_t kSigCentral = 0x02014b50;
constexpr std::uint32_t kSigEnd = 0x06054b50;
constexpr std::uint32_t kSigEnd64 = 0x06064b50;
constexpr std::uint32_t kSigEnd64Locator = 0x07064b50;
constexpr std::size_t kEndSize = 22;
constexpr std::size_t kCentralSize = 46;
constexpr std::size_t kLocalSize = 30;

// The upper half of IBM code page 437.
constexpr std::uint16_t kCp437High[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE,
    0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6,
    0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA,
    0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502,
    0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510, 0x2514,
    0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550,
    0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C,
    0x2588, 0x2584, 0x258C, 0x2590, 0x2580, 0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320,
    0x2321, 0x00F7, 0x2248, 0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

std::string decode_name(std::string_view raw, bool utf8) {
  std::string out;
  out.reserve(raw.size());
  if (utf8) {
    detail::utf8_append_lossy(out, raw);
    return out;
  }
  for (char c : raw) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x80) {
      out.push_back(c);
    } else {
      detail::utf8_append_code_point(out, kCp437High[b - 0x80]);
    }
  }
  return out;
}

std::string invalid(std::string_view detail) { return "invalid Zip archive: " + std::string(detail); }
std::string unsupported(std::string_view detail) { return "unsupported Zip archive: " + std::string(detail); }

// Applies a ZIP64 extended-information field to the values that overflowed.
void apply_zip64_extra(std::span<const std::uint8_t> extra, ZipArchive::Record& rec, bool size_overflow,
                       bool csize_overflow, bool offset_overflow) {
  std::size_t pos = 0;
  while (pos + 4 <= extra.size()) {
    const std::uint16_t id = read_u16(extra, pos);
    const std::uint16_t len = read_u16(extra, pos + 2);
    pos += 4;
    if (len > extra.size() - pos) return;
    if (id == 0x0001) {
      std::size_t field = pos;
      const std::size_t end = pos + len;
      if (size_overflow && field + 8 <= end) {
        rec.uncompressed_size = read_u64(extra, field);
        field += 8;
      }
      if (csize_overflow && field + 8 <= end) {
        rec.compressed_size = read_u64(extra, field);
        field += 8;
      }
      if (offset_overflow && field + 8 <= end) rec.local_offset = read_u64(extra, field);
      return;
    }
    pos += len;
  }
}

struct EndRecord {
  std::uint64_t entries = 0;
  std::uint64_t cd_size = 0;
  std::uint64_t cd_offset = 0;
  std::uint64_t record_pos = 0;  // where the (ZIP64) end record starts
};

std::expected<EndRecord, std::string> find_end(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < kEndSize) return std::unexpected(invalid("could not find central directory end"));
  const std::size_t lowest = bytes.size() > kEndSize + 0xFFFF ? bytes.size() - kEndSize - 0xFFFF : 0;
  std::size_t pos = bytes.size() - kEndSize;
  while (true) {
    if (read_u32(bytes, pos) == kSigEnd) break;
    if (pos == lowest) return std::unexpected(invalid("could not find central directory end"));
    --pos;
  }
  const std::uint16_t disk = read_u16(bytes, pos + 4);
  const std::uint16_t cd_disk = read_u16(bytes, pos + 6);
  const std::uint16_t disk_entries = read_u16(bytes, pos + 8);
  EndRecord end;
  end.entries = read_u16(bytes, pos + 10);
  end.cd_size = read_u32(bytes, pos + 12);
  end.cd_offset = read_u32(bytes, pos + 16);
  end.record_pos = pos;
  if (disk != 0 || cd_disk != 0 || disk_entries != end.entries) {
    return std::unexpected(unsupported("multi-disk archives are not supported"));
  }

  if (pos >= 20 && read_u32(bytes, pos - 20) == kSigEnd64Locator) {
    const std::uint32_t locator_disk = read_u32(bytes, pos - 16);
    const std::uint64_t end64_pos = read_u64(bytes, pos - 12);
    const std::uint32_t disks = read_u32(bytes, pos - 4);
    if (locator_disk != 0 || disks > 1) return std::unexpected(unsupported("multi-disk archives are not supported"));
    // Prepended data shifts the recorded offset; the record sits just before the locator.
    std::uint64_t found = end64_pos;
    if (bytes.size() < 56 || found > bytes.size() - 56 || read_u32(bytes, found) != kSigEnd64) {
      if (pos < 20 + 56) return std::unexpected(invalid("invalid ZIP64 end record"));
      found = pos - 20 - 56;
      if (read_u32(bytes, found) != kSigEnd64) return std::unexpected(invalid("invalid ZIP64 end record"));
    }
    const std::uint32_t disk64 = read_u32(bytes, found + 16);
    const std::uint32_t cd_disk64 = read_u32(bytes, found + 20);
    const std::uint64_t disk_entries64 = read_u64(bytes, found + 24);
    end.entries = read_u64(bytes, found + 32);
    end.cd_size = read_u64(bytes, found + 40);
    end.cd_offset = read_u64(bytes, found + 48);
    end.record_pos = found;
    if (disk64 != 0 || cd_disk64 != 0 || disk_entries64 != end.entries) {
      return std::unexpected(unsupported("multi-disk archives are not supported"));
    }
  }
  return end;
}

}  // namespace

std::expected<ZipArchive, std::string> ZipArchive::open(std::span<const std::uint8_t> bytes) {
  auto end = find_end(bytes);
  if (!end) return std::unexpected(std::move(end.error()));

  ZipArchive archive;
  archive.m_bytes = bytes;
  if (end->cd_size > end->record_pos) return std::unexpected(invalid("central directory extends past its end record"));
  // Data prepended to the archive moves every recorded offset by the same amount.
  const std::uint64_t cd_start = end->record_pos - end->cd_size;
  if (cd_start < end->cd_offset) return std::unexpected(invalid("central directory offset out of range"));
  archive.m_base = cd_start - end->cd_offset;

  std::unordered_map<std::string, std::size_t> by_name;
  std::uint64_t pos = cd_start;
  const std::uint64_t cd_end = end->record_pos;
  for (std::uint64_t i = 0; i < end->entries; ++i) {
    if (pos > cd_end || cd_end - pos < kCentralSize || read_u32(bytes, pos) != kSigCentral) {
      return std::unexpected(invalid("invalid central directory record"));
    }
    Record rec;
    rec.flags = read_u16(bytes, pos + 8);
    rec.method = read_u16(bytes, pos + 10);
    rec.crc32 = read_u32(bytes, pos + 16);
    rec.compressed_size = read_u32(bytes, pos + 20);
    rec.uncompressed_size = read_u32(bytes, pos + 24);
    const std::uint16_t name_len = read_u16(bytes, pos + 28);
    const std::uint16_t extra_len = read_u16(bytes, pos + 30);
    const std::uint16_t comment_len = read_u16(bytes, pos + 32);
    const std::uint16_t disk_start = read_u16(bytes, pos + 34);
    rec.local_offset = read_u32(bytes, pos + 42);
    const std::uint64_t record_len = kCentralSize + std::uint64_t{name_len} + extra_len + comment_len;
    if (cd_end - pos < record_len) return std::unexpected(invalid("central directory record out of range"));
    const auto name_bytes = bytes.subspan(pos + kCentralSize, name_len);
    const auto extra = bytes.subspan(pos + kCentralSize + name_len, extra_len);
    apply_zip64_extra(extra, rec, rec.uncompressed_size == 0xFFFFFFFF, rec.compressed_size == 0xFFFFFFFF,
                      rec.local_offset == 0xFFFFFFFF);
    if (disk_start != 0 && disk_start != 0xFFFF) {
      return std::unexpected(unsupported("multi-disk archives are not supported"));
    }
    rec.name = decode_name(as_text(name_bytes), (rec.flags & 0x0800) != 0);
    pos += record_len;

    auto [it, inserted] = by_name.try_emplace(rec.name, archive.m_records.size());
    if (inserted) {
      archive.m_records.push_back(std::move(rec));
    } else {
      archive.m_records[it->second] = std::move(rec);
    }
  }
  return archive;
}

const std::string& ZipArchive::entry_name(std::size_t index) const { return m_records.at(index).name; }

std::expected<std::size_t, std::string> ZipArchive::find(std::string_view name) const {
  for (std::size_t i = 0; i < m_records.size(); ++i) {
    if (m_records[i].name == name) return i;
  }
  return std::unexpected(std::string("specified file not found in archive"));
}

std::expected<ZipEntry, std::string> ZipArchive::entry(std::size_t index) const {
  if (index >= m_records.size()) return std::unexpected(std::string("specified file not found in archive"));
  const Record& rec = m_records[index];
  const std::uint64_t local = rec.local_offset + m_base;
  if (local < rec.local_offset || local > m_bytes.size() || m_bytes.size() - local < kLocalSize) {
    return std::unexpected(invalid("local file header out of range"));
  }
  if (read_u32(m_bytes, local) != kSigLocal) return std::unexpected(invalid("Invalid local file header"));
  const std::uint16_t local_flags = read_u16(m_bytes, local + 6);
  if (((rec.flags | local_flags) & 0x0001) != 0 || rec.method == 99) {
    return std::unexpected(unsupported("Password required to decrypt file"));
  }
  if (rec.method != 0 && rec.method != 8) return std::unexpected(unsupported("Compression method not supported"));
  const std::uint64_t header_len = kLocalSize + std::uint64_t{read_u16(m_bytes, local + 26)} + read_u16(m_bytes, local + 28);
  if (m_bytes.size() - local < header_len) return std::unexpected(invalid("local file header out of range"));

  ZipEntry entry;
  entry.name = rec.name;
  entry.uncompressed_size = rec.uncompressed_size;
  entry.compressed_size = rec.compressed_size;
  entry.crc32 = rec.crc32;
  entry.method = rec.method;
  entry.data_offset = local + header_len;
  return entry;
}

std::expected<Bytes, std::string> ZipArchive::read(const ZipEntry& entry, std::uint64_t max_bytes,
                                                    std::uint64_t reserve_cap) const {
  if (entry.data_offset > m_bytes.size()) return std::unexpected(invalid("entry data out of range"));
  const std::uint64_t available = m_bytes.size() - entry.data_offset;
  const auto* data = m_bytes.data() + entry.data_offset;
  Bytes out;
  out.reserve(static_cast<std::size_t>(std::min({entry.uncompressed_size, reserve_cap, max_bytes})));

  if (entry.method == 0) {
    if (entry.compressed_size > available) return std::unexpected(invalid("entry data is truncated"));
    const std::uint64_t take = std::min(entry.compressed_size, max_bytes);
    out.assign(data, data + take);
    if (take == entry.compressed_size && zip_crc32(out) != entry.crc32) {
      return std::unexpected(invalid("checksum mismatch"));
    }
    return out;
  }

  z_stream stream{};
  if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) return std::unexpected(std::string("i/o error"));
  std::uint64_t input_left = std::min(entry.compressed_size, available);
  const bool input_cut = entry.compressed_size > available;
  stream.next_in = const_cast<Bytef*>(data);
  bool ended = false;
  std::string failure;
  constexpr std::size_t kChunk = 1 << 16;
  while (out.size() < max_bytes) {
    if (stream.avail_in == 0 && input_left > 0) {
      const auto feed = static_cast<uInt>(std::min<std::uint64_t>(input_left, 1u << 30));
      stream.avail_in = feed;
      input_left -= feed;
    }
    // The reserved room (the declared size, capped) is filled by one call; past it, 64 KiB at a time.
    const std::size_t want = std::min<std::size_t>(std::max(kChunk, out.capacity() - out.size()), 1u << 30);
    const std::size_t room = static_cast<std::size_t>(std::min<std::uint64_t>(want, max_bytes - out.size()));
    const std::size_t before = out.size();
    out.resize(before + room);
    stream.next_out = out.data() + before;
    stream.avail_out = static_cast<uInt>(room);
    const int rc = inflate(&stream, Z_NO_FLUSH);
    out.resize(before + (room - stream.avail_out));
    if (rc == Z_STREAM_END) {
      ended = true;
      break;
    }
    if (rc == Z_DATA_ERROR || rc == Z_NEED_DICT || rc == Z_MEM_ERROR) {
      failure = invalid("corrupt deflate stream");
      break;
    }
    if (rc == Z_BUF_ERROR || (stream.avail_in == 0 && input_left == 0 && out.size() == before)) {
      failure = invalid(input_cut ? "entry data is truncated" : "deflate stream ends early");
      break;
    }
  }
  inflateEnd(&stream);
  if (!failure.empty()) return std::unexpected(std::move(failure));
  if (ended && zip_crc32(out) != entry.crc32) return std::unexpected(invalid("checksum mismatch"));
  return out;
}

std::uint32_t zip_crc32(std::span<const std::uint8_t> bytes, std::uint32_t crc) {
  uLong value = crc;
  while (!bytes.empty()) {
    const auto n = static_cast<uInt>(std::min<std::size_t>(bytes.size(), 1u << 30));
    value = ::crc32(value, bytes.data(), n);
    bytes = bytes.subspan(n);
  }
  return static_cast<std::uint32_t>(value);
}

}  // namespace inkwright::docx
