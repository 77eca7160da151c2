// Relationships of a package part ("_rels/….rels"), with internal targets
// resolved to part names.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "docx/package.h"

namespace inkwright::docx {

struct Relationship {
  std::string id;
  std::string rel_type;  ///< empty when the Type attribute is absent
  std::string target;    ///< resolved part name, or the external target as written
  bool external = false;
  friend bool operator==(const Relationship&, const Relationship&) = default;
};

/// The name of the relationship part of a source part: "word/_rels/document.xml.rels"
/// for "word/document.xml", "_rels/.rels" for the package (empty source).
[[nodiscard]] std::string relationships_part_name(std::string_view source);

/// Resolves an internal Target against its source part: fragment dropped,
/// empty and "." segments skipped, ".." removing the segment before it (or
/// nothing). A relative target of a root-level source keeps a leading '/'.
[[nodiscard]] std::string resolve_relationship_target(std::string_view source, std::string_view target);

/// Reads the relationships of `source` in document order. A missing part gives
/// an empty list; one that does not parse gives an empty list and a warning.
[[nodiscard]] std::vector<Relationship> read_relationships(const PartMap& parts, std::string_view source);

/// The first relationship whose id equals `id` byte for byte.
[[nodiscard]] std::optional<Relationship> find_relationship(std::span<const Relationship> list, std::string_view id);

}  // namespace inkwright::docx
