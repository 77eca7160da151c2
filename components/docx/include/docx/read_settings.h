// The settings part reader: the theme language and colour map the property
// readers need (first pass) and the document-wide options (main pass).
#pragma once

#include <expected>
#include <functional>
#include <optional>
#include <span>
#include <string_view>

#include <doc/doc_records.h>

#include "docx/package.h"
#include "docx/read_props.h"
#include "docx/relationships.h"
#include "docx/xml.h"

namespace inkwright::docx {

/// Reads equation settings (m:mathPr); supplied by the equation reader.
using MathPropsReader = std::function<std::optional<doc::MathProps>(const XmlElement& math_pr)>;

/// First pass: the complex-script theme language (as its script) and the
/// colour map go into the context.
void read_settings_theme_xml(const XmlElement& root, DocxReadContext& ctx);

/// Main pass over a parsed settings part. `rels` are the settings part's own
/// relationships (for the attached template); without a math reader, m:mathPr
/// is left alone.
void read_settings_xml(const XmlElement& root, std::span<const Relationship> rels, const MathPropsReader& math,
                       doc::Settings& settings);

/// Both passes over the named part. compatMode becomes 12 first, so a package
/// without settings reads in that mode. An absent part is success; a part that
/// does not parse gives the parse error with only compatMode changed.
[[nodiscard]] std::expected<void, DocxError> read_settings_part(const PartMap& parts, std::string_view part,
                                                                DocxReadContext& ctx, const MathPropsReader& math,
                                                                doc::Settings& settings);

}  // namespace inkwright::docx
