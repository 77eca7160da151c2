// Bounded reads, folder listings and renames of the files commands name.
#include "engine/file_read.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "base/unicode.h"
#include "engine/file_open.h"
#include "engine/file_policy.h"

namespace inkwright::engine {
namespace {

std::string with_path(std::string_view path, std::string_view message) {
  return std::string(path) + ": " + std::string(message);
}

std::string errno_text(int code) { return std::strerror(code); }

// Opens without blocking, so a pipe or a device never stalls the open; the
// caller looks at the kind before reading.
std::expected<UniqueFd, FileError> open_for_reading(std::string_view path) {
  return open_automation_read(path, O_RDONLY | O_NONBLOCK);
}

bool make_blocking(int fd) {
  const int flags = ::fcntl(fd, F_GETFL);
  return flags >= 0 && ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0;
}

// Reads to the end, never more than cap + 1 bytes; reserves at most
// min(cap, size) up front.
std::expected<FileBytes, int> read_capped(int fd, std::uint64_t cap, std::uint64_t size) {
  FileBytes bytes;
  bytes.reserve(static_cast<std::size_t>(std::min(cap, size)));
  const std::uint64_t limit = cap + 1;
  std::uint8_t buffer[65536];
  while (bytes.size() < limit) {
    const std::uint64_t want = std::min<std::uint64_t>(sizeof buffer, limit - bytes.size());
    const ssize_t n = ::read(fd, buffer, static_cast<std::size_t>(want));
    if (n < 0) {
      if (errno == EINTR) continue;
      return std::unexpected(errno);
    }
    if (n == 0) break;
    bytes.insert(bytes.end(), buffer, buffer + n);
  }
  return bytes;
}

struct SplitPath {
  std::string parent;  ///< "" for a bare name
  std::string name;
  bool has_parent = true;
};

SplitPath split_path(std::string_view path) {
  SplitPath out;
  while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
  const std::size_t slash = path.rfind('/');
  if (slash == std::string_view::npos) {
    out.name = path;
  } else {
    out.parent = slash == 0 ? "/" : std::string(path.substr(0, slash));
    out.name = path.substr(slash + 1);
  }
  if (path.empty() || path == "/") out.has_parent = false;
  if (out.name == "." || out.name == "..") out.name.clear();
  return out;
}

std::vector<std::string_view> path_parts(std::string_view path) {
  std::vector<std::string_view> parts;
  if (!path.empty() && path.front() == '/') parts.emplace_back("/");
  std::size_t i = 0;
  while (i < path.size()) {
    const std::size_t slash = path.find('/', i);
    const std::size_t end = slash == std::string_view::npos ? path.size() : slash;
    const std::string_view part = path.substr(i, end - i);
    if (!part.empty() && part != ".") parts.push_back(part);
    i = end + 1;
  }
  return parts;
}

std::string rename_failure(const std::string& error) {
  return "Could not rename document: " + error;
}

}  // namespace

std::expected<FileBytes, std::string> read_document_file(std::string_view path) {
  auto fd = open_for_reading(path);
  if (!fd) return std::unexpected(file_error_text(path, fd.error()));
  struct stat st {};
  if (::fstat(fd->get(), &st) != 0) return std::unexpected(with_path(path, errno_text(errno)));
  if (!S_ISREG(st.st_mode)) return std::unexpected(with_path(path, "not a file"));
  const auto size = static_cast<std::uint64_t>(st.st_size);
  if (size > kDocumentFileCap) return std::unexpected(with_path(path, "file is larger than 2 GB"));
  if (!make_blocking(fd->get()))
    return std::unexpected(with_path(path, "could not be read as a file"));
  auto bytes = read_capped(fd->get(), kDocumentFileCap, size);
  if (!bytes) return std::unexpected(with_path(path, "could not be read as a file"));
  if (bytes->size() > kDocumentFileCap)
    return std::unexpected(with_path(path, "file is larger than 2 GB"));
  return std::move(*bytes);
}

std::optional<FileBytes> read_regular_file_capped(std::string_view path, std::uint64_t cap) {
  auto fd = open_for_reading(path);
  if (!fd) return std::nullopt;
  struct stat st {};
  if (::fstat(fd->get(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  if (!make_blocking(fd->get())) return std::nullopt;
  auto bytes = read_capped(fd->get(), cap, static_cast<std::uint64_t>(st.st_size));
  if (!bytes) return std::nullopt;
  return std::move(*bytes);
}

bool is_empty_regular_file(std::string_view path) {
  auto fd = open_for_reading(path);
  if (!fd) return false;
  struct stat st {};
  return ::fstat(fd->get(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size == 0;
}

std::optional<std::string> read_template_properties(std::string_view path, std::uint64_t file_cap,
                                                    std::uint64_t part_cap) {
  auto fd = open_for_reading(path);
  if (!fd) return std::nullopt;
  struct stat st {};
  if (::fstat(fd->get(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  const auto size = static_cast<std::uint64_t>(st.st_size);
  if (size > file_cap || !make_blocking(fd->get())) return std::nullopt;
  auto bytes = read_capped(fd->get(), file_cap, size);
  if (!bytes || bytes->size() > file_cap) return std::nullopt;
  const auto readers = document_readers();
  if (!readers->read_core_title) return std::nullopt;
  return readers->read_core_title(ByteView(bytes->data(), bytes->size()), part_cap);
}

std::expected<FileBytes, std::string> read_file_prefix(std::string_view path, std::size_t n) {
  auto fd = open_for_reading(path);
  if (!fd) return std::unexpected(file_error_text(path, fd.error()));
  struct stat st {};
  if (::fstat(fd->get(), &st) != 0) return std::unexpected(with_path(path, errno_text(errno)));
  if (!S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode))
    return std::unexpected(with_path(path, "not a file"));
  if (!make_blocking(fd->get())) return std::unexpected(with_path(path, errno_text(errno)));
  FileBytes bytes(n);
  std::size_t filled = 0;
  while (filled < n) {
    const ssize_t got = ::read(fd->get(), bytes.data() + filled, n - filled);
    if (got < 0) {
      if (errno == EINTR) continue;
      return std::unexpected(with_path(path, errno_text(errno)));
    }
    if (got == 0) break;
    filled += static_cast<std::size_t>(got);
  }
  bytes.resize(filled);
  return bytes;
}

std::expected<FileBytes, std::string> read_input_file_limited(std::string_view path,
                                                              std::uint64_t cap,
                                                              std::string_view what) {
  auto fd = open_for_reading(path);
  if (!fd) return std::unexpected(file_error_text(path, fd.error()));
  struct stat st {};
  if (::fstat(fd->get(), &st) != 0) return std::unexpected(with_path(path, errno_text(errno)));
  if (!S_ISREG(st.st_mode)) return std::unexpected(with_path(path, "not a file"));
  const auto size = static_cast<std::uint64_t>(st.st_size);
  auto too_large = [&] {
    return with_path(path, "the " + std::string(what) + " is larger than " +
                               std::to_string(cap / 1048576) + " MB");
  };
  if (size > cap) return std::unexpected(too_large());
  if (!make_blocking(fd->get())) return std::unexpected(with_path(path, errno_text(errno)));
  auto bytes = read_capped(fd->get(), cap, size);
  if (!bytes) return std::unexpected(with_path(path, errno_text(bytes.error())));
  // The file grew after its length was read.
  if (bytes->size() > cap) return std::unexpected(too_large());
  return std::move(*bytes);
}

std::expected<FolderListing, std::string> list_folder(std::string_view path, std::size_t most) {
  auto fd = open_automation_read(path, O_RDONLY | O_DIRECTORY);
  if (!fd) return std::unexpected(file_error_text(path, fd.error()));
  DIR* dir = ::fdopendir(fd->get());
  if (dir == nullptr) return std::unexpected(with_path(path, errno_text(errno)));
  fd->release();  // now owned by the listing
  const bool confined = current_file_access_policy() != nullptr;
  FolderListing listing;
  std::size_t taken = 0;
  std::string prefix(path);
  if (!prefix.empty() && prefix.back() != '/') prefix += '/';
  for (;;) {
    errno = 0;
    const dirent* entry = ::readdir(dir);
    if (entry == nullptr) {
      const int err = errno;
      if (err != 0) {
        ::closedir(dir);
        return std::unexpected(with_path(path, errno_text(err)));
      }
      break;
    }
    const std::string_view name = entry->d_name;
    if (name == "." || name == "..") continue;
    if (taken == most) {
      listing.truncated = true;
      break;
    }
    ++taken;
    FolderEntry item;
    item.name = base::sanitize_utf8(name);
    item.path = prefix + std::string(name);
    if (confined && !check_automation_read(item.path)) continue;
    struct stat st {};
    if (::fstatat(::dirfd(dir), entry->d_name, &st, 0) != 0) continue;
    item.is_dir = S_ISDIR(st.st_mode);
    item.size = item.is_dir ? 0 : static_cast<std::uint64_t>(st.st_size);
    if (st.st_mtim.tv_sec >= 0) item.modified = st.st_mtim.tv_sec;
    listing.entries.push_back(std::move(item));
  }
  ::closedir(dir);
  return listing;
}

bool is_case_only_rename(std::string_view from, std::string_view to) {
  const SplitPath a = split_path(from);
  const SplitPath b = split_path(to);
  if (!a.has_parent || !b.has_parent || a.name.empty() || b.name.empty()) return false;
  if (path_parts(a.parent) != path_parts(b.parent)) return false;
  if (a.name == b.name) return false;
  if (!base::is_valid_utf8(a.name) || !base::is_valid_utf8(b.name)) return false;
  if (base::to_lower(a.name) != base::to_lower(b.name)) return false;
  const std::string folder = b.parent.empty() ? "." : b.parent;
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return false;
  bool clash = false;
  for (;;) {
    errno = 0;
    const dirent* entry = ::readdir(dir);
    if (entry == nullptr) {
      if (errno != 0) clash = true;  // a failed listing answers no
      break;
    }
    if (b.name == entry->d_name) {
      clash = true;
      break;
    }
  }
  ::closedir(dir);
  return !clash;
}

std::expected<void, std::string> rename_document_file(std::string_view from,
                                                      std::string_view to) {
  if (auto allowed = check_automation_read(from); !allowed)
    return std::unexpected(std::move(allowed.error()));
  auto source = open_automation_write_target(from);
  if (!source) {
    if (source.error().refused()) return std::unexpected(source.error().message);
    return std::unexpected(rename_failure(source.error().message));
  }
  auto target = open_automation_write_target(to);
  if (!target) {
    if (target.error().refused()) return std::unexpected(target.error().message);
    return std::unexpected(rename_failure(target.error().message));
  }
  if (source->name.empty() || target->name.empty())
    return std::unexpected(rename_failure(errno_text(EINVAL)));

  const int from_dir = source->dir.get();
  const int to_dir = target->dir.get();
  // A second name first: linkat never replaces an existing file.
  if (::linkat(from_dir, source->name.c_str(), to_dir, target->name.c_str(), 0) != 0) {
    const int err = errno;
    if (err == EEXIST && is_case_only_rename(from, to)) {
      if (::renameat(from_dir, source->name.c_str(), to_dir, target->name.c_str()) != 0)
        return std::unexpected(rename_failure(errno_text(errno)));
      return {};
    }
    return std::unexpected(rename_failure(errno_text(err)));
  }
  if (::unlinkat(from_dir, source->name.c_str(), 0) != 0) {
    const int err = errno;
    (void)::unlinkat(to_dir, target->name.c_str(), 0);
    return std::unexpected(rename_failure(errno_text(err)));
  }
  return {};
}

}  // namespace inkwright::engine
