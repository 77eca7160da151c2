// Secret random bytes for salts and keys.
#pragma once

#include <cstddef>
#include <expected>

#include "docx/crypto.h"
#include "docx/package.h"

namespace inkwright::docx::detail {

/// `n` bytes from the system's secure random source; fails with `Encrypted`
/// only when the source itself fails.
[[nodiscard]] std::expected<SecretBytes, DocxError> random_secret(std::size_t n);

}  // namespace inkwright::docx::detail
