// Wrapping a finished zip package into an encrypted compound file on save.
#include <algorithm>
#include <array>
#include <string>

#include <base/base64.h>

#include "crypto/compound_file.h"
#include "crypto/random_source.h"
#include "docx/encryption.h"

namespace inkwright::docx {

namespace {

constexpr std::size_t kSegment = 4096;
constexpr std::size_t kAesBlock = 16;
constexpr std::uint64_t kMaxSegments = std::uint64_t{1} << 32;

constexpr std::string_view kEncryptionNs = "http://schemas.microsoft.com/office/2006/encryption";
constexpr std::string_view kPasswordNs =
    "http://schemas.microsoft.com/office/2006/keyEncryptor/password";
// Every cipher choice is fixed on save: AES-256-CBC over SHA-512.
constexpr std::string_view kCipherAttributes =
    R"( saltSize="16" blockSize="16" keyBits="256" hashSize="64" cipherAlgorithm="AES")"
    R"( cipherChaining="ChainingModeCBC" hashAlgorithm="SHA512")";

void put_u32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int b = 0; b < 4; ++b) out.push_back(static_cast<std::uint8_t>(v >> (8 * b)));
}

std::array<std::uint8_t, 4> le32(std::uint32_t v) {
  return {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8),
          static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 24)};
}

// Values go through AES without padding, so they are filled up with zeros to
// whole blocks first.
std::expected<SecretBytes, DocxError> encrypt_value(ByteView key, ByteView iv, ByteView value) {
  SecretBytes padded(value.begin(), value.end());
  padded.resize((padded.size() + kAesBlock - 1) / kAesBlock * kAesBlock, 0);
  return aes_cbc_encrypt(key, iv, padded);
}

std::vector<std::uint8_t> data_space_version() {
  std::vector<std::uint8_t> out;
  write_padded_utf16_string(out, "Microsoft.Container.DataSpaces");
  for (int i = 0; i < 3; ++i) put_u32(out, 1);
  return out;
}

std::vector<std::uint8_t> data_space_map() {
  std::vector<std::uint8_t> out;
  put_u32(out, 8);    // header length
  put_u32(out, 1);    // entries
  put_u32(out, 104);  // this entry, to the end of the stream
  put_u32(out, 1);    // reference components
  put_u32(out, 0);    // a stream
  write_padded_utf16_string(out, "EncryptedPackage");
  write_padded_utf16_string(out, "StrongEncryptionDataSpace");
  return out;
}

std::vector<std::uint8_t> data_space_definition() {
  std::vector<std::uint8_t> out;
  put_u32(out, 8);
  put_u32(out, 1);
  write_padded_utf16_string(out, "StrongEncryptionTransform");
  return out;
}

std::vector<std::uint8_t> transform_info() {
  std::vector<std::uint8_t> out;
  put_u32(out, 88);  // up to the end of the transform identifier
  put_u32(out, 1);
  write_padded_utf16_string(out, "{FF9A3F03-56EF-4613-BDD5-5A41C1D07246}");
  write_padded_utf16_string(out, "Microsoft.Container.EncryptionTransform");
  for (int i = 0; i < 3; ++i) put_u32(out, 1);
  write_padded_utf16_string(out, "");
  put_u32(out, 16);  // block size
  put_u32(out, 0);   // cipher mode
  put_u32(out, 4);   // reserved
  return out;
}

struct DescriptorValues {
  std::string key_data_salt;
  std::string hmac_key;
  std::string hmac_value;
  std::uint32_t spin_count = 0;
  std::string key_encryptor_salt;
  std::string verifier_input;
  std::string verifier_value;
  std::string key_value;
};

std::string descriptor_xml(const DescriptorValues& v) {
  std::string x;
  x += "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n";
  x += "<encryption xmlns=\"";
  x += kEncryptionNs;
  x += "\" xmlns:p=\"";
  x += kPasswordNs;
  x += "\"><keyData";
  x += kCipherAttributes;
  x += " saltValue=\"" + v.key_data_salt + "\"/>";
  x += "<dataIntegrity encryptedHmacKey=\"" + v.hmac_key + "\" encryptedHmacValue=\"" +
       v.hmac_value + "\"/>";
  x += "<keyEncryptors><keyEncryptor uri=\"";
  x += kPasswordNs;
  x += "\"><p:encryptedKey spinCount=\"" + std::to_string(v.spin_count) + "\"";
  x += kCipherAttributes;
  x += " saltValue=\"" + v.key_encryptor_salt + "\" encryptedVerifierHashInput=\"" +
       v.verifier_input + "\" encryptedVerifierHashValue=\"" + v.verifier_value +
       "\" encryptedKeyValue=\"" + v.key_value + "\"/>";
  x += "</keyEncryptor></keyEncryptors></encryption>";
  return x;
}

