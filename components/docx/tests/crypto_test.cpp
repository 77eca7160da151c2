// Hash, HMAC, key derivation and AES-CBC against published vectors and
// their failure texts.
#include "docx/crypto.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "crypto/base64.h"
#include "crypto/text.h"
#include "docx/encryption.h"

namespace inkwright::docx {
namespace {

std::vector<std::uint8_t> from_hex(std::string_view hex) {
  std::vector<std::uint8_t> out;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
    out.push_back(static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
  }
  return out;
}

template <class Bytes>
std::string to_hex(const Bytes& bytes) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  for (std::uint8_t b : bytes) {
    out.push_back(kHex[b >> 4]);
    out.push_back(kHex[b & 15]);
  }
  return out;
}

TEST(HashAlgorithmName, RecognisesOnlyTheFourNames) {
  struct Case {
    std::string_view name;
    std::optional<HashAlgorithm> expected;
  };
  const Case cases[] = {
      {"SHA-512", HashAlgorithm::Sha512}, {"sha512", HashAlgorithm::Sha512},
      {"S-h-A-5-1-2-", HashAlgorithm::Sha512}, {"SHA-1", HashAlgorithm::Sha1},
      {"sha256", HashAlgorithm::Sha256}, {"Sha-384", HashAlgorithm::Sha384},
      {"MD5", std::nullopt}, {" SHA1", std::nullopt}, {"", std::nullopt},
      {"SHA-224", std::nullopt}, {"SHA_1", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(hash_algorithm_from_name(c.name), c.expected);
  }
}

// FIPS 180-4 example digests of "abc".
TEST(HashParts, DigestsOfAbcInPieces) {
  struct Case {
    HashAlgorithm alg;
    std::string_view hex;
  };
  const Case cases[] = {
      {HashAlgorithm::Sha1, "a9993e364706816aba3e25717850c26c9cd0d89d"},
      {HashAlgorithm::Sha256, "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {HashAlgorithm::Sha384,
       "cb00753f45a35e8bb5a03d699ac65007272c32ab0eded1631a8b605a43ff5bed8086072ba1e7cc2358baeca1"
       "34c825a7"},
      {HashAlgorithm::Sha512,
       "ddaf35a193617abacc417349ae20413112e6fa4e89a97ea20a9eeee64b55d39a2192992a274fc1a836ba3c23"
       "a3feebbd454d4423643ce80e2a9ac94fa54ca49f"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hex);
    EXPECT_EQ(to_hex(hash_parts(c.alg, {byte_view("abc")})), c.hex);
    EXPECT_EQ(to_hex(hash_parts(c.alg, {byte_view("ab"), byte_view("c")})), c.hex);
    EXPECT_EQ(to_hex(hash_parts(c.alg, {byte_view(""), byte_view("abc"), byte_view("")})), c.hex);
    EXPECT_EQ(hash_parts(c.alg, {byte_view("abc")}).size(), hash_digest_length(c.alg));
  }
}

TEST(Hmac, MatchesReferenceValuesAroundTheBlockLength) {
  struct Case {
    HashAlgorithm alg;
    std::string key;
    std::string message;
    std::string_view hex;
  };
  // RFC 2202 / RFC 4231 test case 2, then keys just below, at and above the
  // block length (64 bytes for SHA-1/256, 128 for SHA-384/512), checked with
  // Python's hmac module.
  const Case cases[] = {
      {HashAlgorithm::Sha1, "Jefe", "what do ya want for nothing?",
       "effcdf6ae5eb2fa2d27416d5f184df9c259a7c79"},
      {HashAlgorithm::Sha256, "Jefe", "what do ya want for nothing?",
       "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"},
      {HashAlgorithm::Sha512, "Jefe", "what do ya want for nothing?",
       "164b7a7bfcf819e2e395fbe73b56e0a387bd64222e831fd610270cd7ea2505549758bf75c05a994a6d034f65"
       "f8f0e6fdcaeab1a34d4a6b4b636e070a38bce737"},
      {HashAlgorithm::Sha1, std::string(64, 'k'), "m", "d52b5b30393c20f423870bb6d0ad622b02848ca9"},
      {HashAlgorithm::Sha1, std::string(65, 'k'), "m", "d7ab367121230c7e073a785f02c779c915e96d01"},
      {HashAlgorithm::Sha256, std::string(64, 'k'), "m",
       "3b7a8d453e76edb519238a515105a57508d0f169f480ebeee120a9e7803289fa"},
      {HashAlgorithm::Sha256, std::string(65, 'k'), "m",
       "c2d7d4c2256ddb097409ec0c67e1d58fa1a007fc6932cac0d892a525d08af7cc"},
      {HashAlgorithm::Sha384, std::string(100, 'k'), "m",
       "2f6d10fcc8591717eb3268e00ac0c6a4403bd2c06db77ef6e182b05ec0c4e67bb223c109d840f826c7d629aa"
       "ca5dbb8e"},
      {HashAlgorithm::Sha512, std::string(100, 'k'), "m",
       "98673229a457fdd49a37fb6955d619f2d77389040d07d884eed48cce7053aa0d58a3ff6bf57b045226cdd28c"
       "58496b3f3aed8b46f9911d85e7d1ea90b04dbb1d"},
      {HashAlgorithm::Sha512, std::string(128, 'k'), "m",
       "9592ecd80ce4ede3e27656eda4ba50730bb9f3220571039ccd3970f290c3aed45ae9ec0522d64471f8628a1a"
       "57e686d758a1881724e54a67a9f8868d425caa02"},
      {HashAlgorithm::Sha512, std::string(129, 'k'), "m",
       "1a960aeb80731a01e1b88da7d4379138aed9e5778f86ca8d9b1fce9d1f5dea33ac12e8ff60126388cbbd55ea"
       "e65f426e0aa2a3bbda1a5fc589f61c00a21fbc98"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key.size());
    EXPECT_EQ(to_hex(hmac_digest(c.alg, byte_view(c.key), byte_view(c.message))), c.hex);
  }
}

TEST(DeriveKey, CutsOrFillsWith0x36) {
  const auto block = from_hex("0102030405060708");
  const auto h = byte_view("hash");
  const SecretBytes sha1_digest = hash_parts(HashAlgorithm::Sha1, {h, block});
  const SecretBytes sha1 = derive_key(HashAlgorithm::Sha1, h, block, 32);
  ASSERT_EQ(sha1.size(), 32u);
  EXPECT_TRUE(std::equal(sha1_digest.begin(), sha1_digest.end(), sha1.begin()));
  for (std::size_t i = 20; i < 32; ++i) EXPECT_EQ(sha1[i], 0x36) << i;

  const SecretBytes sha512_digest = hash_parts(HashAlgorithm::Sha512, {h, block});
  const SecretBytes sha512 = derive_key(HashAlgorithm::Sha512, h, block, 32);
  EXPECT_EQ(sha512, SecretBytes(sha512_digest.begin(), sha512_digest.begin() + 32));
}

// NIST SP 800-38A, F.2: the first two blocks of CBC encryption for each key size.
TEST(AesCbc, NistVectorsBothWays) {
  struct Case {
    std::string_view key;
    std::string_view ciphertext;
  };
  const Case cases[] = {
      {"2b7e151628aed2a6abf7158809cf4f3c",
       "7649abac8119b246cee98e9b12e9197d5086cb9b507219ee95db113a917678b2"},
      {"8e73b0f7da0e6452c810f32b809079e562f8ead2522c6b7b",
       "4f021db243bc633d7178183a9fa071e8b4d9ada9ad7dedf4e5e738763f69145a"},
      {"603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4",
       "f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d"},
  };
  const auto iv = from_hex("000102030405060708090a0b0c0d0e0f");
  const auto plain = from_hex("6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    const auto key = from_hex(c.key);
    auto enc = aes_cbc_encrypt(key, iv, plain);
    ASSERT_TRUE(enc.has_value());
    EXPECT_EQ(to_hex(*enc), c.ciphertext);
    auto dec = aes_cbc_decrypt(key, iv, from_hex(c.ciphertext));
    ASSERT_TRUE(dec.has_value());
    EXPECT_EQ(to_hex(*dec), to_hex(plain));
    auto empty = aes_cbc_decrypt(key, iv, {});
    ASSERT_TRUE(empty.has_value());
    EXPECT_TRUE(empty->empty());
  }
}

TEST(AesCbc, ChecksComeInTheirOrder) {
  const std::vector<std::uint8_t> key16(16, 1), key20(20, 1), iv16(16, 2), iv15(15, 2);
  const std::vector<std::uint8_t> data17(17, 3), data16(16, 3);
  const std::string bad_key = "encrypted document: unsupported AES key length 160 bits";
  const std::string not_blocks = "encrypted document: encrypted data isn't a whole number of blocks";
  const std::string bad_iv = "encrypted document: bad initialization vector";
  struct Case {
    const char* what;
    bool encrypt;
    const std::vector<std::uint8_t>& key;
    const std::vector<std::uint8_t>& iv;
    const std::vector<std::uint8_t>& data;
    const std::string& display;
  };
  const Case cases[] = {
      {"bad key first (decrypt)", false, key20, iv15, data17, bad_key},
      {"bad key first (encrypt)", true, key20, iv15, data17, bad_key},
      {"decrypt: length before IV", false, key16, iv15, data17, not_blocks},
      {"encrypt: IV before length", true, key16, iv15, data17, bad_iv},
      {"decrypt: IV", false, key16, iv15, data16, bad_iv},
      {"encrypt: length", true, key16, iv16, data17, not_blocks},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto result = c.encrypt ? aes_cbc_encrypt(c.key, c.iv, c.data)
                            : aes_cbc_decrypt(c.key, c.iv, c.data);
    ASSERT_FALSE(result.has_value());
    EXPECT_EQ(result.error().kind, DocxErrorKind::Encrypted);
    EXPECT_EQ(result.error().display(), c.display);
  }
  for (std::size_t bytes : {0u, 8u, 15u, 17u, 31u, 33u, 64u}) {
    SCOPED_TRACE(bytes);
    EXPECT_FALSE(aes_key_from_bytes(std::vector<std::uint8_t>(bytes, 0)).has_value());
  }
}

TEST(AesCbc, RoundTripsManyBlocks) {
  std::vector<std::uint8_t> plain(4096 * 3);
  for (std::size_t i = 0; i < plain.size(); ++i) plain[i] = static_cast<std::uint8_t>(i * 7);
  const std::vector<std::uint8_t> iv(16, 9);
  for (std::size_t key_len : {16u, 24u, 32u}) {
    SCOPED_TRACE(key_len);
    const std::vector<std::uint8_t> key(key_len, 5);
    auto enc = aes_cbc_encrypt(key, iv, plain);
    ASSERT_TRUE(enc.has_value());
    EXPECT_NE(std::vector<std::uint8_t>(enc->begin(), enc->end()), plain);
    auto dec = aes_cbc_decrypt(key, iv, *enc);
    ASSERT_TRUE(dec.has_value());
    EXPECT_EQ(std::vector<std::uint8_t>(dec->begin(), dec->end()), plain);
  }
}

TEST(Base64, StrictDecoding) {
  struct Case {
    std::string_view text;
    std::optional<std::string_view> decoded;
  };
  const Case cases[] = {
      {"", ""},           {"YQ==", "a"},       {"YWI=", "ab"},     {"YWJj", "abc"},
      {"YQ=", {}},        {"YQ", {}},          {"YR==", {}},       {"YWJ=", {}},
      {"Y===", {}},       {"====", {}},        {"YQ==YWJj", {}},   {"YW J", {}},
      {"YW-_", {}},       {"+/+/", "\xfb\xff\xbf"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto got = detail::base64_decode(c.text);
    ASSERT_EQ(got.has_value(), c.decoded.has_value());
    if (got) {
      EXPECT_EQ(std::string(got->begin(), got->end()), *c.decoded);
      EXPECT_EQ(detail::base64_encode(*got), c.text);
    }
  }
}

TEST(TextHelpers, UnsignedNumbersAndTrimming) {
  struct Case {
    std::string_view text;
    std::optional<std::uint64_t> value;
  };
  const Case cases[] = {
      {"16", 16},  {"+16", 16}, {"0", 0},   {"", {}},     {"+", {}},   {"-1", {}},
      {"++1", {}}, {"0x10", {}}, {" 1", {}}, {"18446744073709551615", UINT64_MAX},
      {"18446744073709551616", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(detail::parse_unsigned(c.text), c.value);
  }
  EXPECT_EQ(detail::trim_unicode_space("\xE3\x80\x80 \t7\n\xC2\xA0"), "7");
  EXPECT_EQ(detail::trim_unicode_space("\xC2\xA0"), "");
  EXPECT_EQ(detail::trim_unicode_space("a b"), "a b");
  // A lone continuation byte at the end is not white space.
  EXPECT_EQ(detail::trim_unicode_space("a\x80"), "a\x80");
}

TEST(TextHelpers, Utf16LittleEndian) {
  EXPECT_EQ(to_hex(detail::utf16le_bytes("A\xC3\xA9\xF0\x9F\x98\x80")), "4100e9003dd800de");
  // A bad byte stands for U+FFFD rather than being dropped.
  EXPECT_EQ(to_hex(detail::utf16le_bytes("\xFF")), "fdff");
}

}  // namespace
}  // namespace inkwright::docx
