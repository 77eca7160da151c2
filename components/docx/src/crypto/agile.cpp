// Key derivations and password rules shared by reading and writing
// encrypted packages.
#include <algorithm>
#include <array>
#include <string>

#include "crypto/iterated_hash.h"
#include "crypto/text.h"
#include "docx/encryption.h"

namespace inkwright::docx {

SecretBytes agile_password_hash(HashAlgorithm alg, ByteView salt, std::string_view password,
                                std::uint32_t spin) {
  return detail::iterated_password_hash(alg, salt, password, std::min(spin, kMaxSpinCount),
                                        detail::RoundOrder::CounterFirst);
}

SecretBytes derive_iv(HashAlgorithm alg, ByteView salt, std::optional<ByteView> block_key,
                      std::size_t n) {
  SecretBytes d = block_key ? hash_parts(alg, {salt, *block_key})
                            : SecretBytes(salt.begin(), salt.end());
  d.resize(n, 0x36);
  return d;
}

std::expected<void, DocxError> validate_password(std::string_view password) {
  if (password.empty()) return std::unexpected(DocxError::encrypted("the password is empty"));
  if (detail::utf8_code_points(password).size() > kMaxPasswordChars) {
    return std::unexpected(DocxError::encrypted("passwords are at most " +
                                                std::to_string(kMaxPasswordChars) +
                                                " characters"));
  }
  return {};
}

void write_padded_utf16_string(std::vector<std::uint8_t>& out, std::string_view text) {
  const SecretBytes units = detail::utf16le_bytes(text);
  const auto length = static_cast<std::uint32_t>(units.size());
  for (int b = 0; b < 4; ++b) out.push_back(static_cast<std::uint8_t>(length >> (8 * b)));
  out.insert(out.end(), units.begin(), units.end());
  while (out.size() % 4 != 0) out.push_back(0);
}

}  // namespace inkwright::docx
