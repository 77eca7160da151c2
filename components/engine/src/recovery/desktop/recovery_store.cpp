// The recovery store on disk: record folders with owner locks, snapshot
// generations written through a pending file and read back before they count.
#include <engine/recovery_store.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <limits>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>

#include <base/log.h>
#include <engine/recovery_writer.h>

namespace inkwright::engine {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kInvalidId = "invalid recovery id";
constexpr std::string_view kUnexpectedEntry = "recovery folder contains an unexpected entry";
constexpr std::string_view kLockPrefix = "recovery copy is in use or cannot be locked: ";
constexpr int kLockRetries = 10;
constexpr auto kLockWait = std::chrono::milliseconds(10);

std::string errno_text(int code) { return recovery_errno_text(code); }

struct DirEntry {
  fs::path path;
  std::string name;
  fs::file_type type = fs::file_type::none;  // of the entry itself, links not followed
};

std::expected<std::vector<DirEntry>, std::string> read_dir(const fs::path& dir) {
  std::error_code ec;
  fs::directory_iterator it(dir, ec);
  if (ec) return std::unexpected(ec.message());
  std::vector<DirEntry> entries;
  for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
    std::error_code status_ec;
    const fs::file_status status = it->symlink_status(status_ec);
    if (status_ec) return std::unexpected(status_ec.message());
    entries.push_back(DirEntry{it->path(), it->path().filename().string(), status.type()});
  }
  if (ec) return std::unexpected(ec.message());
  return entries;
}

// Snapshots hold whole documents, so every folder the store makes is the
// owner's alone.
std::expected<void, std::string> create_private_dirs(const fs::path& dir) {
  fs::path current;
  for (const fs::path& part : dir) {
    current /= part;
    if (part.empty()) continue;
    if (::mkdir(current.c_str(), 0700) == 0) continue;
    const int err = errno;
    if (err != EEXIST) return std::unexpected(errno_text(err));
    struct stat st {};
    if (::stat(current.c_str(), &st) != 0) return std::unexpected(errno_text(errno));
    if (!S_ISDIR(st.st_mode)) return std::unexpected(errno_text(ENOTDIR));
  }
  return {};
}

// The folder of a record, when it exists: a real directory, nothing else.
std::expected<bool, std::string> record_folder_exists(const fs::path& folder) {
  struct stat st {};
  if (::lstat(folder.c_str(), &st) != 0) {
    if (errno == ENOENT) return false;
    return std::unexpected(errno_text(errno));
  }
  if (!S_ISDIR(st.st_mode)) return std::unexpected(std::string(kUnexpectedEntry));
  return true;
}

std::uint64_t saturating_add(std::uint64_t a, std::uint64_t b) {
  return a > std::numeric_limits<std::uint64_t>::max() - b ? std::numeric_limits<std::uint64_t>::max() : a + b;
}

// Bytes of every snapshot file of every record; pending and lock files do
// not count.
std::expected<std::uint64_t, std::string> snapshot_bytes_in_root(const fs::path& root) {
  auto dirs = recovery_list_record_dirs(root);
  if (!dirs) return std::unexpected(std::move(dirs.error()));
  std::uint64_t total = 0;
  for (const fs::path& dir : *dirs) {
    auto files = recovery_list_snapshots(dir);
    if (!files) return std::unexpected(std::move(files.error()));
    for (const fs::path& file : *files) {
      struct stat st {};
      if (::lstat(file.c_str(), &st) != 0) return std::unexpected(errno_text(errno));
      total = saturating_add(total, static_cast<std::uint64_t>(st.st_size));
    }
  }
  return total;
}

std::unexpected<StoreFailure> store_failure(std::string message, bool no_retry = false) {
  return std::unexpected(StoreFailure{std::move(message), no_retry});
}

