// Safe save: temporary file, flush, replacing rename, folder flush.
#include "engine/safe_save.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <optional>

#include "engine/file_policy.h"

namespace inkwright::engine {
namespace {

std::atomic<std::uint64_t> g_temp_counter{0};
constexpr int kTempNameTries = 128;

std::string temp_name() {
  const std::uint64_t n = g_temp_counter.fetch_add(1, std::memory_order_relaxed);
  return ".quillet-save-" + std::to_string(::getpid()) + "-" + std::to_string(n) + ".tmp";
}

std::expected<void, SaveError> write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return std::unexpected(save_error_from_errno(errno));
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return {};
}

// The permission bits stand in for the file attributes that a replaced file
// passes on to its successor.
std::expected<void, SaveError> copy_mode(int fd, std::optional<mode_t> mode) {
  if (!mode) return {};
  if (::fchmod(fd, *mode & 07777) != 0) {
    const int err = errno;
    if (err == EOPNOTSUPP || err == ENOTSUP) return {};
    return std::unexpected(save_error_from_errno(err));
  }
  return {};
}

std::expected<void, SaveError> fill_and_flush(int fd, const SaveWriter& writer,
                                              std::optional<mode_t> mode) {
  auto written = writer(fd);
  if (!written) return written;
  auto copied = copy_mode(fd, mode);
  if (!copied) return copied;
  if (::fsync(fd) != 0) return std::unexpected(save_error_from_errno(errno));
  return {};
}

// Without this the rename itself may be lost on a crash even though the
// file's data reached the disk.
std::expected<void, SaveError> flush_folder(int dir) {
  if (::fsync(dir) == 0) return {};
  const int err = errno;
  if (err == EINVAL || err == EROFS || err == ENOTSUP || err == EOPNOTSUPP) return {};
  return std::unexpected(save_error_from_errno(err));
}

std::expected<void, SaveError> write_target_directly(int dir, const std::string& name,
                                                     const SaveWriter& writer,
                                                     std::optional<mode_t> mode,
                                                     const SaveError& temp_error) {
  const int fd = ::openat(dir, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) {
    const int err = errno;
    if (err == EEXIST) {
      return std::unexpected(safe_save_advice(
          temp_error,
          "This folder doesn't let Quillet AI create the temporary file a safe save needs, so "
          "the existing file was left unchanged."));
    }
    if (err == EACCES || err == EPERM) {
      return std::unexpected(safe_save_advice(save_error_from_errno(err),
                                              "Quillet AI can't create files in this folder."));
    }
    return std::unexpected(save_error_from_errno(err));
  }
  UniqueFd file(fd);
  auto filled = fill_and_flush(file.get(), writer, mode);
  file.reset();
  if (!filled) {
    if (::unlinkat(dir, name.c_str(), 0) == 0) return filled;
    const int err = errno;
    SaveError error = filled.error();
    error.message += "; removing the incomplete new file also failed (" +
                     std::string(std::strerror(err)) + ")";
    return std::unexpected(std::move(error));
  }
  return flush_folder(dir);
}

}  // namespace

SaveErrorKind save_error_kind(int code) {
  switch (code) {
    case ENOENT: return SaveErrorKind::NotFound;
    case EACCES:
    case EPERM: return SaveErrorKind::PermissionDenied;
    case EEXIST: return SaveErrorKind::AlreadyExists;
    case EINVAL: return SaveErrorKind::InvalidInput;
    case ENOTSUP: return SaveErrorKind::Unsupported;
    default: return SaveErrorKind::Other;
  }
}

SaveError save_error_from_errno(int code) {
  return SaveError{save_error_kind(code), std::strerror(code)};
}

SaveError safe_save_advice(const SaveError& error, std::string_view message) {
  return SaveError{error.kind, error.message + ". " + std::string(message) +
                                   " Use Save As to save the document in another folder, or get "
                                   "write access to this folder, then save again."};
}

std::expected<void, SaveError> safe_save_at(int dir, std::string_view name_view,
                                            const SaveWriter& writer) {
  const std::string name(name_view);
  std::optional<mode_t> mode;
  {
    struct stat st {};
    const char* probe = name.empty() ? "." : name.c_str();
    if (::fstatat(dir, probe, &st, 0) == 0) {
      if (S_ISREG(st.st_mode)) mode = st.st_mode;
    } else if (errno != ENOENT) {
      return std::unexpected(save_error_from_errno(errno));
    }
  }
  if (name.empty())
    return std::unexpected(SaveError{SaveErrorKind::InvalidInput, "save destination needs a file name"});

  std::optional<SaveError> create_error;
  for (int attempt = 0; attempt < kTempNameTries; ++attempt) {
    const std::string temp = temp_name();
    const int fd = ::openat(dir, temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      create_error = save_error_from_errno(errno);
      break;
    }
    UniqueFd file(fd);
    auto filled = fill_and_flush(file.get(), writer, mode);
    file.reset();
    if (filled && ::renameat(dir, temp.c_str(), dir, name.c_str()) != 0)
      filled = std::unexpected(save_error_from_errno(errno));
    if (!filled) {
      (void)::unlinkat(dir, temp.c_str(), 0);
      return filled;
    }
    return flush_folder(dir);
  }
  if (!create_error) {
    return std::unexpected(
        SaveError{SaveErrorKind::AlreadyExists, "could not create a save temporary file"});
  }
  if (create_error->kind != SaveErrorKind::PermissionDenied)
    return std::unexpected(std::move(*create_error));
  return write_target_directly(dir, name, writer, mode, *create_error);
}

std::expected<void, SaveError> safe_save_with(std::string_view path, const SaveWriter& writer) {
  std::string folder;
  std::string name;
  const std::size_t slash = path.rfind('/');
  if (slash == std::string_view::npos) {
    folder = ".";
    name = path;
  } else {
    folder = slash == 0 ? "/" : std::string(path.substr(0, slash));
    name = path.substr(slash + 1);
  }
  if (name == "." || name == "..") name.clear();
  if (path.empty()) return std::unexpected(save_error_from_errno(ENOENT));
  if (path.find('\0') != std::string_view::npos)
    return std::unexpected(save_error_from_errno(EINVAL));
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return std::unexpected(save_error_from_errno(errno));
  UniqueFd dir(fd);
  return safe_save_at(dir.get(), name, writer);
}

std::expected<void, SaveError> safe_save(std::string_view path, std::string_view bytes) {
  return safe_save_with(path, [bytes](int fd) { return write_all(fd, bytes); });
}

std::expected<void, std::string> write_file_safely_with(std::string_view path,
                                                        const SaveWriter& writer) {
  auto target = open_automation_write_target(path);
  if (!target) return std::unexpected(file_error_text(path, target.error()));
  auto saved = safe_save_at(target->dir.get(), target->name, writer);
  if (!saved) return std::unexpected(std::string(path) + ": " + saved.error().message);
  return {};
}

std::expected<void, std::string> write_file_safely(std::string_view path,
                                                   std::string_view bytes) {
  return write_file_safely_with(path, [bytes](int fd) { return write_all(fd, bytes); });
}

}  // namespace inkwright::engine
