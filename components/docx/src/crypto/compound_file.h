// OLE compound files in memory: the little the encrypted-package code needs
// of reading and writing them.
#pragma once

#include <cstdint>
#include <expected>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace inkwright::docx::detail {

enum class CompoundEntryKind : std::uint8_t { Missing, Stream, Storage };

struct CompoundReadError {
  enum class Kind : std::uint8_t { Unreadable, TooLarge };
  Kind kind = Kind::Unreadable;
  std::string message;  ///< the facility's text for `Unreadable`
};

/// A compound file opened over bytes the caller keeps alive.
class CompoundReader {
 public:
  /// Fails with the facility's error text.
  [[nodiscard]] static std::expected<CompoundReader, std::string> open(
      std::span<const std::uint8_t> bytes);

  CompoundReader(CompoundReader&&) noexcept;
  CompoundReader& operator=(CompoundReader&&) noexcept;
  ~CompoundReader();

  /// What the entry at `path` (names joined by '/', from the root) is.
  [[nodiscard]] CompoundEntryKind kind(std::string_view path) const;
  /// The whole stream at `path`, at most `limit` bytes long.
  [[nodiscard]] std::expected<std::vector<std::uint8_t>, CompoundReadError> read_stream(
      std::string_view path, std::uint64_t limit) const;

 private:
  struct Impl;
  explicit CompoundReader(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> m_impl;
};

/// One entry to write: storages along `path` are created when missing; the
/// last name is a stream holding `data`, or an empty storage when `storage`.
struct CompoundEntry {
  std::vector<std::string> path;
  std::span<const std::uint8_t> data;  ///< kept alive by the caller
  bool storage = false;
};

/// A version-3 compound file (512-byte sectors) with the entries created in
/// order. Fails with the facility's error text.
[[nodiscard]] std::expected<std::vector<std::uint8_t>, std::string> write_compound_file(
    std::span<const CompoundEntry> entries);

/// True when the bytes start with the compound-file signature.
[[nodiscard]] bool has_compound_signature(std::span<const std::uint8_t> bytes);

}  // namespace inkwright::docx::detail
