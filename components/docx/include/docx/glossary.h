// The glossary document of a package (building blocks) and the fingerprint
// that tells the writer whether the glossary changed since it was read.
#pragma once

#include <span>
#include <string>

#include <doc/doc_records.h>

#include "docx/read_context.h"

namespace inkwright::docx {

inline constexpr std::string_view kLogGlossary = "inkwright_docx::read::glossary";

/// 16 lower-case hexadecimal digits: 64-bit FNV-1a of a canonical rendering
/// of the entries (every entry field, and of the blocks their text, runs,
/// objects, styles and section breaks).
[[nodiscard]] std::string glossary_fingerprint(std::span<const doc::BuildingBlock> entries);

/// Reads the glossary part related from the main part into the document and
/// stores the fingerprint; nothing when there is no glossary relationship.
void read_glossary(ReadContext& ctx, std::span<const Relationship> doc_rels);

}  // namespace inkwright::docx
