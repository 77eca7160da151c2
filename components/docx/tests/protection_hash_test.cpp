// Document-protection password hashes. The expected hashes and legacy keys
// were computed with Python's hashlib by
// tests/fixtures/protection_hash_vectors.py.
#include "docx/protection_hash.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "crypto/base64.h"
#include "docx/encryption.h"

namespace inkwright::docx {
namespace {

const char* const kSalt16 = "AAECAwQFBgcICQoLDA0ODw==";  // bytes 0..15

std::string hash_b64(HashAlgorithm alg, std::string_view salt_b64, std::string_view password,
                     std::uint32_t count) {
  const auto salt = detail::base64_decode(salt_b64);
  EXPECT_TRUE(salt.has_value());
  return detail::base64_encode(protection_password_hash(alg, *salt, password, count));
}

TEST(ProtectionPasswordHash, MatchesReferenceValues) {
  struct Case {
    HashAlgorithm alg;
    std::string_view password;
    std::string_view salt;
    std::uint32_t count;
    std::string_view expected;
  };
  const Case cases[] = {
      {HashAlgorithm::Sha512, "Quillet", kSalt16, 100000,
       "rdtPMOdORsN58bY9yTp5wD5P7Hbxwgu/0cFnmKYustlD1Roynl8QP1VFcGDFocNo5TPnMks5xVWxozoQHAm0+w=="},
      {HashAlgorithm::Sha512, "quillet", kSalt16, 100000,
       "nLLtvq3Irz43bQlv4LNIT9YhBz0GMKA1ooMdlCWC+F3eU377yMHvfhf7g7hWKLIVBfuuk0irOoyZEFbCpKo4Fg=="},
      {HashAlgorithm::Sha1, "p\xC3\xA4ssw\xC3\xB6rd", "c2FsdA==", 0, "WX9vUB5wiTmEjQWrEKnmryOcro4="},
      {HashAlgorithm::Sha256, "\xF0\x9F\x98\x80 emoji", "", 1,
       "JsER0cqDWcoSIuyI+5A2PRgTopiTyDhPPBNXoMU5Vg0="},
      {HashAlgorithm::Sha384, "x", kSalt16, 5,
       "muyJa/z8TNzJKw4Yo/VXitRs942zlJWyEsgR6uycodIGa5RosO7IVmt3933o1LCC"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.password);
    EXPECT_EQ(hash_b64(c.alg, c.salt, c.password, c.count), c.expected);
  }
}

TEST(ProtectionPasswordHash, RoundNumberGoesAfterTheDigest) {
  // The encrypted-package hash puts the round number first; the two agree
  // only before the first round.
  const std::vector<std::uint8_t> salt = {1, 2, 3};
  EXPECT_EQ(protection_password_hash(HashAlgorithm::Sha512, salt, "pw", 0),
            agile_password_hash(HashAlgorithm::Sha512, salt, "pw", 0));
  EXPECT_NE(protection_password_hash(HashAlgorithm::Sha512, salt, "pw", 2),
            agile_password_hash(HashAlgorithm::Sha512, salt, "pw", 2));
}

TEST(LegacyPasswordKey, MatchesReferenceValues) {
  struct Case {
    std::string_view password;
    std::string_view key;
  };
  const Case cases[] = {
      {"", "00000000"},
      // The low word 0x83AF is the well-known legacy hash of "password".
      {"password", "AF837A14"},
      {"Quillet", "72E42326"},
      // Only the first 15 UTF-16 units count.
      {"abcdefghijklmnop", "BCC6055A"},
      {"abcdefghijklmno", "BCC6055A"},
      // A leading byte-order mark is dropped before counting.
      {"\xEF\xBB\xBF" "abc", "1ACC4A51"},
      // U+0100 has a zero low byte, so its high byte is used.
      {"\xC4\x80\xC3\x91" "and\xC3\xBA", "E3FAEC43"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.password);
    EXPECT_EQ(legacy_password_key(c.password), c.key);
  }
  EXPECT_EQ(legacy_password_key("\xEF\xBB\xBF" "abc"), legacy_password_key("abc"));
}

TEST(MakeProtectionHash, WritesFourPairsThatVerify) {
  auto made = make_protection_hash("Secret", 100000);
  ASSERT_TRUE(made.has_value());
  ASSERT_EQ(made->size(), 4u);
  EXPECT_EQ((*made)[0], (std::pair<std::string, std::string>{"w:algorithmName", "SHA-512"}));
  EXPECT_EQ((*made)[1].first, "w:hashValue");
  EXPECT_EQ((*made)[1].second.size(), 88u);
  EXPECT_EQ((*made)[2].first, "w:saltValue");
  EXPECT_EQ((*made)[2].second.size(), 24u);
  EXPECT_EQ((*made)[3], (std::pair<std::string, std::string>{"w:spinCount", "100000"}));

  // Recompute the stored hash from the stored salt.
  const auto salt = detail::base64_decode((*made)[2].second);
  ASSERT_TRUE(salt.has_value());
  EXPECT_EQ(detail::base64_encode(
                protection_password_hash(HashAlgorithm::Sha512, *salt, "Secret", 100000)),
            (*made)[1].second);

  EXPECT_EQ(verify_protection_password(*made, "Secret"), ProtectionCheck::Match);
  EXPECT_EQ(verify_protection_password(*made, "secret"), ProtectionCheck::Mismatch);
  EXPECT_EQ(verify_protection_password(*made, ""), ProtectionCheck::Mismatch);

  auto again = make_protection_hash("Secret", 100000);
  ASSERT_TRUE(again.has_value());
  EXPECT_NE((*again)[2].second, (*made)[2].second);
}

TEST(MakeProtectionHash, RefusesBadPasswords) {
  struct Case {
    std::string password;
    std::string display;
  };
  const Case cases[] = {
      {"", "encrypted document: the password is empty"},
      {std::string(256, 'a'), "encrypted document: passwords are at most 255 characters"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.password.size());
    auto made = make_protection_hash(c.password, 1);
    ASSERT_FALSE(made.has_value());
    EXPECT_EQ(made.error().display(), c.display);
  }
}

ProtectionHash iso(std::string algorithm, std::string hash, std::string salt, std::string spin) {
  return {{"w:enforcement", "1"},
          {"w:algorithmName", std::move(algorithm)},
          {"w:hashValue", std::move(hash)},
          {"w:saltValue", std::move(salt)},
          {"w:spinCount", std::move(spin)}};
}

TEST(VerifyProtectionPassword, IsoForm) {
  const std::string quillet =
      "rdtPMOdORsN58bY9yTp5wD5P7Hbxwgu/0cFnmKYustlD1Roynl8QP1VFcGDFocNo5TPnMks5xVWxozoQHAm0+w==";
  const std::string sha1_hash = "WX9vUB5wiTmEjQWrEKnmryOcro4=";
  const std::string salt_1025 = detail::base64_encode(std::vector<std::uint8_t>(1025, 0));
  const std::string hash_63 = detail::base64_encode(std::vector<std::uint8_t>(63, 0));

  struct Case {
    const char* what;
    ProtectionHash hash;
    std::string password;
    ProtectionCheck expected;
  };
  const std::vector<Case> cases = {
      {"match", iso("SHA-512", quillet, kSalt16, "100000"), "Quillet", ProtectionCheck::Match},
      {"other case", iso("SHA-512", quillet, kSalt16, "100000"), "quillet", ProtectionCheck::Mismatch},
      {"name spelled SHA512, blanks around values",
       iso(" sha512\t", " " + quillet + "\n", kSalt16, " 100000 "), "Quillet", ProtectionCheck::Match},
      {"spin count with plus", iso("SHA-512", quillet, kSalt16, "+100000"), "Quillet",
       ProtectionCheck::Match},
      {"no salt and no spin count",
       {{"w:algorithmName", "SHA-1"}, {"w:hashValue", "WX9vUB5wiTmEjQWrEKnmryOcro4="}},
       "p\xC3\xA4ssw\xC3\xB6rd", ProtectionCheck::Mismatch},
      {"SHA-1 with salt",
       {{"w:algorithmName", "SHA-1"}, {"w:hashValue", sha1_hash}, {"w:saltValue", "c2FsdA=="}},
       "p\xC3\xA4ssw\xC3\xB6rd", ProtectionCheck::Match},
      {"no algorithm name", {{"w:hashValue", quillet}}, "Quillet", ProtectionCheck::Unsupported},
      {"MD5", iso("MD5", quillet, kSalt16, "100000"), "Quillet", ProtectionCheck::Unsupported},
      {"spin count over the limit", iso("SHA-512", quillet, kSalt16, "10000001"), "Quillet",
       ProtectionCheck::Unsupported},
      {"spin count a lone plus", iso("SHA-512", quillet, kSalt16, "+"), "Quillet",
       ProtectionCheck::Unsupported},
      {"spin count negative", iso("SHA-512", quillet, kSalt16, "-1"), "Quillet",
       ProtectionCheck::Unsupported},
      {"salt over 1,024 bytes", iso("SHA-512", quillet, salt_1025, "1"), "Quillet",
       ProtectionCheck::Unsupported},
      {"63-byte hash", iso("SHA-512", hash_63, kSalt16, "1"), "Quillet", ProtectionCheck::Unsupported},
      {"hash not base64", iso("SHA-512", "not base64!", kSalt16, "1"), "Quillet",
       ProtectionCheck::Unsupported},
      {"hash with inner blank", iso("SHA-512", quillet.substr(0, 8) + " " + quillet.substr(8),
                                    kSalt16, "100000"),
       "Quillet", ProtectionCheck::Unsupported},
      {"empty list", {}, "x", ProtectionCheck::NoHash},
      {"enforcement only", {{"w:enforcement", "1"}, {"w:edit", "readOnly"}}, "x",
       ProtectionCheck::NoHash},
      {"first pair counts",
       {{"w:algorithmName", "SHA-512"}, {"w:algorithmName", "MD5"}, {"w:hashValue", quillet},
        {"w:saltValue", kSalt16}, {"w:spinCount", "100000"}},
       "Quillet", ProtectionCheck::Match},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(verify_protection_password(c.hash, c.password), c.expected);
  }
}

TEST(VerifyProtectionPassword, LegacyForm) {
  // SHA-1 over the legacy key text of "password", salt bytes 0..15, 100 rounds.
  const std::string stored = "QfHRZce625P2YM+GtaBDYS0QVus=";
  const auto legacy = [&](std::vector<std::pair<std::string, std::string>> extra) {
    ProtectionHash list = {{"w:cryptProviderType", "rsaAES"}};
    list.insert(list.end(), extra.begin(), extra.end());
    list.push_back({"w:hash", stored});
    list.push_back({"w:salt", kSalt16});
    list.push_back({"w:cryptSpinCount", "100"});
    return list;
  };
  struct Case {
    const char* what;
    ProtectionHash hash;
    std::string password;
    ProtectionCheck expected;
  };
  const std::vector<Case> cases = {
      {"sid 4 only", legacy({{"w:cryptAlgorithmSid", "4"}}), "password", ProtectionCheck::Match},
      {"wrong password", legacy({{"w:cryptAlgorithmSid", "4"}}), "Password",
       ProtectionCheck::Mismatch},
      {"class and type given",
       legacy({{"w:cryptAlgorithmClass", "hash"}, {"w:cryptAlgorithmType", "typeAny"},
               {"w:cryptAlgorithmSid", "4"}}),
       "password", ProtectionCheck::Match},
      {"sid 3", legacy({{"w:cryptAlgorithmSid", "3"}}), "password", ProtectionCheck::Unsupported},
      {"sid 14 over a SHA-1 sized hash", legacy({{"w:cryptAlgorithmSid", "14"}}), "password",
       ProtectionCheck::Unsupported},
      {"no sid", legacy({}), "password", ProtectionCheck::Unsupported},
      {"other type",
       legacy({{"w:cryptAlgorithmType", "typeSHA"}, {"w:cryptAlgorithmSid", "4"}}), "password",
       ProtectionCheck::Unsupported},
      {"other class",
       legacy({{"w:cryptAlgorithmClass", "cipher"}, {"w:cryptAlgorithmSid", "4"}}), "password",
       ProtectionCheck::Unsupported},
      {"algIdExt", legacy({{"w:algIdExt", "0"}, {"w:cryptAlgorithmSid", "4"}}), "password",
       ProtectionCheck::Unsupported},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(verify_protection_password(c.hash, c.password), c.expected);
  }

  // An empty password hashes the key text "00000000".
  const std::vector<std::uint8_t> salt = {};
  const std::string empty_key_hash =
      detail::base64_encode(protection_password_hash(HashAlgorithm::Sha1, salt, "00000000", 0));
  const ProtectionHash empty = {{"w:cryptAlgorithmSid", "4"}, {"w:hash", empty_key_hash}};
  EXPECT_EQ(verify_protection_password(empty, ""), ProtectionCheck::Match);
  EXPECT_EQ(verify_protection_password(empty, "a"), ProtectionCheck::Mismatch);
}

TEST(CheckProtectionHash, OptionalTexts) {
  EXPECT_EQ(check_protection_hash(HashAlgorithm::Sha1, std::nullopt, std::nullopt, std::nullopt, "x"),
            ProtectionCheck::Unsupported);
  EXPECT_EQ(check_protection_hash(HashAlgorithm::Sha1, "WX9vUB5wiTmEjQWrEKnmryOcro4=", "c2FsdA==",
                                  "0", "p\xC3\xA4ssw\xC3\xB6rd"),
            ProtectionCheck::Match);
  EXPECT_EQ(check_protection_hash(HashAlgorithm::Sha1, "WX9vUB5wiTmEjQWrEKnmryOcro4=", "c2FsdA",
                                  "0", "p\xC3\xA4ssw\xC3\xB6rd"),
            ProtectionCheck::Unsupported);
}

}  // namespace
}  // namespace inkwright::docx
