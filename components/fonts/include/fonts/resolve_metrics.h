// Small questions layout, rendering, export and the fallback ask of a face:
// character coverage, glyph ids and advances, line metrics, table tests,
// glyph outlines and the character map. None fails: unreadable data gives
// the "nothing" answer of each.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "fonts/face.h"

namespace inkwright::fonts {

class FontCatalog;
struct GlyphPath;

// Coverage itself (`face_covers_char`, `coverage_bitmap`) lives with the
// built-in faces in fonts/builtin.h.

/// The glyph of the code point, 0 when unmapped.
[[nodiscard]] std::uint32_t face_glyph_for_char(const FontFace& face, char32_t c);
/// Advance width in font units; half an em when the glyph has none.
[[nodiscard]] double face_glyph_advance(const FontFace& face, std::uint32_t glyph);

struct AscentDescent {
  double ascent = 0;   ///< font units, positive upwards
  double descent = 0;  ///< font units, positive downwards
  friend bool operator==(const AscentDescent&, const AscentDescent&) = default;
};
/// Line ascent and descent from hhea, else OS/2 win metrics, else the face's
/// own values; cached per face id.
[[nodiscard]] AscentDescent face_ascent_descent(const FontFace& face);
/// Fixed line metrics, in ems, for the symbol families that need them.
[[nodiscard]] std::optional<AscentDescent> line_metrics_override(std::string_view family);

[[nodiscard]] bool face_has_color_glyphs(const FontFace& face);
/// True when the face has a GSUB table of at least 10 bytes.
[[nodiscard]] bool face_has_gsub(const FontFace& face);

/// The glyph's outline in font units (y down), drawn once per (face, glyph)
/// and shared; empty when the glyph has none or cannot be drawn.
[[nodiscard]] std::shared_ptr<const GlyphPath> glyph_outline(FontCatalog& catalog, const FontFace& face,
                                                             std::uint32_t glyph);
/// The face's hinting instance, decided and built once per face: none when the
/// face's outlines do not need their hinting program, or when it could not be
/// set up (reported once); outlines are then drawn unhinted.
[[nodiscard]] std::shared_ptr<const HintingInstance> outline_interpreter(const FontFace& face);
/// Draws the outline without caching.
[[nodiscard]] GlyphPath draw_glyph_outline(const FontFace& face, std::uint32_t glyph);

/// Every (code point, glyph) mapping with a non-zero glyph, ascending, one per
/// code point.
[[nodiscard]] std::vector<std::pair<char32_t, std::uint32_t>> face_char_map(const FontFace& face);

}  // namespace inkwright::fonts
