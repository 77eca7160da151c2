// The automation file-access policy: roots, grants, and checked opens.
#include "engine/file_policy.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "fileio/open_beneath.h"

namespace inkwright::engine {
namespace {

constexpr std::string_view kRejected = "automation path rejected: ";

std::string errno_text(int code) { return std::strerror(code); }

std::string join_absolute(const std::vector<std::string>& parts, std::size_t count) {
  if (count == 0) return "/";
  std::string out;
  for (std::size_t i = 0; i < count; ++i) {
    out += '/';
    out += parts[i];
  }
  return out;
}

bool is_reserved_device_name(std::string_view name) {
  std::string_view stem = name.substr(0, name.find('.'));
  while (!stem.empty() && stem.back() == ' ') stem.remove_suffix(1);
  std::string upper(stem);
  for (char& c : upper)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  if (upper == "CON" || upper == "PRN" || upper == "AUX" || upper == "NUL" ||
      upper == "CLOCK$" || upper == "CONIN$" || upper == "CONOUT$")
    return true;
  return upper.size() == 4 && (upper.starts_with("COM") || upper.starts_with("LPT")) &&
         upper[3] >= '1' && upper[3] <= '9';
}

std::expected<std::string, int> real_path(const std::string& path) {
  char buffer[PATH_MAX];
  if (::realpath(path.c_str(), buffer) == nullptr) return std::unexpected(errno);
  return std::string(buffer);
}

// The path after the checks, as the parts of its canonical form below the
// root (empty for the root itself).
struct Resolved {
  const AccessRoot* root = nullptr;
  std::vector<std::string> below_root;
};

std::expected<Resolved, std::string> resolve(const FileAccessPolicy& policy,
                                             std::string_view path, AccessKind kind) {
  const bool write = kind == AccessKind::Write;
  const std::optional<AccessRoot>& root = write ? policy.write_root : policy.read_root;
  if (!root) {
    return std::unexpected(std::string("automation filesystem access is not granted: ") +
                           (write ? "write" : "read") + " authority is absent: " +
                           std::string(path));
  }
  if (path.empty()) return std::unexpected(std::string(kRejected) + "path is empty");
  for (const auto& part : detail::split_path_parts(path)) {
    if (part == "." || part == "..") continue;
    if (is_reserved_device_name(part)) {
      return std::unexpected(std::string(kRejected) +
                             "reserved device names are not allowed: " + std::string(path));
    }
  }
  auto cannot_resolve = [&](const std::string& error) {
    return std::unexpected(std::string(kRejected) + "cannot resolve " + std::string(path) +
                           ": " + error);
  };
  if (path.find('\0') != std::string_view::npos) return cannot_resolve(errno_text(EINVAL));

  // The absolute form keeps "." and ".." as they are: the disk decides what
  // ".." means once links are followed.
  std::string absolute;
  if (path.front() != '/') {
    char cwd[PATH_MAX];
    if (::getcwd(cwd, sizeof cwd) == nullptr) return cannot_resolve(errno_text(errno));
    absolute = cwd;
    absolute += '/';
  }
  absolute += path;
  std::vector<std::string> parts = detail::split_path_parts(absolute);

  std::vector<std::string> pending;  // missing trailing names, last first
  std::size_t count = parts.size();
  std::string canonical;
  for (;;) {
    const std::string current = join_absolute(parts, count);
    auto real = real_path(current);
    if (real) {
      canonical = std::move(*real);
      break;
    }
    struct stat st {};
    if (::lstat(current.c_str(), &st) == 0) {
      if (S_ISLNK(st.st_mode)) {
        return std::unexpected(std::string(kRejected) + "a link that leads nowhere: " +
                               std::string(path));
      }
      return cannot_resolve(errno_text(real.error()));
    }
    if (errno != ENOENT) return cannot_resolve(errno_text(errno));
    if (count > 0 && parts[count - 1] == "..") {
      return std::unexpected(std::string(kRejected) +
                             "parent traversal below a folder that doesn't exist: " +
                             std::string(path));
    }
    if (count < 2 || parts[count - 1] == ".") return cannot_resolve("entity not found");
    pending.push_back(parts[count - 1]);
    --count;
  }

  std::vector<std::string> resolved = detail::split_path_parts(canonical);
  for (auto it = pending.rbegin(); it != pending.rend(); ++it) resolved.push_back(*it);

  // Whole components, byte for byte: a root /srv/Work admits neither
  // /srv/work nor /srv/Workshop.
  const std::vector<std::string> root_parts = detail::split_path_parts(root->canonical_path);
  bool inside = resolved.size() >= root_parts.size();
  for (std::size_t i = 0; inside && i < root_parts.size(); ++i)
    inside = resolved[i] == root_parts[i];
  if (!inside) {
    return std::unexpected(std::string(kRejected) + "outside the " +
                           (write ? "write" : "read") + " root " + root->display_path + ": " +
                           std::string(path));
  }
  Resolved out;
  out.root = &*root;
  out.below_root.assign(resolved.begin() + static_cast<std::ptrdiff_t>(root_parts.size()),
                        resolved.end());
  return out;
}

FileError refusal(std::string message) { return FileError{0, std::move(message)}; }

FileError changed_while_opening(std::string_view path) {
  return refusal(std::string(kRejected) + "the path changed while it was being opened: " +
                 std::string(path));
}

std::atomic<SharedFileAccessPolicy*> g_installed{nullptr};
thread_local SharedFileAccessPolicy t_grant;

}  // namespace

void UniqueFd::reset(int fd) {
  if (m_fd >= 0) ::close(m_fd);
  m_fd = fd;
}

FileError system_file_error(int code) { return FileError{code, errno_text(code)}; }

std::string file_error_text(std::string_view path, const FileError& error) {
  if (error.refused()) return error.message;
  return std::string(path) + ": " + error.message;
}

std::expected<AccessRoot, std::string> open_access_root(std::string_view text, AccessKind kind) {
  auto fail = [&](const std::string& error) {
    return std::unexpected(std::string("cannot open the automation ") +
                           (kind == AccessKind::Write ? "write" : "read") + " root `" +
                           std::string(text) + "`: " + error);
  };
  if (text.find('\0') != std::string_view::npos) return fail(errno_text(EINVAL));
  auto real = real_path(std::string(text));
  if (!real) return fail(errno_text(real.error()));
  const int fd = ::open(real->c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    const int err = errno;
    return fail(err == ENOTDIR ? "not a directory" : errno_text(err));
  }
  AccessRoot root;
  root.canonical_path = *real;
  root.display_path = *real;
  root.dir = std::make_shared<UniqueFd>(fd);
  return root;
}

std::expected<SharedFileAccessPolicy, std::string> new_file_access_policy(
    const std::optional<std::string>& read_root, const std::optional<std::string>& write_root) {
  if (!read_root && !write_root) return SharedFileAccessPolicy{};
  auto policy = std::make_shared<FileAccessPolicy>();
  if (read_root) {
    auto root = open_access_root(*read_root, AccessKind::Read);
    if (!root) return std::unexpected(std::move(root.error()));
    policy->read_root = std::move(*root);
  }
  if (write_root) {
    auto root = open_access_root(*write_root, AccessKind::Write);
    if (!root) return std::unexpected(std::move(root.error()));
    policy->write_root = std::move(*root);
  }
  return SharedFileAccessPolicy(std::move(policy));
}

bool install_file_access_policy(SharedFileAccessPolicy policy) {
  auto* holder = new SharedFileAccessPolicy(std::move(policy));
  SharedFileAccessPolicy* expected = nullptr;
  if (g_installed.compare_exchange_strong(expected, holder, std::memory_order_acq_rel))
    return true;  // the holder lives until the process ends
  delete holder;
  return false;
}

void set_thread_file_access(SharedFileAccessPolicy grant) { t_grant = std::move(grant); }

SharedFileAccessPolicy replace_thread_file_access(SharedFileAccessPolicy grant) {
  SharedFileAccessPolicy previous = std::move(t_grant);
  t_grant = std::move(grant);
  return previous;
}

SharedFileAccessPolicy current_file_access_policy() {
  if (t_grant) return t_grant;
  if (const auto* installed = g_installed.load(std::memory_order_acquire)) return *installed;
  return nullptr;
}

std::expected<void, std::string> resolve_automation_path(const FileAccessPolicy& policy,
                                                         std::string_view path,
                                                         AccessKind kind) {
  auto resolved = resolve(policy, path, kind);
  if (!resolved) return std::unexpected(std::move(resolved.error()));
  return {};
}

std::expected<void, std::string> check_automation_read(std::string_view path) {
  const auto policy = current_file_access_policy();
  if (!policy) return {};
  return resolve_automation_path(*policy, path, AccessKind::Read);
}

std::expected<void, std::string> check_automation_write(std::string_view path) {
  const auto policy = current_file_access_policy();
  if (!policy) return {};
  return resolve_automation_path(*policy, path, AccessKind::Write);
}

std::expected<UniqueFd, FileError> open_automation_read(std::string_view path, int flags) {
  const auto policy = current_file_access_policy();
  if (!policy) {
    if (path.find('\0') != std::string_view::npos) return std::unexpected(system_file_error(EINVAL));
    const int fd = ::open(std::string(path).c_str(), flags | O_CLOEXEC);
    if (fd < 0) return std::unexpected(system_file_error(errno));
    return UniqueFd(fd);
  }
  auto resolved = resolve(*policy, path, AccessKind::Read);
  if (!resolved) return std::unexpected(refusal(std::move(resolved.error())));
  auto opened = detail::open_beneath(resolved->root->dir->get(), resolved->below_root, flags);
  if (!opened) {
    if (opened.error() == ELOOP) return std::unexpected(changed_while_opening(path));
    return std::unexpected(system_file_error(opened.error()));
  }
  return std::move(*opened);
}

std::expected<WriteTarget, FileError> open_automation_write_target(std::string_view path) {
  const auto policy = current_file_access_policy();
  if (!policy) {
    if (path.empty() || path.find('\0') != std::string_view::npos)
      return std::unexpected(system_file_error(path.empty() ? ENOENT : EINVAL));
    const std::size_t slash = path.rfind('/');
    std::string folder;
    std::string name;
    if (slash == std::string_view::npos) {
      folder = ".";
      name = path;
    } else {
      folder = slash == 0 ? "/" : std::string(path.substr(0, slash));
      name = path.substr(slash + 1);
    }
    if (name == "." || name == "..") name.clear();
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return std::unexpected(system_file_error(errno));
    return WriteTarget{UniqueFd(fd), std::move(name)};
  }
  auto resolved = resolve(*policy, path, AccessKind::Write);
  if (!resolved) return std::unexpected(refusal(std::move(resolved.error())));
  if (resolved->below_root.empty()) return std::unexpected(system_file_error(EISDIR));
  std::vector<std::string> folder = resolved->below_root;
  std::string name = std::move(folder.back());
  folder.pop_back();
  auto opened = detail::open_beneath(resolved->root->dir->get(), folder, O_RDONLY | O_DIRECTORY);
  if (!opened) {
    if (opened.error() == ELOOP) return std::unexpected(changed_while_opening(path));
    return std::unexpected(system_file_error(opened.error()));
  }
  return WriteTarget{std::move(*opened), std::move(name)};
}

}  // namespace inkwright::engine
