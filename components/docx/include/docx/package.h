// The OPC package held in memory, the error type of every DOCX reader, and the
// DOCX family of file extensions.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace inkwright::docx {

/// Raw bytes of one part or file.
using Bytes = std::vector<std::uint8_t>;

/// An immutable byte buffer shared by an atomic reference count. Readers take
/// another handle, never a copy.
using SharedBytes = std::shared_ptr<const Bytes>;

/// Wraps bytes into a shared, immutable buffer without copying them.
[[nodiscard]] SharedBytes make_shared_bytes(Bytes bytes);

/// Views bytes as text (no copy, no validation).
[[nodiscard]] inline std::string_view as_text(std::span<const std::uint8_t> bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}
[[nodiscard]] inline std::string_view as_text(const SharedBytes& bytes) {
  return bytes ? as_text(std::span<const std::uint8_t>(*bytes)) : std::string_view{};
}

/// The package in memory: part name (never with a leading '/') to its shared
/// bytes, iterated in ascending byte order of the names.
using PartMap = std::map<std::string, SharedBytes, std::less<>>;

/// The variants of `DocxError`, in their fixed order.
enum class DocxErrorKind : std::uint8_t {
  ZipPackage = 0,
  MissingPart = 1,
  MalformedXml = 2,
  LimitExceeded = 3,
  NotWord = 4,
  NotWordXml = 5,
  PasswordRequired = 6,
  PasswordIncorrect = 7,
  Encrypted = 8,
};

/// The error of every DOCX and Word XML reader and of the package encryption.
/// `text` is only meaningful for the variants that carry one (ZipPackage,
/// MissingPart, MalformedXml, LimitExceeded, NotWord, Encrypted).
struct DocxError {
  DocxErrorKind kind = DocxErrorKind::ZipPackage;
  std::string text;

  static DocxError zip_package(std::string t) { return {DocxErrorKind::ZipPackage, std::move(t)}; }
  static DocxError missing_part(std::string t) { return {DocxErrorKind::MissingPart, std::move(t)}; }
  static DocxError malformed_xml(std::string t) { return {DocxErrorKind::MalformedXml, std::move(t)}; }
  static DocxError limit_exceeded(std::string t) { return {DocxErrorKind::LimitExceeded, std::move(t)}; }
  static DocxError not_word(std::string t) { return {DocxErrorKind::NotWord, std::move(t)}; }
  static DocxError not_word_xml() { return {DocxErrorKind::NotWordXml, {}}; }
  static DocxError password_required() { return {DocxErrorKind::PasswordRequired, {}}; }
  static DocxError password_incorrect() { return {DocxErrorKind::PasswordIncorrect, {}}; }
  static DocxError encrypted(std::string t) { return {DocxErrorKind::Encrypted, std::move(t)}; }

  /// The display text shown to users and used in warnings.
  [[nodiscard]] std::string display() const;

  friend bool operator==(const DocxError&, const DocxError&) = default;
};

/// Appends the display text of `error` to `out`.
void docx_error_fmt(const DocxError& error, std::string& out);

/// The member of the DOCX family named by an extension.
enum class DocxKind : std::uint8_t { Docx = 0, Docm = 1, Dotx = 2, Dotm = 3 };

/// The kind named by an extension given without its dot, ignoring ASCII case;
/// none for anything else (a leading dot or spaces included).
[[nodiscard]] std::optional<DocxKind> docx_kind_from_extension(std::string_view extension);

/// Finds a part: leading '/' removed, exact match first, then the first part in
/// name order that equals the name with ASCII letters folded. Null when absent.
[[nodiscard]] SharedBytes part_get(const PartMap& parts, std::string_view name);

/// Makes a part name safe to keep and write back: backslashes become '/',
/// leading '/', empty and "." segments are dropped and ".." removes the segment
/// before it. None when the name climbs out of the package (a ".." with nothing
/// left to remove) or nothing is left.
[[nodiscard]] std::optional<std::string> normalize_part_name(std::string_view name);

/// Receiver of the package layer's warnings: a log target such as
/// "inkwright_docx::package" and the message ("docx: ...").
using WarningSink = std::function<void(std::string_view target, std::string_view message)>;

/// Replaces the warning receiver (process-wide) and returns the previous one.
/// An empty sink restores the default, which writes to standard error.
WarningSink set_warning_sink(WarningSink sink);

/// Sends one warning to the current receiver.
void docx_warn(std::string_view target, std::string_view message);

inline constexpr std::string_view kLogPackage = "inkwright_docx::package";

}  // namespace inkwright::docx
