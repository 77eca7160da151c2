// Shaping one piece of text in one face into positioned glyphs (font units),
// and the small selections that prepare a run for it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <fonts/face.h>

namespace inkwright::fonts {
class FontCatalog;
}

namespace inkwright::layout {

/// One output glyph; `cluster` is the byte offset (in the text passed in) of
/// the first character of the cluster that produced it. Units are font units.
struct ShapedGlyph {
  std::size_t cluster = 0;
  std::uint32_t glyph = 0;
  std::int32_t advance = 0;
  std::int32_t x_offset = 0;
  std::int32_t y_offset = 0;
  friend bool operator==(const ShapedGlyph&, const ShapedGlyph&) = default;
};

/// One OpenType feature setting; `tag` holds the first letter in its lowest byte.
struct FontFeature {
  std::uint32_t tag = 0;
  std::uint32_t value = 0;
  std::uint32_t start = 0;
  std::uint32_t end = 0xFFFFFFFFu;
  friend bool operator==(const FontFeature&, const FontFeature&) = default;
};
[[nodiscard]] constexpr std::uint32_t feature_tag(const char (&s)[5]) {
  return std::uint32_t(std::uint8_t(s[0])) | std::uint32_t(std::uint8_t(s[1])) << 8 |
         std::uint32_t(std::uint8_t(s[2])) << 16 | std::uint32_t(std::uint8_t(s[3])) << 24;
}

/// A run's symbol-font character map.
struct SymbolCharMap {
  std::string font;         ///< the run's font name as the format gives it
  fonts::FaceHandle face;   ///< the face the font resolved to
  bool found = false;       ///< the face is the symbol font itself
};

/// Shapes with directions found from the text; glyph clusters never decrease.
[[nodiscard]] std::vector<ShapedGlyph> shape_run(const fonts::FaceHandle& face, std::string_view text,
                                                 std::span<const FontFeature> features,
                                                 const std::optional<SymbolCharMap>& symbols, const bool& upper);
/// Shapes the whole text in one direction (`rtl` 1: right to left), glyphs in logical order.
[[nodiscard]] std::vector<ShapedGlyph> shape_run_directed(const fonts::FaceHandle& face, std::string_view text,
                                                          std::span<const FontFeature> features,
                                                          const std::optional<SymbolCharMap>& symbols,
                                                          const bool& upper, std::uint8_t rtl);
/// `shape_run` without symbol map and upper-casing.
[[nodiscard]] std::vector<ShapedGlyph> shape_text_with_face(const fonts::FaceHandle& face, std::string_view text,
                                                            std::span<const FontFeature> features);
/// The character a symbol-font run shows for `c`.
[[nodiscard]] char32_t map_symbol_char(const SymbolCharMap& map, char32_t c, fonts::FontCatalog* catalog = nullptr);

/// Shaping results kept between paragraph layouts, so that laying out text
/// again that did not change does not shape it again.
struct ShapeCacheStats {
  std::uint64_t hits = 0;
  std::uint64_t misses = 0;
  std::size_t entries = 0;
};
[[nodiscard]] ShapeCacheStats shape_cache_stats();
void clear_shape_cache();

/// East Asian wide and Hangul characters of the run that the face lacks (no
/// white space, controls or soft hyphens), in text order.
[[nodiscard]] std::vector<char32_t> missing_cjk_chars(std::string_view text, const fonts::FontFace& face);
/// Visible Latin (U+0021-U+024F) and Thai characters of the run, in text order.
[[nodiscard]] std::vector<char32_t> latin_thai_chars(std::string_view text);
/// Keeps only the boundaries that occur in `starts` (ascending), in place.
void keep_mapped_boundaries(std::vector<std::size_t>& boundaries, std::span<const std::size_t> starts);
/// Starts of shaping clusters: grapheme clusters with stacking signs and
/// Myanmar, Khmer and Tai Tham dependent signs kept with their base.
[[nodiscard]] std::vector<std::size_t> shaping_cluster_starts(std::string_view text);

}  // namespace inkwright::layout
