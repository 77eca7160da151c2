// Reading Word 97-2003 binary documents (.doc) into the document model.
#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include <doc/document.h>

namespace inkwright::docbin {

/// The one error of the Word 97-2003 reader.
struct DocError {
  enum class Kind : std::uint8_t {
    NotCompoundFile,
    NotWord97,
    PasswordRequired,
    PasswordIncorrect,
    Encrypted,
    LimitExceeded,
    Malformed,
  };
  Kind kind = Kind::Malformed;
  std::string text;  ///< the detail after the fixed words, where the kind has one

  /// The text shown to the user.
  [[nodiscard]] std::string display() const;
  friend bool operator==(const DocError&, const DocError&) = default;
};

/// The whole file into a document; the password is absent when none was given.
[[nodiscard]] std::expected<doc::Document, DocError> read_doc(std::span<const std::uint8_t> bytes,
                                                              std::optional<std::string_view> password);

/// Whether the bytes are a Word 97-2003 file whose FIB says it is encrypted;
/// false on any failure.
[[nodiscard]] bool is_encrypted_doc(std::span<const std::uint8_t> bytes);

}  // namespace inkwright::docbin
