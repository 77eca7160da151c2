// Writing recovery snapshots: a buffered file writer that refuses to go past
// a byte budget, and the JSON forms of a recovery copy's description.
#pragma once

#include <cstddef>
#include <cstdint>
#include <expected>
#include <memory>
#include <string>
#include <string_view>

#include <base/json.h>
#include <base/json_writer.h>
#include <engine/recovery_files.h>

namespace inkwright::engine {

inline constexpr std::string_view kRecoverySizeLimitText = "recovery snapshot or folder size limit exceeded";

/// A buffered writer over an open file that accepts at most `remaining`
/// more bytes. Owns the descriptor: dropping the writer hands buffered bytes
/// to the file (ignoring a failure) and closes it.
class CappedWriter {
public:
  static constexpr std::size_t kBufferSize = 8192;

  CappedWriter(int fd, std::uint64_t budget);
  ~CappedWriter();
  CappedWriter(const CappedWriter&) = delete;
  CappedWriter& operator=(const CappedWriter&) = delete;

  [[nodiscard]] std::uint64_t remaining() const { return m_remaining; }
  /// Set once a write was refused for the budget; never cleared.
  [[nodiscard]] bool limit_hit() const { return m_limit_hit; }

  /// Hands the buffered bytes to the file.
  [[nodiscard]] std::expected<void, std::string> flush();
  /// Flushes, forces the file's data to the storage device and closes it.
  [[nodiscard]] std::expected<void, std::string> sync_and_close();

private:
  friend std::expected<void, std::string> capped_write_all(CappedWriter& writer, std::string_view bytes);

  std::expected<std::size_t, std::string> write_direct(std::string_view bytes);

  int m_fd = -1;
  std::unique_ptr<char[]> m_buffer;
  std::size_t m_used = 0;
  std::uint64_t m_remaining = 0;
  bool m_limit_hit = false;
};

/// Writes every byte or fails: a piece longer than the budget left is refused
/// whole (kRecoverySizeLimitText, `limit_hit` set); a file that takes no bytes
/// gives "failed to write whole buffer"; other file errors pass unchanged.
[[nodiscard]] std::expected<void, std::string> capped_write_all(CappedWriter& writer, std::string_view bytes);

/// One member `"name":{"id":…,"name":…,"savedAt":…}` of an enclosing compact
/// object, with a leading "," when `has_member` is already set (it is set
/// afterwards).
[[nodiscard]] std::expected<void, base::JsonWriteError> write_recovery_info_field(CappedWriter& writer,
                                                                                bool& has_member,
                                                                                std::string_view name,
                                                                                const RecoveryInfo& info);
/// {"id", "name", "savedAt"} as string members.
[[nodiscard]] base::JsonValue recovery_info_to_value(const RecoveryInfo& info);

/// The whole snapshot envelope in compact form: version 1, info, generation
/// and the document's own compact text, in this order.
[[nodiscard]] std::expected<void, base::JsonWriteError> write_snapshot_envelope(CappedWriter& writer,
                                                                              const RecoveryInfo& info,
                                                                              std::uint64_t generation,
                                                                              const doc::Document& document);

}  // namespace inkwright::engine
