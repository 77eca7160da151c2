// Opening DOCX-family files: a zip package, an encrypted package, or a
// single-file XML package, all ending in the package reader.
#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <span>
#include <string_view>

#include <doc/document.h>

#include "docx/package.h"

namespace inkwright::docx {

/// Reads a package held in memory into a document.
[[nodiscard]] std::expected<doc::Document, DocxError> read_docx_package(const PartMap& parts);

/// A DOCX file, plain or encrypted (an encrypted one asks for a password).
[[nodiscard]] std::expected<doc::Document, DocxError> docx_decode(std::span<const std::uint8_t> bytes);
/// The same with a password; a password given with a plain package is ignored.
[[nodiscard]] std::expected<doc::Document, DocxError> docx_decode_with_password(
    std::span<const std::uint8_t> bytes, std::optional<std::string_view> password);
/// A single-file XML document (flat OPC package).
[[nodiscard]] std::expected<doc::Document, DocxError> word_xml_decode(std::span<const std::uint8_t> bytes);

}  // namespace inkwright::docx
