// Pictures of a web page opened from disk, confined to the page's folder.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "base/unicode.h"
#include "engine/file_open.h"
#include "engine/file_policy.h"
#include "engine/file_read.h"
#include "fileio/open_beneath.h"

namespace inkwright::engine {
namespace {

std::optional<std::string> canonical(const std::string& path) {
  char buffer[PATH_MAX];
  if (::realpath(path.c_str(), buffer) == nullptr) return std::nullopt;
  return std::string(buffer);
}

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string percent_decode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size()) {
      const int hi = hex_value(text[i + 1]);
      const int lo = hex_value(text[i + 2]);
      if (hi >= 0 && lo >= 0) {
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

// The file below the page's folder, read through a descriptor opened beneath
// that folder so a link swapped in after the check cannot lead out of it.
std::optional<FileBytes> read_beneath(const std::string& root,
                                      const std::vector<std::string>& parts,
                                      std::uint64_t cap) {
  const int root_fd = ::open(root.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (root_fd < 0) return std::nullopt;
  UniqueFd root_dir(root_fd);
  auto fd = detail::open_beneath(root_dir.get(), parts, O_RDONLY | O_NONBLOCK);
  if (!fd) return std::nullopt;
  struct stat st {};
  if (::fstat(fd->get(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  const int flags = ::fcntl(fd->get(), F_GETFL);
  if (flags < 0 || ::fcntl(fd->get(), F_SETFL, flags & ~O_NONBLOCK) != 0) return std::nullopt;
  FileBytes bytes;
  bytes.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(cap, st.st_size)));
  std::uint8_t buffer[65536];
  while (bytes.size() <= cap) {
    const std::uint64_t want = std::min<std::uint64_t>(sizeof buffer, cap + 1 - bytes.size());
    const ssize_t n = ::read(fd->get(), buffer, static_cast<std::size_t>(want));
    if (n < 0) {
      if (errno == EINTR) continue;
      return std::nullopt;
    }
    if (n == 0) break;
    bytes.insert(bytes.end(), buffer, buffer + n);
  }
  return bytes;
}

}  // namespace

HtmlImageLoader::HtmlImageLoader(std::string_view root) : m_root(canonical(std::string(root))) {}

std::optional<doc::SharedBytes> HtmlImageLoader::load(std::string_view reference) {
  const std::string_view path = reference.substr(0, reference.find_first_of("?#"));
  if (path.empty() || path.starts_with("//")) return std::nullopt;
  const std::size_t colon = path.find(':');
  if (colon != std::string_view::npos && path.substr(0, colon).find('/') == std::string_view::npos)
    return std::nullopt;
  const std::string decoded = percent_decode(path);
  if (!base::is_valid_utf8(decoded) || decoded.find('\0') != std::string::npos)
    return std::nullopt;
  if (decoded.starts_with("/") || decoded.starts_with("\\")) return std::nullopt;
  if (!m_root) return std::nullopt;

  auto resolved = canonical(*m_root + "/" + decoded);
  if (!resolved) return std::nullopt;
  const auto root_parts = detail::split_path_parts(*m_root);
  const auto file_parts = detail::split_path_parts(*resolved);
  if (file_parts.size() <= root_parts.size()) return std::nullopt;
  for (std::size_t i = 0; i < root_parts.size(); ++i)
    if (root_parts[i] != file_parts[i]) return std::nullopt;

  for (const auto& [cached_path, cached] : m_cache) {
    if (cached_path != *resolved) continue;
    if (m_remaining < cached->size()) {
      m_remaining = 0;
      return std::nullopt;
    }
    m_remaining -= cached->size();
    return cached;
  }

  const std::uint64_t cap = std::min(m_per_file_cap, m_remaining);
  std::optional<FileBytes> bytes;
  if (current_file_access_policy()) {
    // Under an automation policy the read must also stay inside its root.
    bytes = read_regular_file_capped(*resolved, cap);
  } else {
    bytes = read_beneath(*m_root, {file_parts.begin() + static_cast<std::ptrdiff_t>(root_parts.size()),
                                   file_parts.end()},
                         cap);
  }
  if (!bytes) return std::nullopt;
  if (m_remaining < bytes->size()) {
    m_remaining = 0;
    return std::nullopt;
  }
  m_remaining -= bytes->size();
  if (bytes->size() > cap) return std::nullopt;
  doc::SharedBytes shared(std::move(*bytes));
  if (m_cache.size() < kCacheEntries) m_cache.emplace_back(*resolved, shared);
  return shared;
}

}  // namespace inkwright::engine
