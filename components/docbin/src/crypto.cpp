// Password checks and stream decryption: XOR obfuscation, RC4, RC4 CryptoAPI.
#include <openssl/evp.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "internal.h"

namespace inkwright::docbin::detail {

namespace {

Bytes digest(const EVP_MD* md, std::initializer_list<View> parts) {
  Bytes out(EVP_MAX_MD_SIZE);
  unsigned int len = 0;
  EVP_MD_CTX* ctx = EVP_MD_CTX_new();
  if (ctx == nullptr) return {};
  EVP_DigestInit_ex(ctx, md, nullptr);
  for (View p : parts) EVP_DigestUpdate(ctx, p.data(), p.size());
  EVP_DigestFinal_ex(ctx, out.data(), &len);
  EVP_MD_CTX_free(ctx);
  out.resize(len);
  return out;
}
Bytes md5(std::initializer_list<View> parts) { return digest(EVP_md5(), parts); }
Bytes sha1(std::initializer_list<View> parts) { return digest(EVP_sha1(), parts); }

struct Rc4 {
  std::array<std::uint8_t, 256> s{};
  std::uint8_t i = 0, j = 0;
  explicit Rc4(View key) {
    for (int k = 0; k < 256; ++k) s[k] = static_cast<std::uint8_t>(k);
    std::uint8_t jj = 0;
    for (int k = 0; k < 256; ++k) {
      jj = static_cast<std::uint8_t>(jj + s[k] + key[k % key.size()]);
      std::swap(s[k], s[jj]);
    }
  }
  void apply(std::span<std::uint8_t> data) {
    for (auto& b : data) {
      i = static_cast<std::uint8_t>(i + 1);
      j = static_cast<std::uint8_t>(j + s[i]);
      std::swap(s[i], s[j]);
      b ^= s[static_cast<std::uint8_t>(s[i] + s[j])];
    }
  }
};

void wipe(Bytes& b) {
  volatile std::uint8_t* p = b.data();
  for (std::size_t i = 0; i < b.size(); ++i) p[i] = 0;
  b.clear();
}

std::vector<std::uint16_t> utf16_of(std::string_view text) {
  std::vector<std::uint16_t> out;
  std::size_t i = 0;
  while (i < text.size()) {
    const auto b0 = static_cast<unsigned char>(text[i]);
    char32_t c = 0xFFFD;
    std::size_t len = 1;
    if (b0 < 0x80) c = b0;
    else if ((b0 >> 5) == 6 && i + 1 < text.size()) { c = ((b0 & 0x1F) << 6) | (text[i + 1] & 0x3F); len = 2; }
    else if ((b0 >> 4) == 14 && i + 2 < text.size()) { c = ((b0 & 0x0F) << 12) | ((text[i + 1] & 0x3F) << 6) | (text[i + 2] & 0x3F); len = 3; }
    else if ((b0 >> 3) == 30 && i + 3 < text.size()) {
      c = ((b0 & 0x07) << 18) | ((text[i + 1] & 0x3F) << 12) | ((text[i + 2] & 0x3F) << 6) | (text[i + 3] & 0x3F);
      len = 4;
    }
    i += len;
    if (c >= 0x10000) {
      c -= 0x10000;
      out.push_back(static_cast<std::uint16_t>(0xD800 + (c >> 10)));
      out.push_back(static_cast<std::uint16_t>(0xDC00 + (c & 0x3FF)));
    } else {
      out.push_back(static_cast<std::uint16_t>(c));
    }
  }
  return out;
}

DocError malformed(std::string t) { return DocError{DocError::Kind::Malformed, std::move(t)}; }
DocError encrypted(std::string t) { return DocError{DocError::Kind::Encrypted, std::move(t)}; }
DocError incorrect() { return DocError{DocError::Kind::PasswordIncorrect, {}}; }

// XOR obfuscation, method 1.
constexpr std::uint16_t kInitialCode[] = {0xE1F0, 0x1D0F, 0xCC9C, 0x84C0, 0x110C, 0x0E10, 0xF1CE, 0x313E,
                                          0x1872, 0xE139, 0xD40F, 0x84F9, 0x280C, 0xA96A, 0x4EC3};
constexpr std::uint16_t kXorMatrix[] = {
    0xAEFC, 0x4DD9, 0x9BB2, 0x2745, 0x4E8A, 0x9D14, 0x2A09, 0x7B61, 0xF6C2, 0xFDA5, 0xEB6B, 0xC6F7, 0x9DCF, 0x2BBF,
    0x4563, 0x8AC6, 0x05AD, 0x0B5A, 0x16B4, 0x2D68, 0x5AD0, 0x0375, 0x06EA, 0x0DD4, 0x1BA8, 0x3750, 0x6EA0, 0xDD40,
    0xD849, 0xA0B3, 0x5147, 0xA28E, 0x553D, 0xAA7A, 0x44D5, 0x6F45, 0xDE8A, 0xAD35, 0x4A4B, 0x9496, 0x390D, 0x721A,
    0xEB23, 0xC667, 0x9CEF, 0x29FF, 0x53FE, 0xA7FC, 0x5FD9, 0x47D3, 0x8FA6, 0x0F6D, 0x1EDA, 0x3DB4, 0x7B68, 0xF6D0,
    0xB861, 0x60E3, 0xC1C6, 0x93AD, 0x377B, 0x6EF6, 0xDDEC, 0x45A0, 0x8B40, 0x06A1, 0x0D42, 0x1A84, 0x3508, 0x6A10,
    0xAA51, 0x4483, 0x8906, 0x022D, 0x045A, 0x08B4, 0x1168, 0x76B4, 0xED68, 0xCAF1, 0x85C3, 0x1BA7, 0x374E, 0x6E9C,
    0x3730, 0x6E60, 0xDCC0, 0xA9A1, 0x4363, 0x86C6, 0x1DAD, 0x3331, 0x6662, 0xCCC4, 0x89A9, 0x0373, 0x06E6, 0x0DCC,
    0x1021, 0x2042, 0x4084, 0x8108, 0x1231, 0x2462, 0x48C4};
constexpr std::uint8_t kPadArray[] = {0xBB, 0xFF, 0xFF, 0xBA, 0xFF, 0xFF, 0xB9, 0x80,
                                      0x00, 0xBE, 0x0F, 0x00, 0xBF, 0x0F, 0x00};

std::uint16_t xor_key(const Bytes& pw) {
  std::uint16_t key = kInitialCode[pw.size() - 1];
  std::size_t element = 0x68;
  for (std::size_t i = pw.size(); i-- > 0;) {
    std::uint8_t c = pw[i];
    for (int bit = 0; bit < 7; ++bit) {
      if (c & 0x40) key ^= kXorMatrix[element];
      c = static_cast<std::uint8_t>(c << 1);
      --element;
    }
  }
  return key;
}

std::uint16_t xor_verifier(const Bytes& pw) {
  std::uint16_t v = 0;
  Bytes seq;
  seq.push_back(static_cast<std::uint8_t>(pw.size()));
  seq.insert(seq.end(), pw.begin(), pw.end());
  for (std::size_t i = seq.size(); i-- > 0;) {
    const std::uint16_t intermediate1 = (v & 0x4000) ? 1 : 0;
    const std::uint16_t intermediate2 = static_cast<std::uint16_t>((v << 1) & 0x7FFF);
    v = static_cast<std::uint16_t>((intermediate1 | intermediate2) ^ seq[i]);
  }
  return static_cast<std::uint16_t>(v ^ 0xCE4B);
}

}  // namespace

DocCipher::~DocCipher() {
  wipe(base_key);
  xor_array.fill(0);
}

std::optional<Bytes> password_latin1_bytes(std::string_view password) {
  Bytes out;
  std::size_t count = 0;
  std::size_t i = 0;
  const auto units = utf16_of(password);
  for (std::size_t u = 0; u < units.size() && count < 15; ++u, ++count) {
    if (units[u] > 0xFF) return std::nullopt;
    out.push_back(static_cast<std::uint8_t>(units[u]));
  }
  (void)i;
  return out;
}

Bytes password_xor_bytes(std::string_view password) {
  Bytes out;
  const auto units = utf16_of(password);
  for (std::size_t u = 0; u < units.size() && u < 15; ++u) {
    const std::uint8_t low = units[u] & 0xFF;
    out.push_back(low != 0 ? low : static_cast<std::uint8_t>(units[u] >> 8));
  }
  return out;
}

Bytes password_utf16le_bytes(std::string_view password) {
  Bytes out;
  const auto units = utf16_of(password);
  for (std::size_t u = 0; u < units.size() && u < 255; ++u) {
    out.push_back(static_cast<std::uint8_t>(units[u] & 0xFF));
    out.push_back(static_cast<std::uint8_t>(units[u] >> 8));
  }
  return out;
}

Bytes block_key(const DocCipher& c, std::uint32_t block) {
  if (c.xor_) return {};
  const std::uint8_t b[4] = {static_cast<std::uint8_t>(block), static_cast<std::uint8_t>(block >> 8),
                             static_cast<std::uint8_t>(block >> 16), static_cast<std::uint8_t>(block >> 24)};
  if (!c.cryptoapi) return md5({c.base_key, View(b, 4)});
  Bytes h = sha1({c.base_key, View(b, 4)});
  h.resize(std::min<std::size_t>(c.key_bytes, h.size()));
  if (c.key_bytes == 5) h.resize(16, 0);
  return h;
}

std::expected<DocCipher, DocError> open_doc_cipher(std::uint16_t flags, std::uint32_t lkey, View t,
                                                   std::string_view password) {
  DocCipher cipher;
  if (flags & 0x8000) {
    std::vector<Bytes> candidates;
    if (auto latin = password_latin1_bytes(password)) candidates.push_back(std::move(*latin));
    Bytes x = password_xor_bytes(password);
    if (candidates.empty() || candidates[0] != x) candidates.push_back(std::move(x));
    for (Bytes& pw : candidates) {
      if (pw.empty()) continue;
      const std::uint16_t key = xor_key(pw);
      const std::uint16_t verifier = xor_verifier(pw);
      if (((static_cast<std::uint32_t>(key) << 16) | verifier) != lkey) continue;
      cipher.xor_ = true;
      for (std::size_t i = 0; i < 16; ++i) {
        const std::uint8_t raw = i < pw.size() ? pw[i] : kPadArray[i - pw.size()];
        std::uint8_t v = static_cast<std::uint8_t>(raw ^ ((i % 2 == 0) ? (key & 0xFF) : (key >> 8)));
        v = static_cast<std::uint8_t>((v >> 1) | (v << 7));
        cipher.xor_array[i] = v;
      }
      for (Bytes& p : candidates) wipe(p);
      return cipher;
    }
    for (Bytes& p : candidates) wipe(p);
    return std::unexpected(incorrect());
  }
  if (t.size() < 4) return std::unexpected(malformed("the encryption header is truncated"));
  const std::uint16_t major = u16_at(t, 0), minor = u16_at(t, 2);
  if (major == 1 && minor == 1) {
    if (t.size() < 52) return std::unexpected(malformed("the encryption header is truncated"));
    Bytes pw = password_utf16le_bytes(password);
    Bytes h0 = md5({pw});
    wipe(pw);
    Bytes buffer;
    for (int i = 0; i < 16; ++i) {
      buffer.insert(buffer.end(), h0.begin(), h0.begin() + 5);
      buffer.insert(buffer.end(), t.begin() + 4, t.begin() + 20);
    }
    Bytes h1 = md5({buffer});
    wipe(h0);
    wipe(buffer);
    cipher.base_key.assign(h1.begin(), h1.begin() + 5);
    cipher.clear_prefix = 52;
    Bytes key = block_key(cipher, 0);
    Rc4 rc4(key);
    Bytes verifier(t.begin() + 20, t.begin() + 36), hash(t.begin() + 36, t.begin() + 52);
    rc4.apply(verifier);
    rc4.apply(hash);
    if (md5({verifier}) != hash) return std::unexpected(incorrect());
    return cipher;
  }
  if (major < 2 || major > 4 || minor != 2) {
    return std::unexpected(encrypted("unknown encryption version " + std::to_string(major) + "." + std::to_string(minor)));
  }
  const std::size_t L = t.size();
  if (L < 8) return std::unexpected(malformed("the encryption header is truncated"));
  const std::uint32_t hflags = u32_at(t, 4);
  if (hflags & 0x10) return std::unexpected(encrypted("the document uses an external encryption provider"));
  if (hflags & 0x20) return std::unexpected(encrypted("AES-encrypted .doc files are not supported"));
  if (!(hflags & 0x04)) return std::unexpected(encrypted("unknown encryption header"));
  if (L < 12) return std::unexpected(malformed("the encryption header is truncated"));
  const std::uint64_t hs = u32_at(t, 8);
  if (hs < 32 || L < hs) return std::unexpected(malformed("the encryption header has a bad size"));
  const std::uint32_t alg = u32_at(t, 12 + 8), alg_hash = u32_at(t, 12 + 12);
  char buf[16];
  if (alg != 0 && alg != 0x6801) {
    std::snprintf(buf, sizeof buf, "%X", alg);
    return std::unexpected(encrypted(std::string("encryption algorithm 0x") + buf));
  }
  if (alg_hash != 0 && alg_hash != 0x8004) {
    std::snprintf(buf, sizeof buf, "%X", alg_hash);
    return std::unexpected(encrypted(std::string("hash algorithm 0x") + buf));
  }
  std::uint32_t k = u32_at(t, 12 + 16);
  if (k == 0) k = 40;
  if (k < 40 || k > 128 || k % 8 != 0) return std::unexpected(encrypted("a " + std::to_string(k) + "-bit key"));
  const std::uint64_t v = 12 + hs;  // the verifier
  if (hs + 16 > L || u32_at(t, v) != 16) return std::unexpected(malformed("the encryption salt has a bad size"));
  if (hs + 48 > L) return std::unexpected(malformed("the encryption header is truncated"));
  if (hs + 52 > L || u32_at(t, v + 36) != 20) return std::unexpected(encrypted("a verifier hash that is not SHA-1"));
  if (hs + 72 > L) return std::unexpected(malformed("the encryption header is truncated"));
  const View salt = t.subspan(v + 4, 16);
  Bytes pw = password_utf16le_bytes(password);
  cipher.base_key = sha1({salt, pw});
  wipe(pw);
  cipher.key_bytes = k / 8;
  cipher.clear_prefix = static_cast<std::uint32_t>(hs + 72);
  cipher.cryptoapi = true;
  Bytes key = block_key(cipher, 0);
  Rc4 rc4(key);
  wipe(key);
  Bytes verifier(t.begin() + static_cast<std::ptrdiff_t>(v + 20), t.begin() + static_cast<std::ptrdiff_t>(v + 36));
  Bytes hash(t.begin() + static_cast<std::ptrdiff_t>(v + 40), t.begin() + static_cast<std::ptrdiff_t>(v + 60));
  rc4.apply(verifier);
  rc4.apply(hash);
  if (sha1({verifier}) != hash) return std::unexpected(incorrect());
  return cipher;
}

void decrypt_stream(const DocCipher& c, std::span<std::uint8_t> s, std::size_t skip) {
  if (c.xor_) {
    for (std::size_t p = skip; p < s.size(); ++p) {
      const std::uint8_t k = c.xor_array[p % 16];
      if (s[p] != 0 && s[p] != k) s[p] ^= k;
    }
    return;
  }
  for (std::size_t start = 0; start < s.size(); start += 512) {
    const std::size_t len = std::min<std::size_t>(512, s.size() - start);
    if (start + len <= skip) continue;
    Bytes key = block_key(c, static_cast<std::uint32_t>(start / 512));
    Rc4 rc4(key);
    wipe(key);
    Bytes kept;
    const std::size_t keep = skip > start ? std::min(skip - start, len) : 0;
    kept.assign(s.begin() + static_cast<std::ptrdiff_t>(start), s.begin() + static_cast<std::ptrdiff_t>(start + keep));
    rc4.apply(s.subspan(start, len));
    std::copy(kept.begin(), kept.end(), s.begin() + static_cast<std::ptrdiff_t>(start));
  }
}

}  // namespace inkwright::docbin::detail
