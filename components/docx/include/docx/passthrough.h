// What the model does not represent but a save must write back: kept raw
// parts with their manifest, the package's unmodelled relationship roots, the
// VBA project, and the relationship ids an XML tree refers to.
#pragma once

#include <cstdint>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <doc/paragraph.h>

#include "docx/read_context.h"
#include "docx/relationships.h"
#include "docx/xml.h"

namespace inkwright::docx {

inline constexpr std::string_view kKeyEmbeddedParts = "inkwright:embedded.parts";
inline constexpr std::string_view kKeyAppKept = "inkwright:app.kept";
inline constexpr std::string_view kKeyVbaRelated = "inkwright:vbaProject.related";
inline constexpr std::string_view kKeyGlossaryRead = "inkwright:glossary.read";
inline constexpr std::string_view kKeyCustomXmlRoots = "inkwright:customXml.roots";
inline constexpr std::string_view kKeyUnmodelledRoots = "inkwright:unmodelled.roots";
inline constexpr std::string_view kKeySettingsOrig = "inkwright:settings.orig";
inline constexpr std::string_view kLogEmbed = "inkwright_docx::read::embed";

/// The manifest as text: part lines, then relationship lines.
[[nodiscard]] Bytes write_part_manifest(const PartManifest& manifest);
/// Reads a manifest text; lines it cannot use are ignored.
[[nodiscard]] PartManifest parse_part_manifest(std::span<const std::uint8_t> bytes);

/// Claims a part, and depth first every internal part its relationships
/// reach, into the context's kept parts and the passthrough store; true when
/// the part itself was claimed now.
bool keep_part_tree(ReadContext& ctx, std::string_view part);

/// True when everything after the placeholder at `position` is the
/// placeholder of a content-control end.
[[nodiscard]] bool rest_is_control_ends(std::uint64_t position, const doc::Paragraph& paragraph);

/// Whether the attribute holds a relationship id on that element.
[[nodiscard]] bool is_rel_ref_attr(std::string_view element, std::string_view attribute);
/// Ids of the first 1,024 internal relationships that the tree refers to.
[[nodiscard]] std::set<std::string> collect_rel_ids_in_tree(const XmlElement& root,
                                                            std::span<const Relationship> rels);
inline std::set<std::string> collect_used_rel_ids(const XmlElement& root, std::span<const Relationship> rels) {
  return collect_rel_ids_in_tree(root, rels);
}
/// Appends referenced ids not yet listed; false when a 65th would be needed.
bool list_rel_refs(const XmlElement& root, std::vector<std::string>& ids);

/// Stores a text value under an "inkwright:" key of the passthrough store.
void passthrough_put(doc::Document& doc, std::string_view key, std::string_view text);

/// The last '/'-segments of relationship types the model represents.
[[nodiscard]] std::span<const std::string_view> modelled_rel_kinds();

/// The reader entry's passthrough steps: extended properties, VBA project,
/// custom XML and unmodelled roots, and the kept-part manifest.
void keep_extended_properties(ReadContext& ctx, const XmlElement& app_root);
void keep_vba_project(ReadContext& ctx, std::span<const Relationship> doc_rels);
void keep_package_roots(ReadContext& ctx, std::span<const Relationship> package_rels,
                        std::span<const Relationship> doc_rels, const XmlElement& main_root);
void store_part_manifest(ReadContext& ctx);

}  // namespace inkwright::docx