// Steps of one store up to pruning; `pending` names the pending file while it
// exists, for the caller to remove after a failure.
std::expected<void, StoreFailure> store_steps(RecoveryStore& store, const Snapshot& snapshot,
                                              std::optional<fs::path>& pending) {
  const std::string& id = snapshot.info.id;
  // The id becomes a folder name: anything but hex digits could leave the root.
  if (!is_recovery_id(id)) return store_failure(std::string(kInvalidId));
  const fs::path folder = store.root / id;

  auto exists = record_folder_exists(folder);
  if (!exists) return store_failure(std::move(exists.error()));
  if (!*exists) {
    auto dirs = recovery_list_record_dirs(store.root);
    if (!dirs) return store_failure(std::move(dirs.error()));
    if (dirs->size() >= kRecoveryMaxRecords)
      return store_failure("recovery folder is full; discard an older copy", true);
    if (auto made = create_private_dirs(folder); !made) return store_failure(std::move(made.error()));
  }
  if (auto locked = recovery_ensure_locked(store, id); !locked) return store_failure(std::move(locked.error()));

  auto existing = recovery_list_snapshots(folder);
  if (!existing) return store_failure(std::move(existing.error()));
  if (existing->size() >= kRecoveryMaxGenerations)
    return store_failure("older recovery generations could not be pruned; keeping the last valid copy");
  std::uint64_t generation = 1;
  if (!existing->empty()) {
    const std::uint64_t newest = snapshot_generation(existing->front()).value_or(0);
    if (newest == std::numeric_limits<std::uint64_t>::max()) return store_failure("recovery generation overflow");
    generation = newest + 1;
  }
  std::optional<fs::path> previous;
  if (auto it = store.records.find(id); it != store.records.end()) previous = it->second.newest;

  auto total = snapshot_bytes_in_root(store.root);
  if (!total) return store_failure(std::move(total.error()));
  const std::uint64_t folder_left = *total >= store.options.folder_limit ? 0 : store.options.folder_limit - *total;
  const std::uint64_t budget = std::min(store.options.snapshot_limit, folder_left);

  auto pending_name = new_pending_file_name();
  if (!pending_name) return store_failure(std::move(pending_name.error()));
  const fs::path pending_path = folder / *pending_name;
  const fs::path final_path = folder / snapshot_file_name(generation);

  const int fd = ::open(pending_path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return store_failure(errno_text(errno));
  pending = pending_path;
  {
    CappedWriter writer(fd, budget);
    auto written = write_snapshot_envelope(writer, snapshot.info, generation, snapshot.document);
    if (!written) {
      if (writer.limit_hit()) return store_failure(std::string(kRecoverySizeLimitText), true);
      return store_failure(std::move(written.error().message));
    }
    if (auto closed = writer.sync_and_close(); !closed) return store_failure(std::move(closed.error()));
  }

  auto read_back = read_recovery_snapshot_file(pending_path, store.options.read_snapshot);
  if (!read_back) return store_failure(std::move(read_back.error()), true);
  if (!(read_back->document == snapshot.document)) return store_failure(std::string(kRecoveryFormatLostText), true);

  if (::rename(pending_path.c_str(), final_path.c_str()) != 0) return store_failure(errno_text(errno));
  pending.reset();
  store.records[id] = RecoveryRecord{snapshot.info, final_path};

  auto after = recovery_list_snapshots(folder);
  if (!after) return store_failure(std::move(after.error()));
  for (const fs::path& file : *after) {
    if (file == final_path || (previous && file == *previous)) continue;
    if (::unlink(file.c_str()) != 0)
      base::log_warn(kRecoveryStoreLogTarget, std::string(kRecoveryPruneWarning) + errno_text(errno));
  }
  return {};
}

}  // namespace

RecordLock& RecordLock::operator=(RecordLock&& other) noexcept {
  if (this != &other) {
    if (m_fd >= 0) ::close(m_fd);
    m_fd = std::exchange(other.m_fd, -1);
  }
  return *this;
}

RecordLock::~RecordLock() {
  if (m_fd >= 0) ::close(m_fd);
}

std::expected<RecoveryStore, std::string> recovery_open_store(fs::path root, RecoveryStoreOptions options) {
  if (auto made = create_private_dirs(root); !made) return std::unexpected(std::move(made.error()));
  if (!options.read_snapshot) options.read_snapshot = native_snapshot_stream_reader();
  RecoveryStore store;
  store.root = std::move(root);
  store.options = std::move(options);
  return store;
}

