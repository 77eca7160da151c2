// Secure random bytes from the kernel.
#include "base/platform.h"

#include <sys/random.h>

#include <cerrno>
#include <cstring>

namespace inkwright::base {

std::expected<void, std::string> random_bytes(std::span<std::byte> out) {
  std::size_t filled = 0;
  while (filled < out.size()) {
    // Requests above 256 bytes may come back short, and any request may be
    // interrupted by a signal: keep asking until the buffer is full.
    const ssize_t got = ::getrandom(out.data() + filled, out.size() - filled, 0);
    if (got < 0) {
      if (errno == EINTR) continue;
      return std::unexpected(std::string("random source: ") + std::strerror(errno));
    }
    filled += static_cast<std::size_t>(got);
  }
  return {};
}

}  // namespace inkwright::base
