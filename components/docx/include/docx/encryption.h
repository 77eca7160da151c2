// Password-encrypted packages: a compound file holding the zip package under
// agile encryption (AES-CBC, iterated password hash, HMAC integrity value).
// Reading recognises and decrypts such files; saving wraps a finished zip.
#pragma once

#include <array>
#include <cstdint>
#include <expected>
#include <optional>
#include <string_view>
#include <vector>

#include "docx/crypto.h"
#include "docx/package.h"

namespace inkwright::docx {

struct XmlElement;

/// Password hashes are never iterated more often than this.
inline constexpr std::uint32_t kMaxSpinCount = 10'000'000;
/// What the system uses when it makes a hash.
inline constexpr std::uint32_t kDefaultSpinCount = 100'000;
/// Longest password accepted, in Unicode characters.
inline constexpr std::size_t kMaxPasswordChars = 255;

/// The fixed block keys of the agile key derivations.
inline constexpr std::array<std::uint8_t, 8> kBlockKeyVerifierInput = {0xfe, 0xa7, 0xd2, 0x76,
                                                                      0x3b, 0x4b, 0x9e, 0x79};
inline constexpr std::array<std::uint8_t, 8> kBlockKeyVerifierValue = {0xd7, 0xaa, 0x0f, 0x6d,
                                                                      0x30, 0x61, 0x34, 0x4e};
inline constexpr std::array<std::uint8_t, 8> kBlockKeyKeyValue = {0x14, 0x6e, 0x0b, 0xe7,
                                                                 0xab, 0xac, 0xd0, 0xd6};
inline constexpr std::array<std::uint8_t, 8> kBlockKeyHmacKey = {0x5f, 0xb2, 0xad, 0x01,
                                                                0x0c, 0xb9, 0xe1, 0xf6};
inline constexpr std::array<std::uint8_t, 8> kBlockKeyHmacValue = {0xa0, 0x67, 0x7f, 0x02,
                                                                  0xb2, 0x2c, 0x84, 0x33};

/// Cipher parameters of `keyData` or of the password key encryptor.
struct AgileCipherParams {
  std::vector<std::uint8_t> salt;  ///< never empty
  std::uint64_t salt_size = 0;     ///< equals salt.size()
  std::uint32_t block_size = 16;
  std::uint32_t key_bytes = 32;  ///< 16, 24 or 32
  HashAlgorithm hash = HashAlgorithm::Sha512;
};

/// The encryption descriptor as decryption uses it.
struct AgileEncryptionInfo {
  AgileCipherParams key_data;
  std::optional<std::vector<std::uint8_t>> encrypted_hmac_key;
  std::optional<std::vector<std::uint8_t>> encrypted_hmac_value;
  AgileCipherParams key_encryptor;
  std::uint32_t spin_count = 0;
  std::vector<std::uint8_t> encrypted_verifier_hash_input;
  std::vector<std::uint8_t> encrypted_verifier_hash_value;
  std::vector<std::uint8_t> encrypted_key_value;
};

/// True when the bytes are a compound file with the root streams
/// "EncryptionInfo" and "EncryptedPackage".
[[nodiscard]] bool is_encrypted_package(ByteView bytes);

/// The plaintext zip package, exactly as long as the stored length. No
/// password gives `PasswordRequired` (after the descriptor is checked); a
/// wrong one `PasswordIncorrect`; files it cannot handle `Encrypted`. The
/// result wipes itself when released.
[[nodiscard]] std::expected<SecretBytes, DocxError> decrypt_package(
    ByteView bytes, std::optional<std::string_view> password);

/// Reads the cipher parameters of a `keyData` or `encryptedKey` element.
[[nodiscard]] std::expected<AgileCipherParams, DocxError> parse_encryption_info(
    const XmlElement& element);

/// The base64 value of attribute `name`, white space inside ignored.
[[nodiscard]] std::expected<std::vector<std::uint8_t>, DocxError> base64_attribute(
    const XmlElement& element, std::string_view name);

/// hash(salt || UTF-16LE password), then min(spin, 10,000,000) rounds of
/// hash(round number as 4 bytes little-endian || previous).
[[nodiscard]] SecretBytes agile_password_hash(HashAlgorithm alg, ByteView salt,
                                              std::string_view password, std::uint32_t spin);

/// hash(salt || block_key) (or the salt itself without a block key), cut to
/// `n` bytes or filled up with 0x36.
[[nodiscard]] SecretBytes derive_iv(HashAlgorithm alg, ByteView salt,
                                    std::optional<ByteView> block_key, std::size_t n);

/// Refuses an empty password and one of more than 255 characters.
[[nodiscard]] std::expected<void, DocxError> validate_password(std::string_view password);

/// Wraps a zip package into an encrypted compound file (AES-256, SHA-512,
/// fresh random salts and keys); the spin count is capped at 10,000,000.
[[nodiscard]] std::expected<std::vector<std::uint8_t>, DocxError> encrypt_package(
    ByteView package, std::string_view password, std::uint32_t spin_count);

/// Appends a length-prefixed UTF-16LE string padded to a multiple of 4.
void write_padded_utf16_string(std::vector<std::uint8_t>& out, std::string_view text);

}  // namespace inkwright::docx