std::expected<std::vector<fs::path>, std::string> recovery_list_record_dirs(const fs::path& root) {
  auto entries = read_dir(root);
  if (!entries) return std::unexpected(std::move(entries.error()));
  std::vector<fs::path> dirs;
  for (DirEntry& entry : *entries) {
    if (entry.type != fs::file_type::directory || !is_recovery_id(entry.name)) continue;
    if (dirs.size() == kRecoveryMaxRecords) return std::unexpected(std::string("recovery folder has too many records"));
    dirs.push_back(std::move(entry.path));
  }
  return dirs;
}

std::expected<std::vector<fs::path>, std::string> recovery_list_snapshots(const fs::path& record) {
  auto entries = read_dir(record);
  if (!entries) return std::unexpected(std::move(entries.error()));
  std::vector<fs::path> files;
  for (DirEntry& entry : *entries) {
    if (entry.type != fs::file_type::regular || !snapshot_generation(entry.path)) continue;
    if (files.size() == kRecoveryMaxGenerations)
      return std::unexpected(std::string("recovery record has too many generations"));
    files.push_back(std::move(entry.path));
  }
  snapshot_newest_first(files);
  return files;
}

std::expected<RecordLock, std::string> recovery_lock_record(const fs::path& root, std::string_view id) {
  if (!is_recovery_id(id)) return std::unexpected(std::string(kInvalidId));
  const fs::path path = root / std::string(id) / kRecoveryOwnerLock;
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return std::unexpected(errno_text(errno));
  RecordLock lock(fd);
  // An advisory whole-file lock, released when the descriptor closes; it
  // conflicts between processes and between separate opens in one process.
  for (int attempt = 0; attempt <= kLockRetries; ++attempt) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return lock;
    const int err = errno;
    if (err != EWOULDBLOCK && err != EINTR)
      return std::unexpected(std::string(kLockPrefix) + "lock acquisition failed due to I/O error");
    if (attempt < kLockRetries) std::this_thread::sleep_for(kLockWait);
  }
  return std::unexpected(std::string(kLockPrefix) + "lock acquisition failed because the operation would block");
}

std::expected<void, std::string> recovery_ensure_locked(RecoveryStore& store, std::string_view id) {
  if (store.locks.contains(std::string(id))) return {};
  auto lock = recovery_lock_record(store.root, id);
  if (!lock) return std::unexpected(std::move(lock.error()));
  store.locks[std::string(id)] = std::move(*lock);
  return {};
}

std::expected<void, StoreFailure> recovery_store(RecoveryStore& store, const Snapshot& snapshot) {
  std::optional<fs::path> pending;
  auto stored = store_steps(store, snapshot, pending);
  if (stored) return stored;
  if (pending) ::unlink(pending->c_str());
  // A failed first store leaves no empty record behind.
  const std::string& id = snapshot.info.id;
  if (is_recovery_id(id)) {
    auto left = recovery_list_snapshots(store.root / id);
    if (left && left->empty()) {
      if (auto removed = recovery_discard(store, id); !removed)
        base::log_warn(kRecoveryStoreLogTarget, "recovery: cannot remove failed empty record: " + removed.error());
    }
  }
  return stored;
}

