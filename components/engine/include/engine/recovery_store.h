// The crash-recovery store on disk: one root folder of record folders, each
// holding an owner lock and a few generations of snapshot files. Only the
// recovery worker thread uses a store.
#pragma once

#include <cstdint>
#include <expected>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <engine/recovery_files.h>

namespace inkwright::engine {

/// An open "owner.lock" holding this process's exclusive lock; closing the
/// descriptor releases the lock.
class RecordLock {
public:
  RecordLock() = default;
  explicit RecordLock(int fd) : m_fd(fd) {}
  RecordLock(RecordLock&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}
  RecordLock& operator=(RecordLock&& other) noexcept;
  ~RecordLock();
  [[nodiscard]] bool held() const { return m_fd >= 0; }

private:
  int m_fd = -1;
};

/// A failed store: the text, and whether storing the same content again is
/// pointless (too large, does not read back, folder full).
struct StoreFailure {
  std::string message;
  bool no_retry = false;
};

struct RecoveryStoreOptions {
  /// Reads snapshot envelopes; empty means the native format's reader.
  SnapshotStreamReader read_snapshot;
  std::uint64_t snapshot_limit = kRecoverySnapshotLimit;
  std::uint64_t folder_limit = kRecoveryFolderLimit;
};

struct RecoveryRecord {
  RecoveryInfo info;
  std::filesystem::path newest;  ///< the newest valid snapshot file
};

struct RecoveryStore {
  std::filesystem::path root;
  RecoveryStoreOptions options;
  std::map<std::string, RecoveryRecord> records;  ///< by id
  std::map<std::string, RecordLock> locks;        ///< records this instance owns, by id
};

/// Creates the root (and missing parents, owner-only) and an empty store.
[[nodiscard]] std::expected<RecoveryStore, std::string> recovery_open_store(std::filesystem::path root,
                                                                            RecoveryStoreOptions options = {});
/// Rebuilds the records from disk, skipping records another instance holds
/// and removing stale pending files and empty records. When some snapshot
/// files could not be used the valid copies are still listed and a text says so.
[[nodiscard]] std::expected<void, std::string> recovery_scan(RecoveryStore& store);
/// Writes the next generation of the record named by the snapshot's id; the
/// snapshot's own generation is ignored.
[[nodiscard]] std::expected<void, StoreFailure> recovery_store(RecoveryStore& store, const Snapshot& snapshot);
/// The newest valid snapshot of a listed record; this instance owns the record afterwards.
[[nodiscard]] std::expected<Snapshot, std::string> recovery_load(RecoveryStore& store, std::string_view id);
/// Deletes a record folder and forgets the record.
[[nodiscard]] std::expected<void, std::string> recovery_discard(RecoveryStore& store, std::string_view id);
/// The listed copies, newest first.
[[nodiscard]] std::vector<RecoveryInfo> recovery_list(const RecoveryStore& store);

/// Record folders of the root (real directories named by an id), unsorted.
[[nodiscard]] std::expected<std::vector<std::filesystem::path>, std::string> recovery_list_record_dirs(
    const std::filesystem::path& root);
/// Snapshot files of a record folder, highest generation first.
[[nodiscard]] std::expected<std::vector<std::filesystem::path>, std::string> recovery_list_snapshots(
    const std::filesystem::path& record);
/// Takes the record's owner lock without blocking (ten 10 ms retries).
[[nodiscard]] std::expected<RecordLock, std::string> recovery_lock_record(const std::filesystem::path& root,
                                                                          std::string_view id);
/// Takes and keeps the record's lock unless this instance holds it already.
[[nodiscard]] std::expected<void, std::string> recovery_ensure_locked(RecoveryStore& store, std::string_view id);

}  // namespace inkwright::engine
