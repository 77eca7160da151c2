// Encrypted packages: real files, save → open round trips, and the refusals
// of damaged or unsupported descriptors.
#include "docx/encryption.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "crypto/compound_file.h"
#include "docx/crypto.h"
#include <inkwright/test_paths.h>

namespace inkwright::docx {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Low enough to keep the round trips quick; the cost is the same code path.
constexpr std::uint32_t kTestSpin = 1000;

Bytes read_corpus(const std::string& name) {
  std::ifstream in(std::string(INKWRIGHT_CORPUS_DIR) + "/docx/" + name, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

Bytes sample_package(std::size_t n) {
  Bytes out(n);
  for (std::size_t i = 0; i < n; ++i) out[i] = static_cast<std::uint8_t>((i * 31 + 7) ^ (i >> 8));
  if (n >= 2) out[0] = 'P', out[1] = 'K';
  return out;
}

Bytes to_bytes(std::string_view s) { return Bytes(s.begin(), s.end()); }

std::string to_string(ByteView b) { return std::string(b.begin(), b.end()); }

Bytes read_stream(ByteView file, std::string_view path) {
  auto reader = detail::CompoundReader::open(file);
  EXPECT_TRUE(reader.has_value());
  if (!reader) return {};
  auto stream = reader->read_stream(path, UINT64_MAX);
  EXPECT_TRUE(stream.has_value()) << path;
  return stream ? *stream : Bytes{};
}

// A compound file holding just the two streams, as other writers make them.
Bytes make_container(ByteView info, ByteView package) {
  const detail::CompoundEntry entries[] = {{{"EncryptionInfo"}, info},
                                           {{"EncryptedPackage"}, package}};
  auto file = detail::write_compound_file(entries);
  EXPECT_TRUE(file.has_value());
  return file ? *file : Bytes{};
}

struct Encrypted {
  Bytes file;
  Bytes info;     // the EncryptionInfo stream
  Bytes package;  // the EncryptedPackage stream
};

Encrypted encrypt_sample(ByteView package, std::string_view password) {
  auto file = encrypt_package(package, password, kTestSpin);
  EXPECT_TRUE(file.has_value()) << (file ? "" : file.error().display());
  if (!file) return {};
  Encrypted e{*file, {}, {}};
  e.info = read_stream(e.file, "EncryptionInfo");
  e.package = read_stream(e.file, "EncryptedPackage");
  return e;
}

std::string error_text(const std::expected<SecretBytes, DocxError>& result) {
  return result ? std::string("(success)") : result.error().display();
}

TEST(EncryptedCorpus, AgileFileOpensWithTheRightPasswordOnly) {
  const Bytes bytes = read_corpus("libapache-poi-java__bug53475-password-is-pass.docx");
  ASSERT_FALSE(bytes.empty());
  EXPECT_TRUE(is_encrypted_package(bytes));

  auto plain = decrypt_package(bytes, std::string_view("pass"));
  ASSERT_TRUE(plain.has_value()) << plain.error().display();
  ASSERT_GE(plain->size(), 22u);
  EXPECT_EQ((*plain)[0], 'P');
  EXPECT_EQ((*plain)[1], 'K');
  // The end-of-central-directory record sits near the end of a whole zip.
  const std::string tail(plain->end() - std::min<std::size_t>(plain->size(), 1024), plain->end());
  EXPECT_NE(tail.find("PK\x05\x06"), std::string::npos);

  for (std::string_view wrong : {"wrong", "", "Pass", "pass "}) {
    SCOPED_TRACE(wrong);
    auto bad = decrypt_package(bytes, wrong);
    ASSERT_FALSE(bad.has_value());
    EXPECT_EQ(bad.error().kind, DocxErrorKind::PasswordIncorrect);
    EXPECT_EQ(bad.error().display(), "the password is incorrect");
  }
  auto none = decrypt_package(bytes, std::nullopt);
  ASSERT_FALSE(none.has_value());
  EXPECT_EQ(none.error().display(), "this document is protected with a password");
}

// This file uses the older Standard encryption, which is refused whatever the
// password, also before one is asked for.
TEST(EncryptedCorpus, StandardEncryptionIsRefused) {
  const Bytes bytes = read_corpus("libapache-poi-java__bug53475-password-is-solrcell.docx");
  ASSERT_FALSE(bytes.empty());
  EXPECT_TRUE(is_encrypted_package(bytes));
  for (std::optional<std::string_view> password :
       {std::optional<std::string_view>("solrcell"), std::optional<std::string_view>()}) {
    auto result = decrypt_package(bytes, password);
    ASSERT_FALSE(result.has_value());
    EXPECT_EQ(result.error().kind, DocxErrorKind::Encrypted);
    EXPECT_EQ(result.error().display(),
              "encrypted document: this file uses Standard encryption (Office 2007), which "
              "Quillet AI can't open yet");
  }
}

TEST(EncryptPackage, RoundTripsEverySegmentBoundary) {
  struct Case {
    std::size_t size;
    std::size_t stream_size;  // 8-byte length + whole blocks
  };
  const Case cases[] = {{0, 8},          {1, 24},           {16, 24},          {4095, 8 + 4096},
                        {4096, 8 + 4096}, {4097, 8 + 4112}, {5000, 8 + 5008}, {20000, 8 + 20000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    const Bytes package = sample_package(c.size);
    const Encrypted e = encrypt_sample(package, "S\xC3\xA9same ouvre-toi");
    EXPECT_TRUE(is_encrypted_package(e.file));
    EXPECT_EQ(e.package.size(), c.stream_size);
    auto plain = decrypt_package(e.file, std::string_view("S\xC3\xA9same ouvre-toi"));
    ASSERT_TRUE(plain.has_value()) << plain.error().display();
    EXPECT_EQ(Bytes(plain->begin(), plain->end()), package);

    auto wrong = decrypt_package(e.file, std::string_view("s\xC3\xA9same ouvre-toi"));
    ASSERT_FALSE(wrong.has_value());
    EXPECT_EQ(wrong.error().kind, DocxErrorKind::PasswordIncorrect);
    auto none = decrypt_package(e.file, std::nullopt);
    ASSERT_FALSE(none.has_value());
    EXPECT_EQ(none.error().kind, DocxErrorKind::PasswordRequired);
  }
}

TEST(EncryptPackage, WritesTheFixedLayout) {
  const Encrypted e = encrypt_sample(sample_package(4097), "pw");
  ASSERT_GE(e.info.size(), 13u);
  EXPECT_EQ(Bytes(e.info.begin(), e.info.begin() + 8),
            (Bytes{0x04, 0x00, 0x04, 0x00, 0x40, 0x00, 0x00, 0x00}));
  const std::string xml(e.info.begin() + 8, e.info.end());
  EXPECT_EQ(xml.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n<encryption "
                      "xmlns=\"http://schemas.microsoft.com/office/2006/encryption\" xmlns:p=\""
                      "http://schemas.microsoft.com/office/2006/keyEncryptor/password\"><keyData "
                      "saltSize=\"16\" blockSize=\"16\" keyBits=\"256\" hashSize=\"64\" "
                      "cipherAlgorithm=\"AES\" cipherChaining=\"ChainingModeCBC\" "
                      "hashAlgorithm=\"SHA512\" saltValue=\"",
                      0),
            0u);
  EXPECT_NE(xml.find("<p:encryptedKey spinCount=\"1000\" saltSize=\"16\""), std::string::npos);
  EXPECT_TRUE(xml.ends_with("\"/></keyEncryptor></keyEncryptors></encryption>"));

  auto reader = detail::CompoundReader::open(e.file);
  ASSERT_TRUE(reader.has_value());
  struct Stream {
    const char* path;
    std::size_t size;
  };
  const Stream streams[] = {
      {"\x06" "DataSpaces/Version", 76},
      {"\x06" "DataSpaces/DataSpaceMap", 112},
      {"\x06" "DataSpaces/DataSpaceInfo/StrongEncryptionDataSpace", 64},
      {"\x06" "DataSpaces/TransformInfo/StrongEncryptionTransform/\x06" "Primary", 200},
  };
  for (const Stream& s : streams) {
    SCOPED_TRACE(s.path + 1);
    EXPECT_EQ(reader->kind(s.path), detail::CompoundEntryKind::Stream);
    auto data = reader->read_stream(s.path, UINT64_MAX);
    ASSERT_TRUE(data.has_value());
    EXPECT_EQ(data->size(), s.size);
  }
  const Bytes version = read_stream(e.file, "\x06" "DataSpaces/Version");
  ASSERT_EQ(version.size(), 76u);
  EXPECT_EQ(version[0], 60);
  EXPECT_EQ(to_string(ByteView(version).subspan(4, 6)), std::string("M\0i\0c\0", 6));
  EXPECT_EQ(Bytes(version.begin() + 64, version.end()),
            (Bytes{1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0}));
  const Bytes primary =
      read_stream(e.file, "\x06" "DataSpaces/TransformInfo/StrongEncryptionTransform/\x06" "Primary");
  ASSERT_EQ(primary.size(), 200u);
  EXPECT_EQ(Bytes(primary.begin() + 184, primary.end()),
            (Bytes{0, 0, 0, 0, 16, 0, 0, 0, 0, 0, 0, 0, 4, 0, 0, 0}));
}

TEST(EncryptPackage, FreshSecretsEveryTime) {
  const Bytes package = sample_package(100);
  const Encrypted a = encrypt_sample(package, "pw");
  const Encrypted b = encrypt_sample(package, "pw");
  EXPECT_NE(a.info, b.info);
  EXPECT_NE(Bytes(a.package.begin() + 8, a.package.end()), Bytes(b.package.begin() + 8, b.package.end()));
  EXPECT_EQ(read_stream(a.file, "\x06" "DataSpaces/DataSpaceMap"),
            read_stream(b.file, "\x06" "DataSpaces/DataSpaceMap"));
}

TEST(ValidatePassword, LengthInCharacters) {
  struct Case {
    std::string password;
    std::optional<std::string> display;
  };
  std::string two_byte_255;
  for (int i = 0; i < 255; ++i) two_byte_255 += "\xC3\xA9";
  const Case cases[] = {
      {"", "encrypted document: the password is empty"},
      {"x", std::nullopt},
      {two_byte_255, std::nullopt},
      {std::string(255, 'a'), std::nullopt},
      {std::string(256, 'a'), "encrypted document: passwords are at most 255 characters"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.password.size());
    auto result = validate_password(c.password);
    EXPECT_EQ(result.has_value(), !c.display.has_value());
    if (!result && c.display) {
      EXPECT_EQ(result.error().display(), *c.display);
    }
    auto encrypted = encrypt_package(sample_package(1), c.password, 1);
    EXPECT_EQ(encrypted.has_value(), !c.display.has_value());
  }
}

TEST(PaddedString, LengthPrefixAndPadding) {
  Bytes out = {0xAA};
  write_padded_utf16_string(out, "ab");
  EXPECT_EQ(out, (Bytes{0xAA, 4, 0, 0, 0, 'a', 0, 'b', 0, 0, 0, 0}));
  Bytes empty;
  write_padded_utf16_string(empty, "");
  EXPECT_EQ(empty, (Bytes{0, 0, 0, 0}));
}

// Reference values from tests/fixtures/protection_hash_vectors.py: the round
// number goes before the previous digest here.
TEST(AgilePasswordHash, MatchesReferenceAndCapsRounds) {
  Bytes salt(16);
  for (int i = 0; i < 16; ++i) salt[i] = static_cast<std::uint8_t>(i);
  struct Case {
    std::uint32_t spin;
    std::string_view hex_prefix;
  };
  const Case cases[] = {{0, "c6901a86c1f37228585b2318b6905c53"},
                        {1, "6b72d06db5b4a9aa5da6e5e905ba99e3"},
                        {3, "6e2ac04bd182a3a872451651e6f8fe54"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.spin);
    const SecretBytes h = agile_password_hash(HashAlgorithm::Sha512, salt, "pass", c.spin);
    ASSERT_EQ(h.size(), 64u);
    std::string hex;
    for (int i = 0; i < 16; ++i) {
      static constexpr char kHex[] = "0123456789abcdef";
      hex += kHex[h[i] >> 4];
      hex += kHex[h[i] & 15];
    }
    EXPECT_EQ(hex, c.hex_prefix);
  }
}

TEST(DeriveIv, WithAndWithoutBlockKey) {
  const Bytes salt = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17};
  const SecretBytes plain = derive_iv(HashAlgorithm::Sha1, salt, std::nullopt, 16);
  EXPECT_EQ(Bytes(plain.begin(), plain.end()), Bytes(salt.begin(), salt.begin() + 16));
  const SecretBytes filled = derive_iv(HashAlgorithm::Sha1, ByteView(salt).first(4), std::nullopt, 6);
  EXPECT_EQ(Bytes(filled.begin(), filled.end()), (Bytes{1, 2, 3, 4, 0x36, 0x36}));
  const std::array<std::uint8_t, 4> index = {1, 0, 0, 0};
  const SecretBytes keyed = derive_iv(HashAlgorithm::Sha512, salt, ByteView(index), 16);
  const SecretBytes digest = hash_parts(HashAlgorithm::Sha512, {salt, index});
  EXPECT_EQ(keyed, SecretBytes(digest.begin(), digest.begin() + 16));
}

TEST(IsEncryptedPackage, NeedsBothStreams) {
  const Bytes info = to_bytes("info"), package = to_bytes("package");
  struct Case {
    const char* what;
    std::vector<detail::CompoundEntry> entries;
    bool expected;
  };
  const std::vector<Case> cases = {
      {"both streams", {{{"EncryptionInfo"}, info}, {{"EncryptedPackage"}, package}}, true},
      {"info only", {{{"EncryptionInfo"}, info}}, false},
      {"info is a storage",
       {{{"EncryptionInfo", "x"}, info}, {{"EncryptedPackage"}, package}},
       false},
      {"package is a storage",
       {{{"EncryptionInfo"}, info}, {{"EncryptedPackage"}, {}, true}},
       false},
      {"nested", {{{"a", "EncryptionInfo"}, info}, {{"a", "EncryptedPackage"}, package}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto file = detail::write_compound_file(c.entries);
    ASSERT_TRUE(file.has_value());
    EXPECT_EQ(is_encrypted_package(*file), c.expected);
  }
  Bytes signature_only = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
  signature_only.resize(600, 0xFF);
  EXPECT_FALSE(is_encrypted_package(signature_only));
  EXPECT_FALSE(is_encrypted_package(to_bytes("PK\x03\x04 not a compound file")));
  EXPECT_FALSE(is_encrypted_package({}));
}

TEST(DecryptPackage, RefusesUnreadableContainers) {
  const Bytes info(8, 0);
  struct Case {
    const char* what;
    Bytes file;
    std::string prefix;
  };
  const Case cases[] = {
      {"garbage", to_bytes("not a compound file at all"),
       "encrypted document: not a readable compound file ("},
      {"empty", {}, "encrypted document: not a readable compound file ("},
      {"no package", [&] {
         const detail::CompoundEntry e[] = {{{"EncryptionInfo"}, info}};
         return *detail::write_compound_file(e);
       }(),
       "encrypted document: can't read EncryptedPackage ("},
      {"info is a storage", [&] {
         const detail::CompoundEntry e[] = {{{"EncryptionInfo"}, {}, true},
                                            {{"EncryptedPackage"}, info}};
         return *detail::write_compound_file(e);
       }(),
       "encrypted document: can't read EncryptionInfo ("},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto result = decrypt_package(c.file, std::string_view("pw"));
    ASSERT_FALSE(result.has_value());
    EXPECT_EQ(result.error().display().rfind(c.prefix, 0), 0u) << result.error().display();
  }
}

TEST(DecryptPackage, OversizedInfoIsALimit) {
  Bytes info(1'048'577, 0);
  info[0] = 4, info[2] = 4;
  const Bytes file = make_container(info, Bytes(8, 0));
  auto result = decrypt_package(file, std::string_view("pw"));
  ASSERT_FALSE(result.has_value());
  EXPECT_EQ(result.error().kind, DocxErrorKind::LimitExceeded);
  EXPECT_EQ(result.error().display(), "limit exceeded: EncryptionInfo is too large");
}

TEST(DecryptPackage, VersionsOtherThanAgile) {
  struct Case {
    std::uint16_t major, minor;
    std::string text;
  };
  const std::string standard =
      "this file uses Standard encryption (Office 2007), which Quillet AI can't open yet";
  const std::string extensible = "this file uses extensible encryption, which Quillet AI can't open";
  const Case cases[] = {
      {3, 2, standard}, {4, 2, standard}, {2, 2, standard}, {4, 3, extensible},
      {3, 3, extensible}, {4, 5, "unknown encryption version 4.5"},
      {1, 2, "unknown encryption version 1.2"}, {2, 3, "unknown encryption version 2.3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const Bytes info = {static_cast<std::uint8_t>(c.major), 0, static_cast<std::uint8_t>(c.minor), 0,
                        0x24, 0, 0, 0};
    auto result = decrypt_package(make_container(info, Bytes(8, 0)), std::nullopt);
    ASSERT_FALSE(result.has_value());
    EXPECT_EQ(result.error().display(), "encrypted document: " + c.text);
  }
  auto truncated = decrypt_package(make_container(Bytes{4, 0, 4}, Bytes(8, 0)), std::nullopt);
  ASSERT_FALSE(truncated.has_value());
  EXPECT_EQ(truncated.error().display(), "encrypted document: EncryptionInfo is truncated");
}

std::string replace_first(std::string text, std::string_view from, std::string_view to) {
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// Cuts the attribute `name="..."` (first occurrence) out of the XML.
std::string drop_attribute(std::string text, std::string_view name) {
  const std::size_t at = text.find(" " + std::string(name) + "=\"");
  EXPECT_NE(at, std::string::npos) << name;
  if (at == std::string::npos) return text;
  const std::size_t end = text.find('"', at + name.size() + 3);
  text.erase(at, end + 1 - at);
  return text;
}

std::string attribute_value(const std::string& text, std::string_view name) {
  const std::size_t at = text.find(" " + std::string(name) + "=\"") + name.size() + 3;
  return text.substr(at, text.find('"', at) - at);
}

TEST(DecryptPackage, DescriptorChecks) {
  const Bytes package = sample_package(5000);
  const Encrypted e = encrypt_sample(package, "pw");
  const std::string xml(e.info.begin() + 8, e.info.end());
  const std::string salt = attribute_value(xml, "saltValue");

  struct Case {
    const char* what;
    std::string xml;
    std::optional<std::string> display;  // none: decrypts fine
  };
  const std::string prefix = "encrypted document: ";
  std::string no_integrity = xml;
  {
    const std::size_t at = no_integrity.find("<dataIntegrity");
    no_integrity.erase(at, no_integrity.find("/>", at) + 2 - at);
  }
  const std::vector<Case> cases = {
      {"as written", xml, std::nullopt},
      {"cipher in lower case", replace_first(xml, "\"AES\"", "\"aEs\""), std::nullopt},
      {"other cipher", replace_first(xml, "\"AES\"", "\"DES\""),
       prefix + "the DES cipher isn't supported"},
      {"no cipher", drop_attribute(xml, "cipherAlgorithm"), prefix + "the  cipher isn't supported"},
      {"chaining in lower case", replace_first(xml, "ChainingModeCBC", "chainingmodecbc"),
       prefix + "the chainingmodecbc chaining mode isn't supported"},
      {"hyphenated hash name", replace_first(xml, "\"SHA512\"", "\"SHA-512\""), std::nullopt},
      {"hash name with blanks", replace_first(xml, "\"SHA512\"", "\" SHA512\""),
       prefix + "the  SHA512 hash algorithm isn't supported"},
      {"hash size mismatch", replace_first(xml, "hashSize=\"64\"", "hashSize=\"20\""),
       prefix + "hashSize doesn't match the hash algorithm"},
      {"block size with plus", replace_first(xml, "blockSize=\"16\"", "blockSize=\"+16\""),
       std::nullopt},
      {"block size with blanks", replace_first(xml, "blockSize=\"16\"", "blockSize=\" 16 \""),
       std::nullopt},
      {"block size in hex", replace_first(xml, "blockSize=\"16\"", "blockSize=\"0x10\""),
       prefix + "bad blockSize"},
      {"block size 32", replace_first(xml, "blockSize=\"16\"", "blockSize=\"32\""),
       prefix + "AES needs a block size of 16, not 32"},
      {"negative hash size", replace_first(xml, "hashSize=\"64\"", "hashSize=\"-64\""),
       prefix + "bad hashSize"},
      {"key bits 512", replace_first(xml, "keyBits=\"256\"", "keyBits=\"512\""),
       prefix + "unsupported AES key size 512"},
      {"salt over lines",
       replace_first(xml, salt, salt.substr(0, 5) + "\n " + salt.substr(5, 9) + "\t" + salt.substr(14)),
       std::nullopt},
      {"salt missing its padding", replace_first(xml, salt, salt.substr(0, salt.size() - 1)),
       prefix + "saltValue isn't valid base64"},
      {"salt missing", drop_attribute(xml, "saltValue"), prefix + "saltValue is missing"},
      {"salt size off", replace_first(xml, "saltSize=\"16\"", "saltSize=\"15\""),
       prefix + "the salt doesn't match saltSize"},
      {"spin count at the limit", replace_first(xml, "spinCount=\"1000\"", "spinCount=\"10000000\""),
       "(accepted)"},
      {"spin count over the limit",
       replace_first(xml, "spinCount=\"1000\"", "spinCount=\"10000001\""),
       prefix + "spinCount 10000001 is over the allowed maximum"},
      {"spin count not a number", replace_first(xml, "spinCount=\"1000\"", "spinCount=\"ten\""),
       prefix + "bad spinCount"},
      {"spin count beyond 32 bits",
       replace_first(xml, "spinCount=\"1000\"", "spinCount=\"4294967296\""), prefix + "bad spinCount"},
      {"no spin count (certificate only)", drop_attribute(xml, "spinCount"),
       prefix + "this file isn't protected with a password (only certificate encryption is listed)"},
      {"no key value", drop_attribute(xml, "encryptedKeyValue"),
       prefix + "encryptedKeyValue is missing"},
      {"no HMAC key", drop_attribute(xml, "encryptedHmacKey"), prefix + "encryptedHmacKey is missing"},
      {"no integrity element", no_integrity, std::nullopt},
      {"other root", replace_first(replace_first(xml, "<encryption ", "<decryption "),
                                   "</encryption>", "</decryption>"),
       prefix + "EncryptionInfo has no <encryption> element"},
      {"no keyData", replace_first(xml, "<keyData ", "<keyDat "),
       prefix + "EncryptionInfo has no keyData"},
      {"no keyEncryptors",
       replace_first(replace_first(xml, "<keyEncryptors>", "<keys>"), "</keyEncryptors>", "</keys>"),
       prefix + "EncryptionInfo has no keyEncryptors"},
      {"no XML", "", "malformed XML: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Bytes info(e.info.begin(), e.info.begin() + 8);
    info.insert(info.end(), c.xml.begin(), c.xml.end());
    const Bytes file = make_container(info, e.package);
    if (c.display == "(accepted)") {
      // Accepted, and without a password nothing is hashed at all.
      auto without = decrypt_package(file, std::nullopt);
      ASSERT_FALSE(without.has_value());
      EXPECT_EQ(without.error().kind, DocxErrorKind::PasswordRequired);
      continue;
    }
    auto result = decrypt_package(file, std::string_view("pw"));
    if (!c.display) {
      ASSERT_TRUE(result.has_value()) << result.error().display();
      EXPECT_EQ(Bytes(result->begin(), result->end()), package);
      continue;
    }
    ASSERT_FALSE(result.has_value());
    if (c.display->ends_with(": ")) {
      EXPECT_EQ(result.error().display().rfind(*c.display, 0), 0u) << result.error().display();
    } else {
      EXPECT_EQ(result.error().display(), *c.display);
      // A bad descriptor is reported before the missing password.
      auto without = decrypt_package(file, std::nullopt);
      ASSERT_FALSE(without.has_value());
      EXPECT_EQ(without.error().display(), *c.display);
    }
  }
}

TEST(DecryptPackage, DamagedCiphertext) {
  const Bytes package = sample_package(5000);
  const Encrypted e = encrypt_sample(package, "pw");
  std::string xml(e.info.begin() + 8, e.info.end());
  {
    const std::size_t at = xml.find("<dataIntegrity");
    xml.erase(at, xml.find("/>", at) + 2 - at);
  }
  Bytes info_without_integrity(e.info.begin(), e.info.begin() + 8);
  info_without_integrity.insert(info_without_integrity.end(), xml.begin(), xml.end());

  const auto with_length = [&](std::uint64_t n) {
    Bytes s = e.package;
    for (int b = 0; b < 8; ++b) s[b] = static_cast<std::uint8_t>(n >> (8 * b));
    return s;
  };
  Bytes flipped = e.package;
  flipped[100] ^= 1;
  const std::string damaged = "encrypted document: the document is damaged (its integrity check failed)";
  const std::string truncated = "encrypted document: the encrypted package is truncated";

  struct Case {
    const char* what;
    const Bytes& info;
    Bytes stream;
    std::optional<std::string> display;
  };
  const Case cases[] = {
      {"one byte flipped", e.info, flipped, damaged},
      {"stream cut short", e.info, Bytes(e.package.begin(), e.package.end() - 16), damaged},
      {"no integrity: flipped byte decrypts", info_without_integrity, flipped, std::nullopt},
      {"no integrity: cut short", info_without_integrity,
       Bytes(e.package.begin(), e.package.end() - 16), truncated},
      {"no integrity: length field only", info_without_integrity, Bytes(e.package.begin(), e.package.begin() + 8),
       truncated},
      {"no integrity: under 8 bytes", info_without_integrity, Bytes(5, 0), truncated},
      {"no integrity: huge length", info_without_integrity, with_length(UINT64_MAX), truncated},
      {"no integrity: length past the data", info_without_integrity, with_length(5009), truncated},
      {"no integrity: zero length", info_without_integrity, with_length(0), std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto result = decrypt_package(make_container(c.info, c.stream), std::string_view("pw"));
    if (c.display) {
      EXPECT_EQ(error_text(result), *c.display);
    } else {
      EXPECT_TRUE(result.has_value()) << error_text(result);
    }
  }
  // Ciphertext after the rounded length is ignored.
  Bytes longer = e.package;
  longer.resize(longer.size() + 32, 0xEE);
  auto result = decrypt_package(make_container(info_without_integrity, longer), std::string_view("pw"));
  ASSERT_TRUE(result.has_value());
  EXPECT_EQ(Bytes(result->begin(), result->end()), package);
  auto empty = decrypt_package(make_container(info_without_integrity, with_length(0)), std::string_view("pw"));
  ASSERT_TRUE(empty.has_value());
  EXPECT_TRUE(empty->empty());
}

}  // namespace
}  // namespace inkwright::docx

namespace inkwright::docx {
namespace {

// Damage anywhere in the container must give an error or the package back,
// never a crash or a read out of bounds.
TEST(DecryptPackage, SurvivesCorruptedContainers) {
  const Bytes package = sample_package(3000);
  const Encrypted e = encrypt_sample(package, "pw");
  ASSERT_FALSE(e.file.empty());
  std::size_t opened = 0;
  for (std::size_t at = 0; at < e.file.size(); at += 97) {
    SCOPED_TRACE(at);
    Bytes damaged = e.file;
    damaged[at] ^= 0x5A;
    (void)is_encrypted_package(damaged);
    auto result = decrypt_package(damaged, std::string_view("pw"));
    if (result) {
      ++opened;
      EXPECT_EQ(Bytes(result->begin(), result->end()), package);
    } else {
      EXPECT_FALSE(result.error().display().empty());
    }
  }
  EXPECT_GT(opened, 0u);  // damage to unused sectors goes unnoticed
  for (std::size_t keep : {0u, 7u, 8u, 511u, 512u, 1024u, 2000u}) {
    SCOPED_TRACE(keep);
    const Bytes cut(e.file.begin(), e.file.begin() + std::min(keep, e.file.size()));
    EXPECT_FALSE(is_encrypted_package(cut));
    EXPECT_FALSE(decrypt_package(cut, std::string_view("pw")).has_value());
  }
}

}  // namespace
}  // namespace inkwright::docx