std::expected<void, std::string> recovery_scan(RecoveryStore& store) {
  auto dirs = recovery_list_record_dirs(store.root);
  if (!dirs) return std::unexpected(std::move(dirs.error()));
  std::map<std::string, RecoveryRecord> found;
  bool unreadable = false;
  for (const fs::path& dir : *dirs) {
    const std::string id = dir.filename().string();
    RecordLock temporary;
    if (!store.locks.contains(id)) {
      auto lock = recovery_lock_record(store.root, id);
      if (!lock) {
        // Another instance owns it: neither listed nor cleaned here.
        INKWRIGHT_LOG_DEBUG(kRecoveryStoreLogTarget, "recovery: " + lock.error());
        continue;
      }
      temporary = std::move(*lock);
    }

    auto entries = read_dir(dir);
    if (!entries) return std::unexpected(std::move(entries.error()));
    for (const DirEntry& entry : *entries) {
      if (entry.type != fs::file_type::regular || !is_pending_file_name(entry.name)) continue;
      if (::unlink(entry.path.c_str()) != 0) return std::unexpected(errno_text(errno));
    }

    auto files = recovery_list_snapshots(dir);
    if (!files) return std::unexpected(std::move(files.error()));
    for (const fs::path& file : *files) {
      auto snapshot = read_recovery_snapshot_file(file, store.options.read_snapshot);
      if (!snapshot) {
        base::log_warn(kRecoveryStoreLogTarget, "recovery: unreadable " + file.string() + ": " + snapshot.error());
        unreadable = true;
        continue;
      }
      if (snapshot->info.id != id || snapshot_generation(file) != snapshot->generation) {
        base::log_warn(kRecoveryStoreLogTarget, "recovery: mismatched record " + file.string());
        unreadable = true;
        continue;
      }
      found[id] = RecoveryRecord{std::move(snapshot->info), file};
      break;
    }
    temporary = RecordLock();

    auto left = recovery_list_snapshots(dir);
    if (!left) return std::unexpected(std::move(left.error()));
    if (left->empty()) {
      if (auto removed = recovery_discard(store, id); !removed)
        base::log_warn(kRecoveryStoreLogTarget, "recovery: cannot remove empty record: " + removed.error());
    }
  }
  store.records = std::move(found);
  if (unreadable)
    return std::unexpected(
        std::string("Some recovery files could not be read. Earlier valid copies are listed when available."));
  return {};
}

std::expected<Snapshot, std::string> recovery_load(RecoveryStore& store, std::string_view id) {
  auto it = store.records.find(std::string(id));
  if (it == store.records.end()) return std::unexpected(std::string("no such recovery copy"));
  if (auto locked = recovery_ensure_locked(store, id); !locked) return std::unexpected(std::move(locked.error()));
  return read_recovery_snapshot_file(it->second.newest, store.options.read_snapshot);
}

std::expected<void, std::string> recovery_discard(RecoveryStore& store, std::string_view id) {
  if (!is_recovery_id(id)) return std::unexpected(std::string(kInvalidId));
  const std::string key(id);
  const fs::path folder = store.root / key;
  auto exists = record_folder_exists(folder);
  if (!exists) return std::unexpected(std::move(exists.error()));
  if (!*exists) {
    store.records.erase(key);
    return {};
  }
  if (auto locked = recovery_ensure_locked(store, id); !locked) return std::unexpected(std::move(locked.error()));

  // Only what the store itself writes may be deleted; anything else (a
  // user's file, a folder, a link) keeps the whole record.
  auto entries = read_dir(folder);
  if (!entries) return std::unexpected(std::move(entries.error()));
  for (const DirEntry& entry : *entries) {
    if (entry.type != fs::file_type::regular) return std::unexpected(std::string(kUnexpectedEntry));
    if (entry.name == kRecoveryOwnerLock) continue;
    if (!snapshot_generation(entry.path) && !is_pending_file_name(entry.name))
      return std::unexpected(std::string(kUnexpectedEntry));
  }

  auto files = recovery_list_snapshots(folder);
  if (!files) return std::unexpected(std::move(files.error()));
  for (const fs::path& file : *files) {
    if (::unlink(file.c_str()) != 0) return std::unexpected(errno_text(errno));
  }
  auto again = read_dir(folder);
  if (!again) return std::unexpected(std::move(again.error()));
  for (const DirEntry& entry : *again) {
    if (!is_pending_file_name(entry.name)) continue;
    if (::unlink(entry.path.c_str()) != 0) return std::unexpected(errno_text(errno));
  }

  store.records.erase(key);
  store.locks.erase(key);
  if (::unlink((folder / kRecoveryOwnerLock).c_str()) != 0) return std::unexpected(errno_text(errno));
  if (::rmdir(folder.c_str()) != 0) return std::unexpected(errno_text(errno));
  return {};
}

std::vector<RecoveryInfo> recovery_list(const RecoveryStore& store) {
  std::vector<RecoveryInfo> copies;
  copies.reserve(store.records.size());
  for (const auto& [id, record] : store.records) copies.push_back(record.info);
  recovery_copies_order(copies);
  return copies;
}

}  // namespace inkwright::engine
