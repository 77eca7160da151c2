// Hash, HMAC, key derivation and AES-CBC on top of libcrypto.
#include "docx/crypto.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <algorithm>
#include <array>
#include <memory>
#include <stdexcept>
#include <string>

#include "crypto/iterated_hash.h"
#include "crypto/text.h"

namespace inkwright::docx {

namespace {

struct MdCtxDeleter {
  void operator()(EVP_MD_CTX* ctx) const { EVP_MD_CTX_free(ctx); }
};
struct CipherCtxDeleter {
  void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};

// Fetched once per process: an implicit fetch on every digest would cost
// more than the hashing itself in the iterated password hashes.
const EVP_MD* evp_md(HashAlgorithm alg) {
  static const std::array<EVP_MD*, 4> fetched = {
      EVP_MD_fetch(nullptr, "SHA1", nullptr), EVP_MD_fetch(nullptr, "SHA256", nullptr),
      EVP_MD_fetch(nullptr, "SHA384", nullptr), EVP_MD_fetch(nullptr, "SHA512", nullptr)};
  const auto index = static_cast<std::size_t>(alg);
  if (index >= fetched.size()) throw std::logic_error("hash algorithm out of range");
  if (fetched[index] == nullptr) throw std::runtime_error("digest not available");
  return fetched[index];
}

// Fetched once, like the digests; none for a length that is no AES key.
const EVP_CIPHER* evp_aes_cbc(std::size_t key_bytes) {
  static const std::array<EVP_CIPHER*, 3> fetched = {
      EVP_CIPHER_fetch(nullptr, "AES-128-CBC", nullptr),
      EVP_CIPHER_fetch(nullptr, "AES-192-CBC", nullptr),
      EVP_CIPHER_fetch(nullptr, "AES-256-CBC", nullptr)};
  switch (key_bytes) {
    case 16: return fetched[0];
    case 24: return fetched[1];
    case 32: return fetched[2];
    default: return nullptr;
  }
}

constexpr std::size_t kAesBlock = 16;

// The library only fails here on allocation failure or a broken build; that is
// an invariant violation, not bad input.
void require(int ok, const char* what) {
  if (ok != 1) throw std::runtime_error(what);
}

enum class Direction : int { Decrypt = 0, Encrypt = 1 };

SecretBytes run_cbc(const AesKey& key, ByteView iv, ByteView input, Direction dir) {
  SecretBytes out;
  if (input.empty()) return out;
  std::unique_ptr<EVP_CIPHER_CTX, CipherCtxDeleter> ctx(EVP_CIPHER_CTX_new());
  if (!ctx) throw std::bad_alloc();
  const EVP_CIPHER* cipher = evp_aes_cbc(key.raw.size());
  if (cipher == nullptr) throw std::runtime_error("AES not available");
  require(EVP_CipherInit_ex(ctx.get(), cipher, nullptr, key.raw.data(),
                            iv.data(), static_cast<int>(dir)),
          "AES initialisation failed");
  require(EVP_CIPHER_CTX_set_padding(ctx.get(), 0), "AES padding setup failed");
  out.resize(input.size());
  // EVP takes int lengths; feed large inputs in slices (whole blocks) so the
  // chaining carries on across them.
  constexpr std::size_t kSlice = std::size_t{1} << 30;
  std::size_t done = 0;
  while (done < input.size()) {
    const std::size_t n = std::min(kSlice, input.size() - done);
    int written = 0;
    require(EVP_CipherUpdate(ctx.get(), out.data() + done, &written, input.data() + done,
                             static_cast<int>(n)),
            "AES update failed");
    if (static_cast<std::size_t>(written) != n) throw std::runtime_error("AES short output");
    done += n;
  }
  int tail = 0;
  require(EVP_CipherFinal_ex(ctx.get(), out.data() + done, &tail), "AES final failed");
  return out;
}

}  // namespace

void secure_wipe(void* data, std::size_t size) noexcept {
  if (data != nullptr && size != 0) OPENSSL_cleanse(data, size);
}

SharedBytes make_wiping_shared_bytes(Bytes bytes) {
  return SharedBytes(new Bytes(std::move(bytes)), [](const Bytes* b) {
    secure_wipe(const_cast<std::uint8_t*>(b->data()), b->capacity());
    delete b;
  });
}

std::size_t hash_digest_length(HashAlgorithm alg) {
  switch (alg) {
    case HashAlgorithm::Sha1: return 20;
    case HashAlgorithm::Sha256: return 32;
    case HashAlgorithm::Sha384: return 48;
    case HashAlgorithm::Sha512: return 64;
  }
  throw std::logic_error("hash algorithm out of range");
}

std::size_t hash_block_length(HashAlgorithm alg) {
  switch (alg) {
    case HashAlgorithm::Sha1:
    case HashAlgorithm::Sha256: return 64;
    case HashAlgorithm::Sha384:
    case HashAlgorithm::Sha512: return 128;
  }
  throw std::logic_error("hash algorithm out of range");
}

std::optional<HashAlgorithm> hash_algorithm_from_name(std::string_view name) {
  std::string folded;
  folded.reserve(name.size());
  for (char c : name) {
    if (c == '-') continue;
    folded.push_back(c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c);
  }
  if (folded == "SHA1") return HashAlgorithm::Sha1;
  if (folded == "SHA256") return HashAlgorithm::Sha256;
  if (folded == "SHA384") return HashAlgorithm::Sha384;
  if (folded == "SHA512") return HashAlgorithm::Sha512;
  return std::nullopt;
}

SecretBytes hash_parts(HashAlgorithm alg, std::initializer_list<ByteView> parts) {
  std::unique_ptr<EVP_MD_CTX, MdCtxDeleter> ctx(EVP_MD_CTX_new());
  if (!ctx) throw std::bad_alloc();
  require(EVP_DigestInit_ex(ctx.get(), evp_md(alg), nullptr), "digest init failed");
  for (ByteView part : parts) {
    if (!part.empty()) {
      require(EVP_DigestUpdate(ctx.get(), part.data(), part.size()), "digest update failed");
    }
  }
  SecretBytes out(hash_digest_length(alg));
  unsigned int len = 0;
  require(EVP_DigestFinal_ex(ctx.get(), out.data(), &len), "digest final failed");
  if (len != out.size()) throw std::runtime_error("unexpected digest length");
  return out;
}

SecretBytes hmac_digest(HashAlgorithm alg, ByteView key, ByteView message) {
  const std::size_t block = hash_block_length(alg);
  SecretBytes padded_key;
  if (key.size() > block) {
    padded_key = hash_parts(alg, {key});
  } else {
    padded_key.assign(key.begin(), key.end());
  }
  padded_key.resize(block, 0);

  SecretBytes pad(block);
  for (std::size_t i = 0; i < block; ++i) pad[i] = padded_key[i] ^ 0x36;
  const SecretBytes inner = hash_parts(alg, {pad, message});
  for (std::size_t i = 0; i < block; ++i) pad[i] = padded_key[i] ^ 0x5C;
  return hash_parts(alg, {pad, inner});
}

SecretBytes derive_key(HashAlgorithm alg, ByteView hash_bytes, ByteView block_key,
                       std::size_t n) {
  SecretBytes d = hash_parts(alg, {hash_bytes, block_key});
  d.resize(n, 0x36);
  return d;
}

std::expected<AesKey, DocxError> aes_key_from_bytes(ByteView raw) {
  if (raw.size() != 16 && raw.size() != 24 && raw.size() != 32) {
    return std::unexpected(DocxError::encrypted(
        "unsupported AES key length " + std::to_string(raw.size() * 8) + " bits"));
  }
  return AesKey{SecretBytes(raw.begin(), raw.end())};
}

std::expected<SecretBytes, DocxError> aes_cbc_decrypt(ByteView key, ByteView iv,
                                                      ByteView ciphertext) {
  auto aes = aes_key_from_bytes(key);
  if (!aes) return std::unexpected(std::move(aes.error()));
  if (ciphertext.size() % kAesBlock != 0) {
    return std::unexpected(
        DocxError::encrypted("encrypted data isn't a whole number of blocks"));
  }
  if (iv.size() != kAesBlock) {
    return std::unexpected(DocxError::encrypted("bad initialization vector"));
  }
  return run_cbc(*aes, iv, ciphertext, Direction::Decrypt);
}

std::expected<SecretBytes, DocxError> aes_cbc_encrypt(ByteView key, ByteView iv,
                                                      ByteView plaintext) {
  auto aes = aes_key_from_bytes(key);
  if (!aes) return std::unexpected(std::move(aes.error()));
  if (iv.size() != kAesBlock) {
    return std::unexpected(DocxError::encrypted("bad initialization vector"));
  }
  if (plaintext.size() % kAesBlock != 0) {
    return std::unexpected(
        DocxError::encrypted("encrypted data isn't a whole number of blocks"));
  }
  return run_cbc(*aes, iv, plaintext, Direction::Encrypt);
}

namespace detail {

SecretBytes iterated_password_hash(HashAlgorithm alg, ByteView salt, std::string_view password,
                                   std::uint32_t rounds, RoundOrder order) {
  SecretBytes h;
  {
    const SecretBytes p = utf16le_bytes(password);
    h = hash_parts(alg, {salt, p});
  }
  if (rounds == 0) return h;
  // One context and one buffer for all rounds: this loop runs up to ten
  // million times.
  std::unique_ptr<EVP_MD_CTX, MdCtxDeleter> ctx(EVP_MD_CTX_new());
  if (!ctx) throw std::bad_alloc();
  const EVP_MD* md = evp_md(alg);
  std::array<std::uint8_t, 4> counter{};
  for (std::uint32_t i = 0; i < rounds; ++i) {
    counter = {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i >> 8),
               static_cast<std::uint8_t>(i >> 16), static_cast<std::uint8_t>(i >> 24)};
    require(EVP_DigestInit_ex2(ctx.get(), md, nullptr), "digest init failed");
    if (order == RoundOrder::CounterFirst) {
      require(EVP_DigestUpdate(ctx.get(), counter.data(), counter.size()), "digest update failed");
      require(EVP_DigestUpdate(ctx.get(), h.data(), h.size()), "digest update failed");
    } else {
      require(EVP_DigestUpdate(ctx.get(), h.data(), h.size()), "digest update failed");
      require(EVP_DigestUpdate(ctx.get(), counter.data(), counter.size()), "digest update failed");
    }
    unsigned int len = 0;
    require(EVP_DigestFinal_ex(ctx.get(), h.data(), &len), "digest final failed");
  }
  return h;
}

}  // namespace detail

bool constant_time_equal(ByteView a, ByteView b) {
  if (a.size() != b.size()) return false;
  return CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace inkwright::docx
