// The content types of a package ("[Content_Types].xml").
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "docx/package.h"

namespace inkwright::docx {

/// Keys of both tables have leading '/' removed and ASCII A-Z lowered; values
/// are kept as written.
struct ContentTypes {
  std::unordered_map<std::string, std::string> overrides;  ///< part name → content type
  std::unordered_map<std::string, std::string> defaults;   ///< extension → content type
};

/// Reads "[Content_Types].xml". A missing part gives an empty record; one that
/// does not parse gives an empty record and a warning. Never fails.
[[nodiscard]] ContentTypes read_content_types(const PartMap& parts);

/// The content type of a part: its override, else the default for the text
/// after the last '.' of its (normalised) name.
[[nodiscard]] std::optional<std::string_view> content_type_of(const ContentTypes& types, std::string_view name);

}  // namespace inkwright::docx
