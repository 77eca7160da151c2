// Confined opens: openat2 with RESOLVE_BENEATH where the kernel has it, and
// a component walk with O_NOFOLLOW where it does not.
#include "fileio/open_beneath.h"

#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <string_view>

namespace inkwright::engine::detail {
namespace {

std::atomic<bool> g_openat2_missing{false};

std::string join_parts(const std::vector<std::string>& parts) {
  if (parts.empty()) return ".";
  std::string out;
  for (const auto& part : parts) {
    if (!out.empty()) out += '/';
    out += part;
  }
  return out;
}

std::expected<UniqueFd, int> open_with_openat2(int root, const std::vector<std::string>& parts,
                                               int flags) {
  const std::string rel = join_parts(parts);
  open_how how{};
  how.flags = static_cast<std::uint64_t>(flags | O_CLOEXEC);
  how.mode = 0;
  how.resolve = RESOLVE_BENEATH | RESOLVE_NO_SYMLINKS | RESOLVE_NO_MAGICLINKS;
  // The kernel answers EAGAIN when a rename raced the lookup; try again a few
  // times before giving up.
  for (int attempt = 0; attempt < 8; ++attempt) {
    const long fd = syscall(SYS_openat2, root, rel.c_str(), &how, sizeof how);
    if (fd >= 0) return UniqueFd(static_cast<int>(fd));
    if (errno == EAGAIN || errno == EINTR) continue;
    return std::unexpected(errno == EXDEV ? ELOOP : errno);
  }
  return std::unexpected(EAGAIN);
}

bool is_link_at(int dir, const std::string& name) {
  struct stat st {};
  return fstatat(dir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode);
}

std::expected<UniqueFd, int> open_with_walk(int root, const std::vector<std::string>& parts,
                                            int flags) {
  if (parts.empty()) {
    const int fd = openat(root, ".", flags | O_CLOEXEC);
    if (fd < 0) return std::unexpected(errno);
    return UniqueFd(fd);
  }
  UniqueFd current;
  int dir = root;
  for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
    const int fd = openat(dir, parts[i].c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
      const int err = errno;
      if (err == ENOTDIR && is_link_at(dir, parts[i])) return std::unexpected(ELOOP);
      return std::unexpected(err);
    }
    current.reset(fd);
    dir = current.get();
  }
  const int fd = openat(dir, parts.back().c_str(), flags | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) {
    const int err = errno;
    if (err == ENOTDIR && is_link_at(dir, parts.back())) return std::unexpected(ELOOP);
    return std::unexpected(err);
  }
  return UniqueFd(fd);
}

}  // namespace

std::vector<std::string> split_path_parts(std::string_view path) {
  std::vector<std::string> parts;
  std::size_t i = 0;
  while (i < path.size()) {
    const std::size_t slash = path.find('/', i);
    const std::size_t end = slash == std::string_view::npos ? path.size() : slash;
    if (end > i) parts.emplace_back(path.substr(i, end - i));
    i = end + 1;
  }
  return parts;
}

std::expected<UniqueFd, int> open_beneath(int root, const std::vector<std::string>& parts,
                                          int flags, BeneathMode mode) {
  for (const auto& part : parts)
    if (part.empty() || part == "." || part == ".." || part.find('/') != std::string::npos)
      return std::unexpected(EINVAL);
  if (mode == BeneathMode::Auto && !g_openat2_missing.load(std::memory_order_relaxed)) {
    auto opened = open_with_openat2(root, parts, flags);
    if (opened || opened.error() != ENOSYS) return opened;
    g_openat2_missing.store(true, std::memory_order_relaxed);
  }
  return open_with_walk(root, parts, flags);
}

}  // namespace inkwright::engine::detail
