// Hashes, HMAC, key derivation and AES-CBC shared by encrypted packages and
// the document-protection password hash, plus buffers that wipe themselves.
#pragma once

#include <cstddef>
#include <cstdint>
#include <expected>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "docx/package.h"

namespace inkwright::docx {

/// Overwrites `size` bytes at `data` with zeros in a way the optimiser keeps.
void secure_wipe(void* data, std::size_t size) noexcept;

/// Allocator that zeroes every block before handing it back, so a vector
/// holding key material leaves nothing behind, also when it grows.
template <class T>
struct WipingAllocator {
  using value_type = T;
  WipingAllocator() noexcept = default;
  template <class U>
  WipingAllocator(const WipingAllocator<U>&) noexcept {}
  [[nodiscard]] T* allocate(std::size_t n) { return std::allocator<T>{}.allocate(n); }
  void deallocate(T* p, std::size_t n) noexcept {
    secure_wipe(p, n * sizeof(T));
    std::allocator<T>{}.deallocate(p, n);
  }
  template <class U>
  friend bool operator==(const WipingAllocator&, const WipingAllocator<U>&) noexcept {
    return true;
  }
};

/// Bytes that are secret (keys, hashes of passwords, decrypted data): the
/// whole capacity is zeroed when the buffer is released or reallocated.
using SecretBytes = std::vector<std::uint8_t, WipingAllocator<std::uint8_t>>;

using ByteView = std::span<const std::uint8_t>;

/// Shares `bytes` like `make_shared_bytes`, but zeroes their whole capacity
/// when the last handle goes: for parts read out of a decrypted package.
[[nodiscard]] SharedBytes make_wiping_shared_bytes(Bytes bytes);

[[nodiscard]] inline ByteView byte_view(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

enum class HashAlgorithm : std::uint8_t { Sha1 = 0, Sha256 = 1, Sha384 = 2, Sha512 = 3 };

/// 20, 32, 48 or 64.
[[nodiscard]] std::size_t hash_digest_length(HashAlgorithm alg);
/// 64 for SHA-1 and SHA-256, 128 for SHA-384 and SHA-512.
[[nodiscard]] std::size_t hash_block_length(HashAlgorithm alg);

/// The algorithm named "SHA1", "SHA-256", "sha512" and the like (ASCII case
/// and hyphens ignored, nothing trimmed); none for any other name.
[[nodiscard]] std::optional<HashAlgorithm> hash_algorithm_from_name(std::string_view name);

/// Digest of the concatenation of `parts`, fed to one hash state in order.
[[nodiscard]] SecretBytes hash_parts(HashAlgorithm alg, std::initializer_list<ByteView> parts);

/// HMAC (RFC 2104) with the algorithm's block length.
[[nodiscard]] SecretBytes hmac_digest(HashAlgorithm alg, ByteView key, ByteView message);

/// The first `n` bytes of hash(hash_bytes || block_key), filled up with 0x36
/// bytes when the digest is shorter than `n`.
[[nodiscard]] SecretBytes derive_key(HashAlgorithm alg, ByteView hash_bytes,
                                     ByteView block_key, std::size_t n);

/// A validated AES key; the variant follows from its length.
struct AesKey {
  SecretBytes raw;
  [[nodiscard]] std::size_t bits() const { return raw.size() * 8; }
};

/// 16, 24 or 32 raw bytes; any other length fails with `Encrypted`.
[[nodiscard]] std::expected<AesKey, DocxError> aes_key_from_bytes(ByteView raw);

/// AES-CBC without padding: the result is exactly as long as the input.
[[nodiscard]] std::expected<SecretBytes, DocxError> aes_cbc_decrypt(ByteView key, ByteView iv,
                                                                  ByteView ciphertext);
[[nodiscard]] std::expected<SecretBytes, DocxError> aes_cbc_encrypt(ByteView key, ByteView iv,
                                                                  ByteView plaintext);

/// Compares every byte of two equally long ranges without stopping early;
/// ranges of different length are unequal.
[[nodiscard]] bool constant_time_equal(ByteView a, ByteView b);

}  // namespace inkwright::docx
