// Finding parts through relationships by type, as every part reader does.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "docx/relationships.h"

namespace inkwright::docx {

/// Relationship types looked for by the package readers.
namespace rel_type {
inline constexpr std::string_view kOfficeDocument =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument";
inline constexpr std::string_view kFontTable =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/fontTable";
inline constexpr std::string_view kTheme = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/theme";
inline constexpr std::string_view kSettings =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/settings";
inline constexpr std::string_view kStyles = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles";
inline constexpr std::string_view kNumbering =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/numbering";
inline constexpr std::string_view kFootnotes =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/footnotes";
inline constexpr std::string_view kEndnotes =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/endnotes";
inline constexpr std::string_view kComments =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/comments";
inline constexpr std::string_view kCommentsExtended =
    "http://schemas.microsoft.com/office/2011/relationships/commentsExtended";
inline constexpr std::string_view kCommentsIds = "http://schemas.microsoft.com/office/2016/09/relationships/commentsIds";
inline constexpr std::string_view kCommentsExtensible =
    "http://schemas.microsoft.com/office/2018/08/relationships/commentsExtensible";
inline constexpr std::string_view kCustomXml =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/customXml";
inline constexpr std::string_view kCoreProperties =
    "http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties";
inline constexpr std::string_view kExtendedProperties =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/extended-properties";
inline constexpr std::string_view kCustomProperties =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/custom-properties";
inline constexpr std::string_view kVbaProject = "http://schemas.microsoft.com/office/2006/relationships/vbaProject";
inline constexpr std::string_view kGlossaryDocument =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/glossaryDocument";
}  // namespace rel_type

/// True when the two are equal or their last '/'-separated segments are equal,
/// so a type of another namespace (Strict, say) with the same last segment matches.
[[nodiscard]] bool part_names_match(std::string_view a, std::string_view b);

/// The target of the first relationship matching `type`; none when there is
/// none or when that first match is external.
[[nodiscard]] std::optional<std::string> find_part_by_type(std::span<const Relationship> rels, std::string_view type);

}  // namespace inkwright::docx
