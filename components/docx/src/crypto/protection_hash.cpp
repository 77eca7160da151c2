// Document-protection password hashes: making and checking them.
#include "docx/protection_hash.h"

#include <algorithm>
#include <array>
#include <string>

#include <base/base64.h>
#include <base/unicode.h>

#include "crypto/iterated_hash.h"
#include "crypto/random_source.h"
#include "crypto/text.h"
#include "docx/encryption.h"

namespace inkwright::docx {

namespace {

constexpr std::size_t kSaltBytes = 16;
constexpr std::size_t kMaxSaltBytes = 1024;
constexpr std::size_t kLegacyMaxUnits = 15;

// Starting values of the legacy key's high word, by password length.
constexpr std::array<std::uint16_t, 15> kInitialCode = {
    0xE1F0, 0x1D0F, 0xCC9C, 0x84C0, 0x110C, 0x0E10, 0xF1CE, 0x313E,
    0x1872, 0xE139, 0xD40F, 0x84F9, 0x280C, 0xA96A, 0x4EC3};

// What each of the seven low bits of a password byte contributes, by position.
constexpr std::array<std::array<std::uint16_t, 7>, 15> kEncryptionMatrix = {{
    {0xAEFC, 0x4DD9, 0x9BB2, 0x2745, 0x4E8A, 0x9D14, 0x2A09},
    {0x7B61, 0xF6C2, 0xFDA5, 0xEB6B, 0xC6F7, 0x9DCF, 0x2BBF},
    {0x4563, 0x8AC6, 0x05AD, 0x0B5A, 0x16B4, 0x2D68, 0x5AD0},
    {0x0375, 0x06EA, 0x0DD4, 0x1BA8, 0x3750, 0x6EA0, 0xDD40},
    {0xD849, 0xA0B3, 0x5147, 0xA28E, 0x553D, 0xAA7A, 0x44D5},
    {0x6F45, 0xDE8A, 0xAD35, 0x4A4B, 0x9496, 0x390D, 0x721A},
    {0xEB23, 0xC667, 0x9CEF, 0x29FF, 0x53FE, 0xA7FC, 0x5FD9},
    {0x47D3, 0x8FA6, 0x0F6D, 0x1EDA, 0x3DB4, 0x7B68, 0xF6D0},
    {0xB861, 0x60E3, 0xC1C6, 0x93AD, 0x377B, 0x6EF6, 0xDDEC},
    {0x45A0, 0x8B40, 0x06A1, 0x0D42, 0x1A84, 0x3508, 0x6A10},
    {0xAA51, 0x4483, 0x8906, 0x022D, 0x045A, 0x08B4, 0x1168},
    {0x76B4, 0xED68, 0xCAF1, 0x85C3, 0x1BA7, 0x374E, 0x6E9C},
    {0x3730, 0x6E60, 0xDCC0, 0xA9A1, 0x4363, 0x86C6, 0x1DAD},
    {0x3331, 0x6662, 0xCCC4, 0x89A9, 0x0373, 0x06E6, 0x0DCC},
    {0x1021, 0x2042, 0x4084, 0x8108, 0x1231, 0x2462, 0x48C4},
}};

std::optional<std::string_view> find_value(const ProtectionHash& hash, std::string_view name) {
  for (const auto& [key, value] : hash) {
    if (key == name) return base::trim_white_space(value);
  }
  return std::nullopt;
}

}  // namespace

SecretBytes protection_password_hash(HashAlgorithm alg, ByteView salt, std::string_view password,
                                     std::uint32_t count) {
  return detail::iterated_password_hash(alg, salt, password, count,
                                        detail::RoundOrder::DigestFirst);
}

std::string legacy_password_key(std::string_view password) {
  SecretBytes bytes;
  {
    const SecretBytes units = detail::utf16le_bytes(password);
    std::size_t i = 0;
    if (units.size() >= 2 && units[0] == 0xFF && units[1] == 0xFE) i = 2;
    for (; i + 1 < units.size() && bytes.size() < kLegacyMaxUnits; i += 2) {
      const std::uint8_t low = units[i];
      bytes.push_back(low != 0 ? low : units[i + 1]);
    }
  }
  const std::size_t n = bytes.size();
  std::uint32_t key = 0;
  if (n > 0) {
    std::uint16_t high = kInitialCode[n - 1];
    for (std::size_t i = 0; i < n; ++i) {
      for (int bit = 0; bit < 7; ++bit) {
        if ((bytes[i] >> bit) & 1) high ^= kEncryptionMatrix[15 - n + i][bit];
      }
    }
    std::uint32_t low = 0;
    const auto step = [](std::uint32_t w) { return ((w >> 14) & 1) | ((w << 1) & 0x7FFF); };
    for (std::size_t i = n; i-- > 0;) low = step(low) ^ bytes[i];
    low = step(low) ^ static_cast<std::uint32_t>(n) ^ 0xCE4B;
    key = (std::uint32_t{high} << 16) | (low & 0xFFFF);
  }
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string text;
  for (int b = 0; b < 4; ++b) {
    const auto byte = static_cast<std::uint8_t>(key >> (8 * b));
    text.push_back(kHex[byte >> 4]);
    text.push_back(kHex[byte & 15]);
  }
  return text;
}

ProtectionCheck check_protection_hash(HashAlgorithm alg, std::optional<std::string_view> hash,
                                      std::optional<std::string_view> salt,
                                      std::optional<std::string_view> spin_count,
                                      std::string_view password) {
  if (!hash) return ProtectionCheck::Unsupported;
  const auto stored = base::base64_decode(*hash);
  if (!stored) return ProtectionCheck::Unsupported;
  std::vector<std::uint8_t> salt_bytes;
  if (salt) {
    auto decoded = base::base64_decode(*salt);
    if (!decoded) return ProtectionCheck::Unsupported;
    salt_bytes = std::move(*decoded);
  }
  std::uint32_t spin = 0;
  if (spin_count) {
    const auto parsed = detail::parse_unsigned(*spin_count);
    if (!parsed || *parsed > kMaxSpinCount) return ProtectionCheck::Unsupported;
    spin = static_cast<std::uint32_t>(*parsed);
  }
  if (stored->size() != hash_digest_length(alg)) return ProtectionCheck::Unsupported;
  if (salt_bytes.size() > kMaxSaltBytes) return ProtectionCheck::Unsupported;
  const SecretBytes h = protection_password_hash(alg, salt_bytes, password, spin);
  return constant_time_equal(h, *stored) ? ProtectionCheck::Match : ProtectionCheck::Mismatch;
}

ProtectionCheck verify_protection_password(const ProtectionHash& hash,
                                           std::string_view password) {
  if (const auto value = find_value(hash, "w:hashValue")) {
    const auto name = find_value(hash, "w:algorithmName");
    if (!name) return ProtectionCheck::Unsupported;
    const auto alg = hash_algorithm_from_name(*name);
    if (!alg) return ProtectionCheck::Unsupported;
    return check_protection_hash(*alg, value, find_value(hash, "w:saltValue"),
                                 find_value(hash, "w:spinCount"), password);
  }
  const auto legacy = find_value(hash, "w:hash");
  if (!legacy) return ProtectionCheck::NoHash;
  if (const auto cls = find_value(hash, "w:cryptAlgorithmClass"); cls && *cls != "hash") {
    return ProtectionCheck::Unsupported;
  }
  if (const auto type = find_value(hash, "w:cryptAlgorithmType"); type && *type != "typeAny") {
    return ProtectionCheck::Unsupported;
  }
  if (find_value(hash, "w:algIdExt")) return ProtectionCheck::Unsupported;
  const auto sid_text = find_value(hash, "w:cryptAlgorithmSid");
  if (!sid_text) return ProtectionCheck::Unsupported;
  const auto sid = detail::parse_unsigned(*sid_text);
  if (!sid) return ProtectionCheck::Unsupported;
  HashAlgorithm alg = HashAlgorithm::Sha1;
  switch (*sid) {
    case 4: alg = HashAlgorithm::Sha1; break;
    case 12: alg = HashAlgorithm::Sha256; break;
    case 13: alg = HashAlgorithm::Sha384; break;
    case 14: alg = HashAlgorithm::Sha512; break;
    default: return ProtectionCheck::Unsupported;
  }
  std::string key = legacy_password_key(password);
  const ProtectionCheck result = check_protection_hash(
      alg, legacy, find_value(hash, "w:salt"), find_value(hash, "w:cryptSpinCount"), key);
  secure_wipe(key.data(), key.size());
  return result;
}

std::expected<ProtectionHash, DocxError> make_protection_hash(std::string_view password,
                                                              std::uint32_t spin_count) {
  if (auto valid = validate_password(password); !valid) {
    return std::unexpected(std::move(valid.error()));
  }
  auto salt = detail::random_secret(kSaltBytes);
  if (!salt) return std::unexpected(std::move(salt.error()));
  const std::uint32_t spin = std::min(spin_count, kMaxSpinCount);
  const SecretBytes h = protection_password_hash(HashAlgorithm::Sha512, *salt, password, spin);
  return ProtectionHash{
      {"w:algorithmName", "SHA-512"},
      {"w:hashValue", base::base64_encode(h)},
      {"w:saltValue", base::base64_encode(*salt)},
      {"w:spinCount", std::to_string(spin)},
  };
}

}  // namespace inkwright::docx
