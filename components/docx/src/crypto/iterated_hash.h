// The salted, iterated password hash behind both the encrypted-package key
// and the document-protection hash; they differ only in where the round
// number goes.
#pragma once

#include <cstdint>
#include <string_view>

#include "docx/crypto.h"

namespace inkwright::docx::detail {

enum class RoundOrder : std::uint8_t {
  CounterFirst,  ///< hash(round || previous)
  DigestFirst,   ///< hash(previous || round)
};

/// hash(salt || UTF-16LE password), then `rounds` rounds in the given order,
/// the round number as 4 bytes little-endian. No cap is applied here.
[[nodiscard]] SecretBytes iterated_password_hash(HashAlgorithm alg, ByteView salt,
                                                 std::string_view password, std::uint32_t rounds,
                                                 RoundOrder order);

}  // namespace inkwright::docx::detail
