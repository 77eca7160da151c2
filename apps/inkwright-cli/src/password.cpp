// The document password of the commands that open a Word file.
#include "password.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <fcntl.h>
#include <unistd.h>

#include "base/unicode.h"

namespace inkwright::cli {

namespace {

/// The argument after the first `name` that has one, or nothing.
std::optional<std::string_view> value_after(Args args, std::string_view name) {
  for (std::size_t i = 0; i + 1 < args.size(); ++i) {
    if (args[i] == name) return args[i + 1];
  }
  return std::nullopt;
}

/// A password file is a line of text: anything longer than this is a wrong
/// file (a device, a document), refused rather than read without bound.
constexpr std::size_t kMaxPasswordFileBytes = 65536;

std::expected<std::string, std::string> read_whole_file(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::unexpected(std::string(std::strerror(errno)));
  std::string content;
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n > 0) {
      content.append(buffer, static_cast<std::size_t>(n));
      if (content.size() > kMaxPasswordFileBytes) {
        ::close(fd);
        return std::unexpected("longer than " + std::to_string(kMaxPasswordFileBytes) + " bytes");
      }
    } else if (n == 0) {
      break;
    } else if (errno != EINTR) {
      const int error = errno;
      ::close(fd);
      return std::unexpected(std::string(std::strerror(error)));
    }
  }
  ::close(fd);
  return content;
}

}  // namespace

std::expected<std::optional<std::string>, std::string> resolve_password(Args args) {
  if (auto value = value_after(args, "--password")) return std::string(*value);

  if (auto path = value_after(args, "--password-file")) {
    const std::string file(*path);
    auto content = read_whole_file(file);
    if (!content) return std::unexpected("--password-file " + file + ": " + content.error());
    if (!base::is_valid_utf8(*content)) {
      return std::unexpected("--password-file " + file + ": stream did not contain valid UTF-8");
    }
    // Only the line ends an editor leaves behind go; spaces are part of a password.
    while (!content->empty() && (content->back() == '\n' || content->back() == '\r')) {
      content->pop_back();
    }
    return std::move(*content);
  }

  if (const char* env = std::getenv("INKWRIGHT_PASSWORD")) {
    const std::string_view value(env);
    if (!value.empty() && base::is_valid_utf8(value)) return std::string(value);
  }
  return std::nullopt;
}

}  // namespace inkwright::cli
