// Recognising and decrypting password-encrypted packages.
#include <algorithm>
#include <array>
#include <string>

#include <base/base64.h>
#include <base/unicode.h>

#include "crypto/compound_file.h"
#include "crypto/text.h"
#include "docx/encryption.h"
#include "docx/xml.h"

namespace inkwright::docx {

namespace {

constexpr std::uint64_t kMaxInfoBytes = 1'048'576;
constexpr std::size_t kSegment = 4096;
constexpr std::size_t kAesBlock = 16;
constexpr std::uint64_t kMaxSegments = std::uint64_t{1} << 32;

DocxError fail(std::string text) { return DocxError::encrypted(std::move(text)); }

std::uint64_t read_le(ByteView bytes, std::size_t offset, std::size_t width) {
  std::uint64_t v = 0;
  for (std::size_t i = 0; i < width; ++i) v |= std::uint64_t{bytes[offset + i]} << (8 * i);
  return v;
}

const XmlElement* child_by_local_name(const XmlElement& element, std::string_view name) {
  for (const XmlNode& node : element.children) {
    const XmlElement* child = node.element();
    if (child != nullptr && xml_local_name(*child) == name) return child;
  }
  return nullptr;
}

std::expected<std::uint64_t, DocxError> unsigned_attribute(const XmlElement& element,
                                                           std::string_view name) {
  const auto value = xml_attr(element, name);
  const auto parsed =
      value ? detail::parse_unsigned(base::trim_white_space(*value)) : std::nullopt;
  if (!parsed) return std::unexpected(fail("bad " + std::string(name)));
  return *parsed;
}

// The password key encryptor: the first encryptedKey with a spin count, in
// document order over every keyEncryptor.
const XmlElement* find_password_key(const XmlElement& key_encryptors) {
  for (const XmlNode& node : key_encryptors.children) {
    const XmlElement* encryptor = node.element();
    if (encryptor == nullptr || xml_local_name(*encryptor) != "keyEncryptor") continue;
    for (const XmlNode& inner : encryptor->children) {
      const XmlElement* key = inner.element();
      if (key != nullptr && xml_local_name(*key) == "encryptedKey" &&
          xml_attr(*key, "spinCount")) {
        return key;
      }
    }
  }
  return nullptr;
}

struct Streams {
  std::vector<std::uint8_t> info;
  std::vector<std::uint8_t> package;
};

std::expected<Streams, DocxError> read_streams(ByteView bytes) {
  auto file = detail::CompoundReader::open(bytes);
  if (!file) return std::unexpected(fail("not a readable compound file (" + file.error() + ")"));
  Streams streams;
  struct Wanted {
    std::string_view name;
    std::uint64_t limit;
    std::vector<std::uint8_t>* out;
  };
  const Wanted wanted[] = {
      {"EncryptionInfo", kMaxInfoBytes, &streams.info},
      {"EncryptedPackage", bytes.size(), &streams.package},
  };
  for (const Wanted& w : wanted) {
    auto data = file->read_stream(w.name, w.limit);
    if (!data) {
      if (data.error().kind == detail::CompoundReadError::Kind::TooLarge) {
        return std::unexpected(DocxError::limit_exceeded(std::string(w.name) + " is too large"));
      }
      return std::unexpected(
          fail("can't read " + std::string(w.name) + " (" + data.error().message + ")"));
    }
    *w.out = std::move(*data);
  }
  return streams;
}

std::expected<void, DocxError> check_version(ByteView info) {
  if (info.size() < 4) return std::unexpected(fail("EncryptionInfo is truncated"));
  const auto major = static_cast<unsigned>(read_le(info, 0, 2));
  const auto minor = static_cast<unsigned>(read_le(info, 2, 2));
  if (major == 4 && minor == 4) return {};
  if (minor == 2 && major >= 2 && major <= 4) {
    return std::unexpected(fail(
        "this file uses Standard encryption (Office 2007), which Quillet AI can't open yet"));
  }
  if (minor == 3 && (major == 3 || major == 4)) {
    return std::unexpected(fail("this file uses extensible encryption, which Quillet AI can't open"));
  }
  return std::unexpected(fail("unknown encryption version " + std::to_string(major) + "." +
                              std::to_string(minor)));
}

std::expected<AgileEncryptionInfo, DocxError> read_descriptor(ByteView info_stream) {
  const ByteView xml_bytes = info_stream.size() > 8 ? info_stream.subspan(8) : ByteView{};
  auto root = xml_parse(xml_bytes);
  if (!root) return std::unexpected(std::move(root.error()));
  if (xml_local_name(*root) != "encryption") {
    return std::unexpected(fail("EncryptionInfo has no <encryption> element"));
  }
  AgileEncryptionInfo info;
  const XmlElement* key_data = child_by_local_name(*root, "keyData");
  if (key_data == nullptr) return std::unexpected(fail("EncryptionInfo has no keyData"));
  auto key_data_params = parse_encryption_info(*key_data);
  if (!key_data_params) return std::unexpected(std::move(key_data_params.error()));
  info.key_data = std::move(*key_data_params);

  if (const XmlElement* integrity = child_by_local_name(*root, "dataIntegrity")) {
    auto hmac_key = base64_attribute(*integrity, "encryptedHmacKey");
    if (!hmac_key) return std::unexpected(std::move(hmac_key.error()));
    auto hmac_value = base64_attribute(*integrity, "encryptedHmacValue");
    if (!hmac_value) return std::unexpected(std::move(hmac_value.error()));
    info.encrypted_hmac_key = std::move(*hmac_key);
    info.encrypted_hmac_value = std::move(*hmac_value);
  }

  const XmlElement* encryptors = child_by_local_name(*root, "keyEncryptors");
  if (encryptors == nullptr) return std::unexpected(fail("EncryptionInfo has no keyEncryptors"));
  const XmlElement* password_key = find_password_key(*encryptors);
  if (password_key == nullptr) {
    return std::unexpected(fail(
        "this file isn't protected with a password (only certificate encryption is listed)"));
  }
  auto key_params = parse_encryption_info(*password_key);
  if (!key_params) return std::unexpected(std::move(key_params.error()));
  info.key_encryptor = std::move(*key_params);

  const std::string_view spin_text =
      base::trim_white_space(xml_attr(*password_key, "spinCount").value_or(""));
  const auto spin = detail::parse_unsigned(spin_text);
  if (!spin || *spin > UINT32_MAX) return std::unexpected(fail("bad spinCount"));
  if (*spin > kMaxSpinCount) {
    return std::unexpected(
        fail("spinCount " + std::to_string(*spin) + " is over the allowed maximum"));
  }
  info.spin_count = static_cast<std::uint32_t>(*spin);

  struct Field {
    std::string_view name;
    std::vector<std::uint8_t>* out;
  };
  const Field fields[] = {
      {"encryptedVerifierHashInput", &info.encrypted_verifier_hash_input},
      {"encryptedVerifierHashValue", &info.encrypted_verifier_hash_value},
      {"encryptedKeyValue", &info.encrypted_key_value},
  };
  for (const Field& f : fields) {
    auto value = base64_attribute(*password_key, f.name);
    if (!value) return std::unexpected(std::move(value.error()));
    *f.out = std::move(*value);
  }
  return info;
}

// Checks the password and unwraps the package key.
std::expected<SecretBytes, DocxError> unwrap_package_key(const AgileEncryptionInfo& info,
                                                         std::string_view password) {
  const AgileCipherParams& k = info.key_encryptor;
  const std::size_t digest = hash_digest_length(k.hash);
  const SecretBytes h = agile_password_hash(k.hash, k.salt, password, info.spin_count);
  SecretBytes iv(k.salt.begin(), k.salt.end());
  iv.resize(k.block_size, 0x36);

  const SecretBytes k1 = derive_key(k.hash, h, kBlockKeyVerifierInput, k.key_bytes);
  auto v = aes_cbc_decrypt(k1, iv, info.encrypted_verifier_hash_input);
  if (!v) return std::unexpected(std::move(v.error()));
  if (v->size() < k.salt_size) return std::unexpected(fail("the password verifier is too short"));
  const SecretBytes k2 = derive_key(k.hash, h, kBlockKeyVerifierValue, k.key_bytes);
  auto w = aes_cbc_decrypt(k2, iv, info.encrypted_verifier_hash_value);
  if (!w) return std::unexpected(std::move(w.error()));
  if (w->size() < digest) return std::unexpected(fail("the password verifier hash is too short"));

  const SecretBytes expected =
      hash_parts(k.hash, {ByteView(v->data(), static_cast<std::size_t>(k.salt_size))});
  if (!constant_time_equal(expected, ByteView(w->data(), digest))) {
    return std::unexpected(DocxError::password_incorrect());
  }

  const SecretBytes k3 = derive_key(k.hash, h, kBlockKeyKeyValue, k.key_bytes);
  auto s = aes_cbc_decrypt(k3, iv, info.encrypted_key_value);
  if (!s) return std::unexpected(std::move(s.error()));
  if (s->size() < info.key_data.key_bytes) {
    return std::unexpected(fail("the encrypted key is too short"));
  }
  s->resize(info.key_data.key_bytes);
  return std::move(*s);
}

std::expected<void, DocxError> check_integrity(const AgileEncryptionInfo& info,
                                               ByteView package_key, ByteView stream) {
  const AgileCipherParams& d = info.key_data;
  const std::size_t digest = hash_digest_length(d.hash);
  const SecretBytes key_iv = derive_iv(d.hash, d.salt, ByteView(kBlockKeyHmacKey), d.block_size);
  auto m = aes_cbc_decrypt(package_key, key_iv, *info.encrypted_hmac_key);
  if (!m) return std::unexpected(std::move(m.error()));
  const SecretBytes value_iv =
      derive_iv(d.hash, d.salt, ByteView(kBlockKeyHmacValue), d.block_size);
  auto t = aes_cbc_decrypt(package_key, value_iv, *info.encrypted_hmac_value);
  if (!t) return std::unexpected(std::move(t.error()));
  if (t->size() < digest) return std::unexpected(fail("the integrity check value is too short"));
  const SecretBytes hmac =
      hmac_digest(d.hash, ByteView(m->data(), std::min(digest, m->size())), stream);
  if (!constant_time_equal(hmac, ByteView(t->data(), digest))) {
    return std::unexpected(fail("the document is damaged (its integrity check failed)"));
  }
  return {};
}

std::expected<SecretBytes, DocxError> decrypt_segments(const AgileCipherParams& d,
                                                       ByteView package_key, ByteView stream) {
  const DocxError truncated = fail("the encrypted package is truncated");
  if (stream.size() < 8) return std::unexpected(truncated);
  const std::uint64_t size = read_le(stream, 0, 8);
  if (size > UINT64_MAX - (kAesBlock - 1)) return std::unexpected(truncated);
  const std::uint64_t rounded = (size + kAesBlock - 1) / kAesBlock * kAesBlock;
  if (rounded > stream.size() - 8) return std::unexpected(truncated);
  const std::uint64_t segments = (rounded + kSegment - 1) / kSegment;
  if (segments > kMaxSegments) return std::unexpected(fail("the encrypted package is too large"));

  const ByteView cipher = stream.subspan(8, static_cast<std::size_t>(rounded));
  SecretBytes plain;
  plain.reserve(cipher.size());
  for (std::uint64_t i = 0; i < segments; ++i) {
    const std::size_t begin = static_cast<std::size_t>(i * kSegment);
    const std::size_t n = std::min(kSegment, cipher.size() - begin);
    const std::array<std::uint8_t, 4> index = {
        static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i >> 8),
        static_cast<std::uint8_t>(i >> 16), static_cast<std::uint8_t>(i >> 24)};
    const SecretBytes iv = derive_iv(d.hash, d.salt, ByteView(index), d.block_size);
    auto block = aes_cbc_decrypt(package_key, iv, cipher.subspan(begin, n));
    if (!block) return std::unexpected(std::move(block.error()));
    plain.insert(plain.end(), block->begin(), block->end());
  }
  plain.resize(static_cast<std::size_t>(size));
  return plain;
}

}  // namespace

