// The fonts a DOCX package embeds, recovered from the font table and the font
// files the reader kept in the document's passthrough store.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <doc/document.h>

#include "docx/package.h"

namespace inkwright::docx {

inline constexpr std::string_view kLogFonts = "inkwright_docx::fonts";
inline constexpr std::size_t kMaxEmbeddedFonts = 64;

/// (family name, de-obfuscated font bytes) for every embedded face, in the
/// order of the font table's embed elements, at most 64. Never fails: what
/// cannot be used is left out.
[[nodiscard]] std::vector<std::pair<std::string, Bytes>> read_embedded_fonts(const doc::Document& document);

}  // namespace inkwright::docx
