// The password hash of document protection (editing restrictions): making one
// for a new password and checking a password against a stored one, in the
// salted, iterated form and in the older form built on the legacy Word key.
#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "docx/crypto.h"
#include "docx/package.h"

namespace inkwright::docx {

/// The hash attributes of `w:documentProtection` as (qualified name, value)
/// pairs, in order; names carry their "w:" prefix.
using ProtectionHash = std::vector<std::pair<std::string, std::string>>;

enum class ProtectionCheck : std::uint8_t {
  NoHash = 0,       ///< the list holds no hash
  Match = 1,
  Mismatch = 2,
  Unsupported = 3,  ///< a hash is there but cannot be checked
};

/// "w:algorithmName" "SHA-512", "w:hashValue", "w:saltValue" (base64) and
/// "w:spinCount" for a fresh random salt; the spin count is capped at
/// 10,000,000. Fails with `Encrypted` for an empty or over-long password.
[[nodiscard]] std::expected<ProtectionHash, DocxError> make_protection_hash(
    std::string_view password, std::uint32_t spin_count);

/// Checks `password` against the stored list; never fails.
[[nodiscard]] ProtectionCheck verify_protection_password(const ProtectionHash& hash,
                                                         std::string_view password);

/// hash(salt || UTF-16LE password), then `count` rounds of
/// hash(previous || round number as 4 bytes little-endian).
[[nodiscard]] SecretBytes protection_password_hash(HashAlgorithm alg, ByteView salt,
                                                   std::string_view password,
                                                   std::uint32_t count);

/// The legacy Word password key as eight uppercase hex digits, least
/// significant byte first.
[[nodiscard]] std::string legacy_password_key(std::string_view password);

/// Checks one stored hash given as texts (base64 hash and salt, decimal spin
/// count); anything malformed or out of range gives `Unsupported`.
[[nodiscard]] ProtectionCheck check_protection_hash(HashAlgorithm alg,
                                                    std::optional<std::string_view> hash,
                                                    std::optional<std::string_view> salt,
                                                    std::optional<std::string_view> spin_count,
                                                    std::string_view password);

}  // namespace inkwright::docx
