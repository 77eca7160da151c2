// Zip archive writer in memory with fixed entry metadata, so that saving the
// same parts twice gives the same bytes.
#include <zlib.h>

#include <algorithm>

#include "docx/zip.h"
#include "zip/zip_format.h"

namespace inkwright::docx {

namespace {

using detail::put_u16;
using detail::put_u32;

constexpr std::uint16_t kDosTime = 0;                        // 00:00:00
constexpr std::uint16_t kDosDate = (0 << 9) | (1 << 5) | 1;  // 1980-01-01
constexpr std::uint16_t kVersionNeeded = 20;
constexpr std::uint16_t kVersionMadeBy = (3 << 8) | 20;      // Unix host
constexpr std::uint32_t kExternalAttrs = 0100644u << 16;     // regular file, mode 0644
constexpr std::uint64_t kMax32 = 0xFFFFFFFFu;

char ascii_lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool ends_with_folded(std::string_view name, std::string_view suffix) {
  if (name.size() < suffix.size()) return false;
  const auto tail = name.substr(name.size() - suffix.size());
  for (std::size_t i = 0; i < tail.size(); ++i) {
    if (ascii_lower(tail[i]) != suffix[i]) return false;
  }
  return true;
}

std::expected<Bytes, std::string> deflate_level6(std::span<const std::uint8_t> data) {
  z_stream stream{};
  if (deflateInit2(&stream, 6, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
    return std::unexpected(std::string("cannot start compression"));
  }
  Bytes out(deflateBound(&stream, static_cast<uLong>(data.size())));
  stream.next_in = const_cast<Bytef*>(data.data());
  stream.avail_in = static_cast<uInt>(data.size());
  stream.next_out = out.data();
  stream.avail_out = static_cast<uInt>(out.size());
  const int rc = deflate(&stream, Z_FINISH);
  const auto written = stream.total_out;
  deflateEnd(&stream);
  if (rc != Z_STREAM_END) return std::unexpected(std::string("compression failed"));
  out.resize(written);
  return out;
}

bool needs_utf8_flag(std::string_view name) {
  return std::any_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

}  // namespace

ZipMethod zip_method_for_name(std::string_view name) {
  for (std::string_view ext : {".png", ".jpg", ".jpeg", ".gif", ".webp"}) {
    if (ends_with_folded(name, ext)) return ZipMethod::Stored;
  }
  return ZipMethod::Deflate;
}

std::expected<void, std::string> ZipWriter::add(std::string_view name, std::span<const std::uint8_t> data,
                                                ZipMethod method) {
  if (m_names.contains(name)) return std::unexpected("duplicate zip entry name: " + std::string(name));
  if (name.size() > 0xFFFF) return std::unexpected("zip entry name too long: " + std::string(name.substr(0, 64)));
  const std::string too_large = "zip entry " + std::string(name) + " is too large for an archive without ZIP64";
  if (data.size() >= kMax32 || m_out.size() >= kMax32 || m_entries.size() >= 0xFFFF) {
    return std::unexpected(too_large);
  }
  Bytes compressed;
  std::span<const std::uint8_t> payload = data;
  if (method == ZipMethod::Deflate) {
    auto deflated = deflate_level6(data);
    if (!deflated) return std::unexpected(std::move(deflated.error()));
    compressed = std::move(*deflated);
    payload = compressed;
  }
  if (m_out.size() + 30 + name.size() + payload.size() >= kMax32) return std::unexpected(too_large);

  Written w{std::string(name), static_cast<std::uint16_t>(method == ZipMethod::Stored ? 0 : 8), zip_crc32(data),
            static_cast<std::uint32_t>(payload.size()), static_cast<std::uint32_t>(data.size()),
            static_cast<std::uint32_t>(m_out.size())};
  put_u32(m_out, 0x04034b50);
  put_u16(m_out, kVersionNeeded);
  put_u16(m_out, needs_utf8_flag(name) ? 0x0800 : 0);
  put_u16(m_out, w.method);
  put_u16(m_out, kDosTime);
  put_u16(m_out, kDosDate);
  put_u32(m_out, w.crc32);
  put_u32(m_out, w.compressed_size);
  put_u32(m_out, w.uncompressed_size);
  put_u16(m_out, static_cast<std::uint16_t>(name.size()));
  put_u16(m_out, 0);
  m_out.insert(m_out.end(), name.begin(), name.end());
  m_out.insert(m_out.end(), payload.begin(), payload.end());
  m_names.insert(w.name);
  m_entries.push_back(std::move(w));
  return {};
}

std::expected<Bytes, std::string> ZipWriter::finish() {
  const std::uint64_t cd_offset = m_out.size();
  for (const auto& e : m_entries) {
    put_u32(m_out, 0x02014b50);
    put_u16(m_out, kVersionMadeBy);
    put_u16(m_out, kVersionNeeded);
    put_u16(m_out, needs_utf8_flag(e.name) ? 0x0800 : 0);
    put_u16(m_out, e.method);
    put_u16(m_out, kDosTime);
    put_u16(m_out, kDosDate);
    put_u32(m_out, e.crc32);
    put_u32(m_out, e.compressed_size);
    put_u32(m_out, e.uncompressed_size);
    put_u16(m_out, static_cast<std::uint16_t>(e.name.size()));
    put_u16(m_out, 0);  // extra
    put_u16(m_out, 0);  // comment
    put_u16(m_out, 0);  // disk
    put_u16(m_out, 0);  // internal attributes
    put_u32(m_out, kExternalAttrs);
    put_u32(m_out, e.offset);
    m_out.insert(m_out.end(), e.name.begin(), e.name.end());
  }
  const std::uint64_t cd_size = m_out.size() - cd_offset;
  if (cd_offset >= kMax32 || cd_size >= kMax32) {
    m_out.clear();
    m_entries.clear();
    m_names.clear();
    return std::unexpected(std::string("zip archive is too large without ZIP64"));
  }
  put_u32(m_out, 0x06054b50);
  put_u16(m_out, 0);
  put_u16(m_out, 0);
  put_u16(m_out, static_cast<std::uint16_t>(m_entries.size()));
  put_u16(m_out, static_cast<std::uint16_t>(m_entries.size()));
  put_u32(m_out, static_cast<std::uint32_t>(cd_size));
  put_u32(m_out, static_cast<std::uint32_t>(cd_offset));
  put_u16(m_out, 0);
  Bytes result = std::move(m_out);
  m_out = {};
  m_entries.clear();
  m_names.clear();
  return result;
}

}  // namespace inkwright::docx
