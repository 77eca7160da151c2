// The styles part reader: document defaults, latent styles (kept as XML) and
// the style definitions, turned into the model's style sheet.
#pragma once

#include <expected>
#include <string_view>

#include <doc/style_sheet.h>

#include "docx/package.h"
#include "docx/read_props.h"
#include "docx/xml.h"

namespace inkwright::docx {

/// Builds a style sheet from the root of a parsed styles part. When no style
/// has the id "Normal", the default paragraph style's id is mapped to "Normal"
/// in the context's style-id map, for this and every later reader.
[[nodiscard]] doc::StyleSheet read_styles_xml(DocxReadContext& ctx, const XmlElement& root);

/// Reads the named styles part into `sheet` (replacing it). An absent part is
/// success with nothing changed; a part that does not parse gives the parse
/// error, again with nothing changed.
[[nodiscard]] std::expected<void, DocxError> read_styles_part(const PartMap& parts, std::string_view part,
                                                              DocxReadContext& ctx, doc::StyleSheet& sheet);

}  // namespace inkwright::docx
