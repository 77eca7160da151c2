// Zip container over bytes in memory: an archive reader (ZIP64, Stored and
// Deflate, CRC-32 checked), an archive writer, and the package read that turns
// an archive into a PartMap under the container limits.
#pragma once

#include <cstdint>
#include <expected>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "docx/package.h"

namespace inkwright::docx {

/// Limits of the container, in bytes of uncompressed content.
inline constexpr std::size_t kZipMaxEntries = 20'000;
inline constexpr std::uint64_t kZipMaxPartSize = 268'435'456;     // 256 MiB
inline constexpr std::uint64_t kZipMaxTotalSize = 536'870'912;    // 512 MiB
inline constexpr std::uint64_t kZipMaxReserve = 16'777'216;       // 16 MiB

/// One opened entry of an archive.
struct ZipEntry {
  std::string name;                  ///< decoded as UTF-8 (flag bit 11) or code page 437
  std::uint64_t uncompressed_size = 0;  ///< as declared; never trusted for allocation
  std::uint64_t compressed_size = 0;
  std::uint32_t crc32 = 0;
  std::uint16_t method = 0;          ///< 0 stored, 8 deflate
  std::uint64_t data_offset = 0;     ///< start of the entry's data in the archive bytes
};

/// Reader of a zip archive held in memory. The bytes must outlive the reader.
/// Error texts are the reader's own: "i/o error", "invalid Zip archive: ...",
/// "unsupported Zip archive: ...", "specified file not found in archive".
class ZipArchive {
 public:
  /// Locates the end records (ZIP64 included) and reads the central directory.
  /// Of two central-directory records with the same name the later one's data
  /// is used, in the place of the first.
  [[nodiscard]] static std::expected<ZipArchive, std::string> open(std::span<const std::uint8_t> bytes);

  [[nodiscard]] std::size_t entry_count() const { return m_records.size(); }

  /// The entry's name as decoded from the central directory (no validation).
  [[nodiscard]] const std::string& entry_name(std::size_t index) const;

  /// Opens entry `index`: checks its local header and refuses encrypted entries
  /// and methods other than Stored and Deflate.
  [[nodiscard]] std::expected<ZipEntry, std::string> entry(std::size_t index) const;

  /// Index of the entry with exactly this name, or "specified file not found in archive".
  [[nodiscard]] std::expected<std::size_t, std::string> find(std::string_view name) const;

  /// Reads the entry's content, stopping after `max_bytes` bytes of output (so
  /// a caller passing limit + 1 can tell that a limit was passed). The CRC-32
  /// is checked when the data ends within `max_bytes`. At most
  /// min(declared size, `reserve_cap`) bytes are reserved before reading.
  [[nodiscard]] std::expected<Bytes, std::string> read(const ZipEntry& entry, std::uint64_t max_bytes,
                                                       std::uint64_t reserve_cap = kZipMaxReserve) const;

  struct Record {
    std::string name;
    std::uint16_t flags = 0;
    std::uint16_t method = 0;
    std::uint32_t crc32 = 0;
    std::uint64_t compressed_size = 0;
    std::uint64_t uncompressed_size = 0;
    std::uint64_t local_offset = 0;
  };

 private:
  std::span<const std::uint8_t> m_bytes;
  std::uint64_t m_base = 0;  // bytes prepended before the archive proper
  std::vector<Record> m_records;
};

/// How the writer stores one entry.
enum class ZipMethod : std::uint8_t { Stored, Deflate };

/// Stored for names ending in .png, .jpg, .jpeg, .gif or .webp (ASCII case
/// ignored): those are compressed already. Deflate for everything else.
[[nodiscard]] ZipMethod zip_method_for_name(std::string_view name);

/// Writer of a zip archive in memory. Every entry carries the DOS time stamp
/// 1980-01-01 00:00:00 and Unix mode 0644; Deflate uses level 6; no ZIP64, so
/// sizes and offsets must stay below 4 GiB.
class ZipWriter {
 public:
  /// Adds an entry; fails on a duplicate name or an entry too large without ZIP64.
  [[nodiscard]] std::expected<void, std::string> add(std::string_view name, std::span<const std::uint8_t> data,
                                                     ZipMethod method);
  [[nodiscard]] std::expected<void, std::string> add(std::string_view name, std::string_view data,
                                                     ZipMethod method) {
    return add(name, std::span(reinterpret_cast<const std::uint8_t*>(data.data()), data.size()), method);
  }
  /// Writes the central directory and returns the archive. The writer is empty afterwards.
  [[nodiscard]] std::expected<Bytes, std::string> finish();

 private:
  struct Written {
    std::string name;
    std::uint16_t method;
    std::uint32_t crc32;
    std::uint32_t compressed_size;
    std::uint32_t uncompressed_size;
    std::uint32_t offset;
  };
  Bytes m_out;
  std::vector<Written> m_entries;
  std::set<std::string, std::less<>> m_names;
};

/// Turns the bytes of a zip container into a PartMap under the container
/// limits. Unreadable entries are skipped with a warning; folder entries are
/// dropped; part names are normalised, and a name that leaves the package is
/// skipped with a warning.
[[nodiscard]] std::expected<PartMap, DocxError> read_zip_parts(std::span<const std::uint8_t> bytes);

/// CRC-32 (IEEE) of bytes, continuing from `crc`.
[[nodiscard]] std::uint32_t zip_crc32(std::span<const std::uint8_t> bytes, std::uint32_t crc = 0);

}  // namespace inkwright::docx
