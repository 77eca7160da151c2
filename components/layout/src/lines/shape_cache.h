// Shaping through the process-wide cache of shaping results.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "layout/shaping.h"

namespace inkwright::layout::detail {

using ShapedGlyphs = std::shared_ptr<const std::vector<ShapedGlyph>>;

/// `shape_run` (direction 0xFF) or `shape_run_directed` (0 or 1), answered from
/// the cache when the same face, text, features and mapping were shaped before.
ShapedGlyphs shape_cached(const fonts::FaceHandle& face, std::string_view text, std::span<const FontFeature> features,
                          const std::optional<SymbolCharMap>& symbols, bool upper, std::uint8_t direction,
                          fonts::FontCatalog* catalog);

}  // namespace inkwright::layout::detail
