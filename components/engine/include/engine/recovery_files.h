// The names, ids and orders of the crash-recovery folder, and reading one
// snapshot file back with its size cap and envelope checks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <base/json_reader.h>
#include <native/native_read.h>

namespace inkwright::engine {

using native::RecoveryInfo;
using native::Snapshot;

/// Largest snapshot file that is read, and the most one snapshot may take.
inline constexpr std::uint64_t kRecoverySnapshotLimit = 256ull * 1024 * 1024;
/// The most all snapshot files of the recovery folder may take together.
inline constexpr std::uint64_t kRecoveryFolderLimit = 2ull * 1024 * 1024 * 1024;
inline constexpr std::size_t kRecoveryMaxRecords = 128;
inline constexpr std::size_t kRecoveryMaxGenerations = 16;
inline constexpr std::string_view kRecoveryOwnerLock = "owner.lock";
/// The display name of a copy whose document has no file.
inline constexpr std::string_view kUntitledDraftName = "Untitled draft";

inline constexpr std::string_view kRecoveryFormatLostText = "recovery format did not preserve the full document";
inline constexpr std::string_view kRecoveryPruneWarning = "recovery: cannot prune old generation: ";
inline constexpr std::string_view kRecoveryStoreLogTarget = "inkwright_engine::recovery::desktop";
inline constexpr std::string_view kRecoveryLogTarget = "inkwright_engine::recovery";

/// Exactly 32 ASCII hexadecimal digits of either case.
[[nodiscard]] bool is_recovery_id(std::string_view text);
/// 16 bytes of the system's secure random source as 32 lower-case hex digits;
/// fails only when that source fails.
[[nodiscard]] std::expected<std::string, std::string> new_recovery_id();

/// The generation in a snapshot file's name ("snapshot-" digits ".json", one
/// "+" allowed before the digits, leading zeros allowed), or none for any
/// other name, a name that is not UTF-8, or a number past 64 bits.
[[nodiscard]] std::optional<std::uint64_t> snapshot_generation(const std::filesystem::path& path);
/// "snapshot-" + the generation in 20 zero-padded digits + ".json".
[[nodiscard]] std::string snapshot_file_name(std::uint64_t generation);
/// "pending-" + 32 hex digits of either case + ".tmp", nothing else.
[[nodiscard]] bool is_pending_file_name(std::string_view name);
/// A fresh pending name with 32 lower-case random hex digits.
[[nodiscard]] std::expected<std::string, std::string> new_pending_file_name();

/// Snapshot files of one record: names with a generation before names
/// without one, larger generations first; a stable sort.
void snapshot_newest_first(std::vector<std::filesystem::path>& files);
/// Recovery copies newest `savedAt` first (byte order), equal times by id
/// ascending.
void recovery_copies_order(std::vector<RecoveryInfo>& copies);

/// Reads one snapshot envelope from a stream and releases the stream, or
/// gives the reader's error text.
using SnapshotStreamReader = std::function<std::expected<Snapshot, std::string>(base::JsonStreamSource source)>;
/// The reader of the native format; the one place where the store is wired to it.
[[nodiscard]] SnapshotStreamReader native_snapshot_stream_reader();

/// One snapshot file: refuses a directory, a link or a file over 256 MiB, reads
/// at most 256 MiB + 1 bytes through `read`, and accepts only version 1 with
/// a well-formed id ("unsupported recovery file"). The file is closed on
/// every outcome; failures are texts.
[[nodiscard]] std::expected<Snapshot, std::string> read_recovery_snapshot_file(const std::filesystem::path& path,
                                                                               const SnapshotStreamReader& read);

/// The system's text for an errno value.
[[nodiscard]] std::string recovery_errno_text(int code);

}  // namespace inkwright::engine
