// Writing a document as a package of the DOCX family: the ordered package
// parts, the zipped package, and the single-file flat OPC form.
#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "docx/package.h"

namespace inkwright::doc {
struct Document;
}  // namespace inkwright::doc

namespace inkwright::docx {

/// The member of the DOCX family being written.
enum class PackageKind : std::uint8_t { Document = 0, MacroDocument = 1, Template = 2, MacroTemplate = 3 };
using PackageFlavour = PackageKind;

/// "Document", "MacroDocument", "Template" or "MacroTemplate".
[[nodiscard]] std::string_view package_kind_name(PackageKind kind);
/// True for the kinds that can hold a macro project.
[[nodiscard]] inline bool package_kind_has_macros(PackageKind kind) {
  return (static_cast<std::uint8_t>(kind) & 1U) != 0;
}
/// The kind named by an extension (no dot, any ASCII case); none otherwise.
[[nodiscard]] std::optional<PackageKind> package_kind_from_extension(std::string_view extension);
/// The content type of word/document.xml for the kind.
[[nodiscard]] std::string_view main_document_content_type(PackageKind kind);

/// One file of the package: part name without a leading '/', and its bytes.
struct PackageFile {
  std::string name;
  Bytes data;
  friend bool operator==(const PackageFile&, const PackageFile&) = default;
};
/// The package's files in output order.
using PartList = std::vector<PackageFile>;

/// Every part of the package, in order: "[Content_Types].xml", "_rels/.rels",
/// "word/document.xml", "word/_rels/document.xml.rels", then the others.
/// Never fails; the document is not changed.
[[nodiscard]] PartList write_docx_package(const doc::Document& document, PackageKind kind);

/// The package as zip bytes; fails only when the archive cannot be written.
[[nodiscard]] std::expected<Bytes, DocxError> docx_encode(const doc::Document& document, PackageKind kind);

/// The document as one flat OPC XML file.
[[nodiscard]] std::expected<Bytes, DocxError> flat_opc_encode(const doc::Document& document);
/// Wraps finished package parts into a flat OPC file. XML parts go inline
/// only when they are well formed; anything else is written as base64.
[[nodiscard]] Bytes flat_opc_from_parts(const PartList& parts);

}  // namespace inkwright::docx