bool is_encrypted_package(ByteView bytes) {
  if (!detail::has_compound_signature(bytes)) return false;
  auto file = detail::CompoundReader::open(bytes);
  if (!file) return false;
  return file->kind("EncryptionInfo") == detail::CompoundEntryKind::Stream &&
         file->kind("EncryptedPackage") == detail::CompoundEntryKind::Stream;
}

std::expected<std::vector<std::uint8_t>, DocxError> base64_attribute(const XmlElement& element,
                                                                    std::string_view name) {
  const auto value = xml_attr(element, name);
  if (!value) return std::unexpected(fail(std::string(name) + " is missing"));
  std::string compact;
  compact.reserve(value->size());
  for (char c : *value) {
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n') compact.push_back(c);
  }
  auto decoded = base::base64_decode(compact);
  if (!decoded) return std::unexpected(fail(std::string(name) + " isn't valid base64"));
  return std::move(*decoded);
}

std::expected<AgileCipherParams, DocxError> parse_encryption_info(const XmlElement& element) {
  const std::string_view cipher = xml_attr(element, "cipherAlgorithm").value_or("");
  const bool aes = cipher.size() == 3 && (cipher[0] | 0x20) == 'a' && (cipher[1] | 0x20) == 'e' &&
                   (cipher[2] | 0x20) == 's';
  if (!aes) return std::unexpected(fail("the " + std::string(cipher) + " cipher isn't supported"));
  const std::string_view chaining = xml_attr(element, "cipherChaining").value_or("");
  if (chaining != "ChainingModeCBC") {
    return std::unexpected(
        fail("the " + std::string(chaining) + " chaining mode isn't supported"));
  }
  const std::string_view hash_name = xml_attr(element, "hashAlgorithm").value_or("");
  const auto hash = hash_algorithm_from_name(hash_name);
  if (!hash) {
    return std::unexpected(
        fail("the " + std::string(hash_name) + " hash algorithm isn't supported"));
  }
  auto hash_size = unsigned_attribute(element, "hashSize");
  if (!hash_size) return std::unexpected(std::move(hash_size.error()));
  if (*hash_size != hash_digest_length(*hash)) {
    return std::unexpected(fail("hashSize doesn't match the hash algorithm"));
  }
  auto block_size = unsigned_attribute(element, "blockSize");
  if (!block_size) return std::unexpected(std::move(block_size.error()));
  if (*block_size != kAesBlock) {
    return std::unexpected(fail("AES needs a block size of 16, not " + std::to_string(*block_size)));
  }
  auto key_bits = unsigned_attribute(element, "keyBits");
  if (!key_bits) return std::unexpected(std::move(key_bits.error()));
  if (*key_bits != 128 && *key_bits != 192 && *key_bits != 256) {
    return std::unexpected(fail("unsupported AES key size " + std::to_string(*key_bits)));
  }
  auto salt = base64_attribute(element, "saltValue");
  if (!salt) return std::unexpected(std::move(salt.error()));
  auto salt_size = unsigned_attribute(element, "saltSize");
  if (!salt_size) return std::unexpected(std::move(salt_size.error()));
  if (salt->empty() || *salt_size != salt->size()) {
    return std::unexpected(fail("the salt doesn't match saltSize"));
  }
  AgileCipherParams params;
  params.salt = std::move(*salt);
  params.salt_size = *salt_size;
  params.block_size = static_cast<std::uint32_t>(*block_size);
  params.key_bytes = static_cast<std::uint32_t>(*key_bits / 8);
  params.hash = *hash;
  return params;
}

std::expected<SecretBytes, DocxError> decrypt_package(ByteView bytes,
                                                      std::optional<std::string_view> password) {
  auto streams = read_streams(bytes);
  if (!streams) return std::unexpected(std::move(streams.error()));
  if (auto version = check_version(streams->info); !version) {
    return std::unexpected(std::move(version.error()));
  }
  auto info = read_descriptor(streams->info);
  if (!info) return std::unexpected(std::move(info.error()));
  if (!password) return std::unexpected(DocxError::password_required());

  auto package_key = unwrap_package_key(*info, *password);
  if (!package_key) return std::unexpected(std::move(package_key.error()));
  if (info->encrypted_hmac_key && info->encrypted_hmac_value) {
    if (auto intact = check_integrity(*info, *package_key, streams->package); !intact) {
      return std::unexpected(std::move(intact.error()));
    }
  }
  return decrypt_segments(info->key_data, *package_key, streams->package);
}

}  // namespace inkwright::docx
