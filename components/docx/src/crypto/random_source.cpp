// Random bytes for salts and keys, from the platform's secure source.
#include "crypto/random_source.h"

#include <span>
#include <string>

#include "base/platform.h"

namespace inkwright::docx::detail {

std::expected<SecretBytes, DocxError> random_secret(std::size_t n) {
  SecretBytes out(n);
  auto filled = base::random_bytes(std::as_writable_bytes(std::span(out.data(), out.size())));
  if (!filled) {
    return std::unexpected(
        DocxError::encrypted("couldn't get random bytes (" + filled.error() + ")"));
  }
  return out;
}

}  // namespace inkwright::docx::detail
