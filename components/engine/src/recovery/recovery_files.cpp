// Names, ids and orders of the recovery folder, and the checked read of one
// snapshot file.
#include <engine/recovery_files.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <memory>
#include <system_error>
#include <utility>

#include <base/platform.h>
#include <base/unicode.h>

namespace inkwright::engine {

namespace {

constexpr std::string_view kSnapshotPrefix = "snapshot-";
constexpr std::string_view kSnapshotSuffix = ".json";
constexpr std::string_view kPendingPrefix = "pending-";
constexpr std::string_view kPendingSuffix = ".tmp";

bool is_hex_digit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

std::expected<std::string, std::string> random_hex(std::size_t bytes) {
  std::array<std::byte, 16> buffer{};
  if (bytes > buffer.size()) bytes = buffer.size();
  if (auto filled = base::random_bytes(std::span(buffer.data(), bytes)); !filled)
    return std::unexpected(std::move(filled.error()));
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  text.reserve(bytes * 2);
  for (std::size_t i = 0; i < bytes; ++i) {
    const auto b = static_cast<unsigned>(buffer[i]);
    text.push_back(kDigits[b >> 4]);
    text.push_back(kDigits[b & 0xF]);
  }
  return text;
}

// Owns an open descriptor; closing it is the last thing on every road.
struct Fd {
  int fd = -1;
  explicit Fd(int f) : fd(f) {}
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
};

// Bytes read from a snapshot file never go past the cap; the one byte beyond
// 256 MiB lets the reader see that the file is too long, as a parse error.
constexpr std::uint64_t kReadCap = kRecoverySnapshotLimit + 1;

}  // namespace

std::string recovery_errno_text(int code) { return std::system_category().message(code); }

bool is_recovery_id(std::string_view text) {
  return text.size() == 32 && std::all_of(text.begin(), text.end(), is_hex_digit);
}

std::expected<std::string, std::string> new_recovery_id() { return random_hex(16); }

std::optional<std::uint64_t> snapshot_generation(const std::filesystem::path& path) {
  const std::string name = path.filename().string();
  if (name.empty() || !base::is_valid_utf8(name)) return std::nullopt;
  if (name.size() < kSnapshotPrefix.size() + kSnapshotSuffix.size()) return std::nullopt;
  if (!name.starts_with(kSnapshotPrefix) || !name.ends_with(kSnapshotSuffix)) return std::nullopt;
  std::string_view digits(name);
  digits = digits.substr(kSnapshotPrefix.size(), digits.size() - kSnapshotPrefix.size() - kSnapshotSuffix.size());
  if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
  if (digits.empty()) return std::nullopt;
  std::uint64_t value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    const auto digit = static_cast<std::uint64_t>(c - '0');
    if (value > (UINT64_MAX - digit) / 10) return std::nullopt;
    value = value * 10 + digit;
  }
  return value;
}

std::string snapshot_file_name(std::uint64_t generation) {
  std::string digits = std::to_string(generation);
  std::string name(kSnapshotPrefix);
  name.append(20 - digits.size(), '0');
  name += digits;
  name += kSnapshotSuffix;
  return name;
}

bool is_pending_file_name(std::string_view name) {
  if (name.size() != kPendingPrefix.size() + 32 + kPendingSuffix.size()) return false;
  if (!name.starts_with(kPendingPrefix) || !name.ends_with(kPendingSuffix)) return false;
  return is_recovery_id(name.substr(kPendingPrefix.size(), 32));
}

std::expected<std::string, std::string> new_pending_file_name() {
  auto digits = random_hex(16);
  if (!digits) return std::unexpected(std::move(digits.error()));
  return std::string(kPendingPrefix) + *digits + std::string(kPendingSuffix);
}

void snapshot_newest_first(std::vector<std::filesystem::path>& files) {
  std::vector<std::pair<std::optional<std::uint64_t>, std::filesystem::path>> keyed;
  keyed.reserve(files.size());
  for (auto& file : files) keyed.emplace_back(snapshot_generation(file), std::move(file));
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
    if (a.first.has_value() != b.first.has_value()) return b.first.has_value();
    return a.first && *a.first > *b.first;
  });
  files.clear();
  for (auto& entry : keyed) files.push_back(std::move(entry.second));
}

void recovery_copies_order(std::vector<RecoveryInfo>& copies) {
  std::sort(copies.begin(), copies.end(), [](const RecoveryInfo& a, const RecoveryInfo& b) {
    if (a.savedAt != b.savedAt) return a.savedAt > b.savedAt;
    return a.id < b.id;
  });
}

std::expected<Snapshot, std::string> read_recovery_snapshot_file(const std::filesystem::path& path,
                                                                 const SnapshotStreamReader& read) {
  struct stat before {};
  if (::lstat(path.c_str(), &before) != 0) return std::unexpected(recovery_errno_text(errno));
  if (!S_ISREG(before.st_mode) || static_cast<std::uint64_t>(before.st_size) > kRecoverySnapshotLimit)
    return std::unexpected(std::string("not a regular recovery file, or it exceeds 256 MiB"));

  // O_NOFOLLOW and the second look at the opened file close the window in
  // which the path could have been swapped for a link or a folder.
  auto file = std::make_shared<Fd>(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY));
  if (file->fd < 0) {
    const int err = errno;
    if (err == ELOOP) return std::unexpected(std::string("not a regular recovery file"));
    return std::unexpected(recovery_errno_text(err));
  }
  struct stat opened {};
  if (::fstat(file->fd, &opened) != 0) return std::unexpected(recovery_errno_text(errno));
  if (!S_ISREG(opened.st_mode)) return std::unexpected(std::string("not a regular recovery file"));

  auto remaining = std::make_shared<std::uint64_t>(kReadCap);
  base::JsonReadFn read_fn = [file, remaining](char* buffer,
                                               std::size_t capacity) -> std::expected<std::size_t, std::string> {
    if (*remaining == 0) return std::size_t{0};
    const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(capacity, *remaining));
    for (;;) {
      const ssize_t n = ::read(file->fd, buffer, want);
      if (n >= 0) {
        *remaining -= static_cast<std::uint64_t>(n);
        return static_cast<std::size_t>(n);
      }
      if (errno != EINTR) return std::unexpected(recovery_errno_text(errno));
    }
  };
  // The source is the only other holder of the file: once the reader has
  // released it, the descriptor closes with `file` below.
  auto snapshot = read(base::JsonStreamSource(std::move(read_fn), base::JsonStreamSource::kDefaultBufferSize));
  file.reset();
  if (!snapshot) return std::unexpected(std::move(snapshot.error()));
  if (snapshot->version != 1 || !is_recovery_id(snapshot->info.id))
    return std::unexpected(std::string("unsupported recovery file"));
  return snapshot;
}

}  // namespace inkwright::engine
