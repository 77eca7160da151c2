// Readers of the parts that describe a document: core properties, custom
// properties and the bibliography sources kept in custom XML parts.
#pragma once

#include <cstddef>
#include <expected>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <doc/doc_records.h>

#include "docx/package.h"
#include "docx/xml.h"

namespace inkwright::docx {

inline constexpr std::size_t kMaxBibliographySources = 10000;
inline constexpr std::string_view kLogBibliography = "inkwright_docx::bibliography";

/// The duplicate filter of bibliography sources; one per package read or import.
struct BibliographyReadState {
  std::set<std::string, std::less<>> tags;
  std::set<std::pair<std::string, std::string>> title_names;
};

struct BibliographyRead {
  std::vector<doc::Source> sources;
  std::optional<std::string> style_name;
};

/// The source kind word of a SourceType text ("book" when empty).
[[nodiscard]] std::string source_kind_from_ooxml(std::string_view text);
/// Direct text of the first element of `nodes` with that local name, or "".
[[nodiscard]] std::string xml_child_text_by_local(std::span<const XmlNode> nodes, std::string_view local);
/// "Last, First Middle" for each person of a role element, joined by "; ".
[[nodiscard]] std::string format_person_names(std::span<const XmlNode> role_children);

/// The sources of a Sources root, at most `limit` more; duplicates by tag (or
/// by title and name) are dropped through `state`.
[[nodiscard]] BibliographyRead read_bibliography_root(const XmlElement& root, BibliographyReadState& state,
                                                      std::size_t limit);
/// A standalone bibliography file; its root must be "b:Sources".
[[nodiscard]] std::expected<BibliographyRead, DocxError> read_bibliography_sources(std::span<const std::uint8_t> bytes);

/// Reads every bibliography among the custom XML parts of a package into the
/// document's sources, and the first style name into `bib_style` when unset.
void read_package_bibliography(const PartMap& parts, std::string_view main_part, std::vector<doc::Source>& sources,
                               std::optional<std::string>& bib_style);

/// Core properties of a parsed core-properties part.
[[nodiscard]] doc::CoreProps read_core_props_xml(const XmlElement& root, doc::CoreProps props = {});
/// Reads the package's core properties part (its relationship's target, else
/// "docProps/core.xml"); an absent or malformed part changes nothing.
void read_core_props_part(const PartMap& parts, doc::CoreProps& props);

/// The custom properties of a parsed custom-properties part.
[[nodiscard]] std::vector<doc::CustomProp> read_custom_properties(const XmlElement& root);
/// Reads the package's custom properties part when its relationship names one;
/// an absent or malformed part changes nothing.
void read_custom_props_part(const PartMap& parts, std::vector<doc::CustomProp>& props);

}  // namespace inkwright::docx
