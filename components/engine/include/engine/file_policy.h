// Confines the files that automation requests may read and write to a read
// root and a write root. Checks resolve a path once and hand back an open
// descriptor of exactly what was checked, so a link swapped in between the
// check and the use cannot lead outside the root.
#pragma once

#include <expected>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace inkwright::engine {

/// An owned file descriptor, closed when it goes away.
class UniqueFd {
 public:
  UniqueFd() = default;
  explicit UniqueFd(int fd) : m_fd(fd) {}
  ~UniqueFd() { reset(); }
  UniqueFd(const UniqueFd&) = delete;
  UniqueFd& operator=(const UniqueFd&) = delete;
  UniqueFd(UniqueFd&& other) noexcept : m_fd(other.release()) {}
  UniqueFd& operator=(UniqueFd&& other) noexcept {
    if (this != &other) reset(other.release());
    return *this;
  }
  [[nodiscard]] int get() const { return m_fd; }
  [[nodiscard]] bool valid() const { return m_fd >= 0; }
  int release() {
    const int fd = m_fd;
    m_fd = -1;
    return fd;
  }
  void reset(int fd = -1);

 private:
  int m_fd = -1;
};

/// A failure to reach a file: either a refusal of the policy (`code` 0, the
/// whole sentence in `message`) or a system error (`code` the errno value,
/// `message` its description, without the path).
struct FileError {
  int code = 0;
  std::string message;
  [[nodiscard]] bool refused() const { return code == 0; }
};

/// A system error of the given errno value.
[[nodiscard]] FileError system_file_error(int code);
/// "{path}: {message}" for system errors, the refusal sentence unchanged.
[[nodiscard]] std::string file_error_text(std::string_view path, const FileError& error);

enum class AccessKind { Read, Write };

struct AccessRoot {
  std::string canonical_path;  ///< links followed, absolute
  std::string display_path;    ///< as shown in messages
  std::shared_ptr<UniqueFd> dir;  ///< the folder, held open for the policy's life
};

/// Immutable once built; shared between threads.
struct FileAccessPolicy {
  std::optional<AccessRoot> read_root;   ///< absent: every read is refused
  std::optional<AccessRoot> write_root;  ///< absent: every write is refused
};
using SharedFileAccessPolicy = std::shared_ptr<const FileAccessPolicy>;

/// The root folder typed by the user, which must exist and be a folder. Fails
/// with "cannot open the automation {read|write} root `{root}`: {error}".
[[nodiscard]] std::expected<AccessRoot, std::string> open_access_root(std::string_view text,
                                                                      AccessKind kind);
/// No policy (nullptr) when both roots are absent; else the read root is
/// opened first, then the write root, and the first failure is the result.
[[nodiscard]] std::expected<SharedFileAccessPolicy, std::string> new_file_access_policy(
    const std::optional<std::string>& read_root, const std::optional<std::string>& write_root);

/// Fills the once-only process-wide slot; false (and the slot unchanged) when
/// it was already filled.
bool install_file_access_policy(SharedFileAccessPolicy policy);
/// Sets the calling thread's grant (nullptr: none).
void set_thread_file_access(SharedFileAccessPolicy grant);
/// Sets the calling thread's grant and returns the one it replaces.
[[nodiscard]] SharedFileAccessPolicy replace_thread_file_access(SharedFileAccessPolicy grant);
/// The policy that applies on this thread: its grant, else the installed
/// policy, else nullptr (no confinement).
[[nodiscard]] SharedFileAccessPolicy current_file_access_policy();

/// Whether the path, as it stands now, lies inside the policy's root for the
/// kind of access. Path components compare byte for byte; `..` and links are
/// resolved on the disk, never as text. For probes only: to use a file, open
/// it with the functions below, which check and open in one step.
[[nodiscard]] std::expected<void, std::string> resolve_automation_path(
    const FileAccessPolicy& policy, std::string_view path, AccessKind kind);
[[nodiscard]] std::expected<void, std::string> check_automation_read(std::string_view path);
[[nodiscard]] std::expected<void, std::string> check_automation_write(std::string_view path);

/// Opens the path with `flags` (O_RDONLY, optionally O_DIRECTORY or
/// O_NONBLOCK; O_CLOEXEC is added) after the read check of the current
/// policy. Under a policy the descriptor is opened beneath the root folder
/// itself, so what is opened is what was checked.
[[nodiscard]] std::expected<UniqueFd, FileError> open_automation_read(std::string_view path,
                                                                      int flags);

/// The folder a file is to be created or replaced in, open for reading, and
/// the file's name in it. `name` is empty when the path names no file (a
/// root, a trailing "..").
struct WriteTarget {
  UniqueFd dir;
  std::string name;
};
/// The folder of the path, after the write check of the current policy.
[[nodiscard]] std::expected<WriteTarget, FileError> open_automation_write_target(
    std::string_view path);

}  // namespace inkwright::engine
