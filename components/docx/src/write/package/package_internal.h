// The part writers of the package writer entry.
#pragma once

#include <string>

#include <doc/document.h>

#include "docx/writer.h"
#include "write/package/part_writers.h"
#include "write/write_state.h"

namespace inkwright::docx {

/// File names under word/media/ for every media entry, in key order.
[[nodiscard]] MediaNameMap name_media(const doc::Document& document);
/// The file extension sniffed from the first bytes of media data.
[[nodiscard]] std::string_view sniff_media_extension(std::span<const std::uint8_t> data);

/// word/settings.xml as written fresh; `rels` receives the attached template.
[[nodiscard]] std::string write_settings_xml(const WriterState& state, RelationshipList& rels);
/// word/theme/theme1.xml.
[[nodiscard]] std::string write_theme_xml(const doc::Settings& settings);
/// docProps/core.xml and docProps/app.xml.
[[nodiscard]] std::string write_core_xml(const doc::Document& document);
[[nodiscard]] std::string write_app_xml(const doc::Document& document);
/// customXml/item1.xml holding the bibliography sources, and its properties.
[[nodiscard]] std::string write_bibliography_xml(const doc::Document& document);
[[nodiscard]] std::string write_bibliography_props_xml();
/// The macro project and its related parts, for the kinds that hold macros.
void write_macro_project(const doc::Document& document, PackageKind kind, PartList& parts, OverrideList& overrides,
                         RelationshipList& document_rels);
/// [Content_Types].xml.
[[nodiscard]] std::string write_content_types_xml(const DefaultTypeMap& defaults, const OverrideList& overrides);

}  // namespace inkwright::docx