std::expected<std::vector<std::uint8_t>, DocxError> encrypt_segments(ByteView package,
                                                                    ByteView key,
                                                                    ByteView salt) {
  const std::uint64_t segments = (std::uint64_t{package.size()} + kSegment - 1) / kSegment;
  if (segments > kMaxSegments) {
    return std::unexpected(DocxError::encrypted("the document is too large to encrypt"));
  }
  std::vector<std::uint8_t> out;
  out.reserve(package.size() + 24);
  const std::uint64_t size = package.size();
  for (int b = 0; b < 8; ++b) out.push_back(static_cast<std::uint8_t>(size >> (8 * b)));
  SecretBytes segment;
  segment.reserve(kSegment);
  for (std::uint64_t i = 0; i < segments; ++i) {
    const std::size_t begin = static_cast<std::size_t>(i * kSegment);
    const std::size_t n = std::min(kSegment, package.size() - begin);
    segment.assign(package.begin() + begin, package.begin() + begin + n);
    segment.resize((n + kAesBlock - 1) / kAesBlock * kAesBlock, 0);
    const auto index = le32(static_cast<std::uint32_t>(i));
    const SecretBytes iv = derive_iv(HashAlgorithm::Sha512, salt, ByteView(index), kAesBlock);
    auto cipher = aes_cbc_encrypt(key, iv, segment);
    if (!cipher) return std::unexpected(std::move(cipher.error()));
    out.insert(out.end(), cipher->begin(), cipher->end());
  }
  return out;
}

}  // namespace

std::expected<std::vector<std::uint8_t>, DocxError> encrypt_package(ByteView package,
                                                                   std::string_view password,
                                                                   std::uint32_t spin_count) {
  if (auto valid = validate_password(password); !valid) {
    return std::unexpected(std::move(valid.error()));
  }
  const std::uint32_t spin = std::min(spin_count, kMaxSpinCount);
  constexpr auto kSha = HashAlgorithm::Sha512;

  auto key_data_salt = detail::random_secret(16);
  if (!key_data_salt) return std::unexpected(std::move(key_data_salt.error()));
  auto key_encryptor_salt = detail::random_secret(16);
  if (!key_encryptor_salt) return std::unexpected(std::move(key_encryptor_salt.error()));
  auto package_key = detail::random_secret(32);
  if (!package_key) return std::unexpected(std::move(package_key.error()));
  auto verifier_input = detail::random_secret(16);
  if (!verifier_input) return std::unexpected(std::move(verifier_input.error()));
  auto hmac_key = detail::random_secret(64);
  if (!hmac_key) return std::unexpected(std::move(hmac_key.error()));

  auto stream = encrypt_segments(package, *package_key, *key_data_salt);
  if (!stream) return std::unexpected(std::move(stream.error()));

  DescriptorValues values;
  values.spin_count = spin;
  values.key_data_salt = base::base64_encode(*key_data_salt);
  values.key_encryptor_salt = base::base64_encode(*key_encryptor_salt);
  {
    const SecretBytes h = agile_password_hash(kSha, *key_encryptor_salt, password, spin);
    const ByteView iv = *key_encryptor_salt;
    struct Wrapped {
      const std::array<std::uint8_t, 8>& block_key;
      SecretBytes value;
      std::string* out;
    };
    Wrapped wrapped[] = {
        {kBlockKeyVerifierInput, SecretBytes(*verifier_input), &values.verifier_input},
        {kBlockKeyVerifierValue, hash_parts(kSha, {*verifier_input}), &values.verifier_value},
        {kBlockKeyKeyValue, SecretBytes(*package_key), &values.key_value},
    };
    for (Wrapped& w : wrapped) {
      const SecretBytes key = derive_key(kSha, h, w.block_key, 32);
      auto cipher = encrypt_value(key, iv, w.value);
      if (!cipher) return std::unexpected(std::move(cipher.error()));
      *w.out = base::base64_encode(*cipher);
    }
  }
  {
    const SecretBytes key_iv = derive_iv(kSha, *key_data_salt, ByteView(kBlockKeyHmacKey), 16);
    auto encrypted_key = encrypt_value(*package_key, key_iv, *hmac_key);
    if (!encrypted_key) return std::unexpected(std::move(encrypted_key.error()));
    values.hmac_key = base::base64_encode(*encrypted_key);

    const SecretBytes hmac = hmac_digest(kSha, *hmac_key, *stream);
    const SecretBytes value_iv =
        derive_iv(kSha, *key_data_salt, ByteView(kBlockKeyHmacValue), 16);
    auto encrypted_value = encrypt_value(*package_key, value_iv, hmac);
    if (!encrypted_value) return std::unexpected(std::move(encrypted_value.error()));
    values.hmac_value = base::base64_encode(*encrypted_value);
  }

  std::vector<std::uint8_t> info = {0x04, 0x00, 0x04, 0x00, 0x40, 0x00, 0x00, 0x00};
  const std::string xml = descriptor_xml(values);
  info.insert(info.end(), xml.begin(), xml.end());

  const std::string ds = "\x06" "DataSpaces";
  const std::vector<std::uint8_t> version = data_space_version();
  const std::vector<std::uint8_t> map = data_space_map();
  const std::vector<std::uint8_t> definition = data_space_definition();
  const std::vector<std::uint8_t> transform = transform_info();
  const detail::CompoundEntry entries[] = {
      {{ds, "Version"}, version},
      {{ds, "DataSpaceMap"}, map},
      {{ds, "DataSpaceInfo", "StrongEncryptionDataSpace"}, definition},
      {{ds, "TransformInfo", "StrongEncryptionTransform", "\x06" "Primary"}, transform},
      {{"EncryptionInfo"}, info},
      {{"EncryptedPackage"}, *stream},
  };
  auto file = detail::write_compound_file(entries);
  if (!file) {
    return std::unexpected(
        DocxError::encrypted("couldn't write the compound file (" + file.error() + ")"));
  }
  return std::move(*file);
}

}  // namespace inkwright::docx
