// The services the package writer and the story writers share: adding a part
// with its relationships and override, choosing free part names, the kept
// parts of the opened file, and a few whole parts and value writers.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <doc/doc_records.h>

#include "docx/xml.h"
#include "write/write_state.h"

namespace inkwright::docx {

inline constexpr std::string_view kLogWrite = "inkwright_docx::write";
inline constexpr std::string_view kXmlDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
inline constexpr std::string_view kWordprocessingPrefix = "application/vnd.openxmlformats-officedocument.wordprocessingml.";
inline constexpr std::string_view kRelTypeBase = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";

/// One root element, end tags matching, nothing but white space, comments
/// and processing instructions around it, no DOCTYPE.
[[nodiscard]] bool xml_well_formed(std::string_view text);
/// The text after its leading Unicode white space.
[[nodiscard]] std::string_view skip_xml_white_space(std::string_view text);

/// The officeDocument relationship type whose last segment is `name`.
[[nodiscard]] std::string office_rel_type(std::string_view name);

/// Appends the part's relationships part (when it has relationships), the
/// part, and its override; the relationship list is consumed.
void add_package_part(PartList& parts, OverrideList& overrides, std::string name, Bytes bytes,
                      std::string content_type, RelationshipList rels);
inline Bytes to_bytes(std::string_view text) { return Bytes(text.begin(), text.end()); }

/// The kept package data of a document: kept parts, root lists, and the part
/// names kept parts and the writer's optional fixed parts occupy.
[[nodiscard]] KeptPackageData kept_part_names(const doc::Document& document);
/// Takes "word/media/" + each file name.
void reserve_media_part_names(KeptPackageData& kept, const MediaNameMap& media);
/// One counter for all bases: the first n for which no base + n + suffix is
/// reserved or taken; the chosen names are taken.
[[nodiscard]] std::vector<std::string> allocate_part_names(KeptPackageData& kept,
                                                           std::span<const std::string_view> bases,
                                                           std::string_view suffix);
/// prefix + n + suffix for the smallest free n; the name is taken.
[[nodiscard]] std::string unique_part_name(KeptPartQueue& queue, std::string_view prefix, std::string_view suffix);
/// Names the writer produces itself under their own rules.
[[nodiscard]] bool part_name_reserved(std::string_view lower_name);
/// Content type by the file name's extension.
[[nodiscard]] std::string_view media_content_type(std::string_view file_name);
/// Whether a kept glossary document root is among the kept parts.
[[nodiscard]] bool glossary_kept_raw(const KeptPackageData& kept);

/// The bytes of a kept pass-through entry, or null.
[[nodiscard]] const Bytes* kept_bytes(const KeptPackageData& kept, std::string_view name);
/// Copies a kept part and, depth first, the kept parts it relates to into
/// the queue; `renames` maps kept names to the names of their copies. The new
/// part name, or none when the bytes are not available.
[[nodiscard]] std::optional<std::string> copy_kept_part(KeptPackageData& kept, std::string_view name,
                                                        std::map<std::string, std::string, std::less<>>& renames,
                                                        std::string_view folder_hint = {});
/// Whether the name is among the kept parts and its bytes are present.
[[nodiscard]] bool embedded_part_available(const KeptPackageData& kept, std::string_view name);
/// The bytes of the named kept parts and, transitively, of the kept parts
/// they relate to, each counted once (at most 4096 parts); saturating.
[[nodiscard]] std::uint64_t embedded_parts_size(const KeptPackageData& kept, std::span<const std::string> names);
/// Copies a kept part, and the kept parts it relates to, below
/// "word/embeddings/" into the queue; `cache` maps kept names to the names of
/// their copies and `added` receives the queue indices of the new entries.
/// The copy's name, or none when the bytes are not available.
[[nodiscard]] std::optional<std::string> copy_embedded_part(KeptPackageData& kept, std::string_view name,
                                                            std::map<std::string, std::string, std::less<>>& cache,
                                                            std::vector<std::size_t>& added);
/// The bytes of a copied diagram data part with the relationship-id attribute
/// values found in the map replaced; everything else byte for byte.
[[nodiscard]] Bytes rewrite_diagram_data_rel_ids(std::span<const std::uint8_t> bytes,
                                                 const std::map<std::string, std::string, std::less<>>& ids);
void reemit_font_table(KeptPackageData& kept, RelationshipList& document_rels);
void reemit_custom_xml_roots(KeptPackageData& kept, char source, RelationshipList& rels);
void reemit_unmodelled_roots(KeptPackageData& kept, char source, RelationshipList& rels);

/// The target of `target` relative to the folder of `source` ("" for the
/// package root).
[[nodiscard]] std::string relative_part_target(std::string_view source, std::string_view target);

/// docProps/custom.xml.
[[nodiscard]] std::string write_custom_properties_xml(std::span<const doc::CustomProp> props);
/// The kept settings part with the elements the fresh part writes taken from
/// the fresh text; none when either text is unusable.
[[nodiscard]] std::optional<std::string> merge_settings_xml(std::string_view kept, std::string_view fresh);
/// b:NameList of a ';'-separated list of "Last, First Middle" persons.
void write_bib_name_list(std::string& out, std::string_view text);

/// Relationship-id attribute values of the tree, each once, depth first.
[[nodiscard]] std::vector<std::string> collect_rel_ids(const XmlElement& tree);
/// Replaces relationship-id attribute values found in the map.
void rewrite_rel_ids(XmlElement& tree, const std::map<std::string, std::string, std::less<>>& ids);
/// Replaces (or appends, when not empty) one attribute's value.
void set_attr(XmlElement& element, std::string_view name, std::string_view value);
/// Sets the existing cx and cy attributes to the size in EMU.
void set_ext_size(XmlElement& element, float w, float h);
/// A length in points as decimal EMU, clamped to ±14400 pt.
[[nodiscard]] std::string emu_text(float points);
/// value × 20 rounded half away from zero; NaN gives 0.
[[nodiscard]] long long twips(float points);

}  // namespace inkwright::docx
