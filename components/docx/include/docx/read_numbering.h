// The numbering part reader: abstract list definitions with their levels, list
// instances with start and level overrides, and style links.
#pragma once

#include <expected>
#include <optional>
#include <string_view>

#include <doc/numbering.h>
#include <doc/style_sheet.h>

#include "docx/package.h"
#include "docx/read_props.h"
#include "docx/xml.h"

namespace inkwright::docx {

/// The level a file gives when it leaves a field out: the default level with
/// an empty text and no indents.
[[nodiscard]] doc::Level empty_list_level();

/// One w:lvl element as a list level; never fails.
[[nodiscard]] doc::Level read_numbering_level(const DocxReadContext& ctx, const XmlElement& lvl);

/// The list definitions of a parsed numbering part; `styles` resolves the
/// w:numStyleLink references.
[[nodiscard]] doc::Numbering read_numbering_xml(const DocxReadContext& ctx, const XmlElement& root,
                                                const doc::StyleSheet& styles);

/// Reads the named numbering part: none when it is absent, the parse error when
/// it does not parse.
[[nodiscard]] std::expected<std::optional<doc::Numbering>, DocxError> read_numbering_part(
    const PartMap& parts, std::string_view part, const DocxReadContext& ctx, const doc::StyleSheet& styles);

}  // namespace inkwright::docx
