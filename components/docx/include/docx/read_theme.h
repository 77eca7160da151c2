// The theme part reader (colours and fonts) and the font table reader (the
// names of the roman-family fonts).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <doc/doc_records.h>

#include "docx/package.h"
#include "docx/read_props.h"
#include "docx/xml.h"

namespace inkwright::docx {

/// Gives a fresh reader context the theme colours and fonts of the settings
/// (those of a new document until a theme part is read).
void seed_theme_context(DocxReadContext& ctx, const doc::Settings& settings);

/// The outline styles and fill styles of an "a:fmtScheme" (empty lists
/// without one): copies of the first 16 entries of each list.
struct ThemeStyleLists {
  std::vector<XmlElement> lines;
  std::vector<XmlElement> fills;
};
[[nodiscard]] ThemeStyleLists read_fmt_scheme(const XmlElement* fmt_scheme);
/// Reads a parsed theme into the settings (name, twelve colours, major and
/// minor fonts) and the reader context (colours and the font lists).
void read_theme_xml(const XmlElement& root, DocxReadContext& ctx, doc::Settings& settings);

/// Reads the named theme part; an absent or malformed part changes nothing.
void read_theme_part(const PartMap& parts, std::string_view part, DocxReadContext& ctx, doc::Settings& settings);

/// The w:name of the w:font children whose first w:family is "roman"
/// (1..256 bytes each, at most 2000 names, in document order).
[[nodiscard]] std::vector<std::string> roman_font_names(const XmlElement& font_table_root);

/// Reads the named font table part into `settings.romanFonts`; an absent or
/// malformed part changes nothing.
void read_font_table_part(const PartMap& parts, std::string_view part, doc::Settings& settings);

}  // namespace inkwright::docx
