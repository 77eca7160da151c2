// The reader of the OpenType MATH table: constants, italics corrections, top
// accent attachments and glyph constructions. Pure and bounded by the table,
// so damaged tables give empty parts rather than failures.
#include "fonts/math.h"

#include <algorithm>

#include "catalog/sfnt.h"
#include "math/math_coverage.h"

namespace inkwright::fonts {
namespace {

using detail::be16;
using detail::Bytes;

constexpr std::size_t kMaxVariants = 256;
constexpr std::size_t kMaxParts = 64;
// Coverage indexes beyond this are not real glyph lists; a range claiming them
// would make us allocate without bound.
constexpr std::uint32_t kMaxCoverageIndex = 69'999;
constexpr std::size_t kMaxGlyphs = 65'536;

bool fits(Bytes t, std::size_t at, std::size_t len) { return at <= t.size() && len <= t.size() - at; }
float s16(Bytes t, std::size_t at) { return static_cast<float>(static_cast<std::int16_t>(be16(t, at))); }
float u16(Bytes t, std::size_t at) { return static_cast<float>(be16(t, at)); }

using Coverage = detail::MathCoverage;
using detail::parse_math_coverage;

/// Whether the offset is non-zero and lands inside the table.
bool inside(Bytes t, std::size_t offset) { return offset != 0 && offset < t.size(); }

std::unordered_map<std::uint32_t, float> parse_glyph_value_map(Bytes t, std::size_t at) {
  std::unordered_map<std::uint32_t, float> out;
  const std::size_t coverage_at = be16(t, at);
  const std::size_t count = be16(t, at + 2);
  const Coverage coverage = inside(t, coverage_at) ? parse_math_coverage(t, at + coverage_at) : Coverage{};
  const std::size_t n = std::min(count, coverage.size());
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t rec = at + 4 + 4 * i;
    if (!fits(t, rec, 2) || !coverage[i]) continue;
    out.insert_or_assign(*coverage[i], s16(t, rec));
  }
  return out;
}

GlyphConstruction parse_construction(Bytes t, std::size_t at) {
  GlyphConstruction c;
  const std::size_t variant_count = std::min<std::size_t>(fits(t, at + 2, 2) ? be16(t, at + 2) : 0, kMaxVariants);
  for (std::size_t i = 0; i < variant_count; ++i) {
    const std::size_t rec = at + 4 + 4 * i;
    if (!fits(t, rec, 4)) break;
    c.variants.push_back({be16(t, rec), u16(t, rec + 2)});
  }
  const std::size_t assembly_offset = be16(t, at);
  if (assembly_offset != 0 && at + assembly_offset < t.size()) {
    const std::size_t a = at + assembly_offset;
    const std::size_t part_count = std::min<std::size_t>(fits(t, a + 4, 2) ? be16(t, a + 4) : 0, kMaxParts);
    for (std::size_t i = 0; i < part_count; ++i) {
      const std::size_t rec = a + 6 + 10 * i;
      if (!fits(t, rec, 10)) break;
      c.parts.push_back({be16(t, rec), u16(t, rec + 2), u16(t, rec + 4), u16(t, rec + 6), (be16(t, rec + 8) & 1) != 0});
    }
  }
  return c;
}

/// Constructions of one direction: `coverage_at` and the offsets at
/// `offsets_at` are relative to MathVariants at `variants_at`.
using Constructions = std::unordered_map<std::uint32_t, std::shared_ptr<const GlyphConstruction>>;

Constructions parse_glyph_constructions(Bytes t, std::size_t variants_at, std::size_t coverage_offset,
                                        std::size_t offsets_at, std::size_t count) {
  Constructions out;
  std::unordered_map<std::size_t, std::shared_ptr<const GlyphConstruction>> by_offset;
  if (coverage_offset == 0 || variants_at + coverage_offset >= t.size()) return out;
  const Coverage coverage = parse_math_coverage(t, variants_at + coverage_offset);
  const std::size_t n = std::min(count, coverage.size());
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t rec = offsets_at + 2 * i;
    if (!fits(t, rec, 2)) continue;
    const std::size_t offset = be16(t, rec);
    if (offset == 0 || variants_at + offset >= t.size() || !coverage[i]) continue;
    auto& shared = by_offset[offset];
    if (!shared) shared = std::make_shared<const GlyphConstruction>(parse_construction(t, variants_at + offset));
    out.insert_or_assign(*coverage[i], shared);
  }
  return out;
}

}  // namespace

std::optional<MathTable> parse_math_table(std::span<const std::uint8_t> t) {
  if (t.size() < 2 || be16(t, 0) != 1) return std::nullopt;
  if (t.size() < 6) return std::nullopt;
  const std::size_t constants = be16(t, 4);
  if (!inside(t, constants) || !fits(t, constants, 8)) return std::nullopt;

  MathTable m;
  m.script_percent_scale_down = s16(t, constants);
  m.script_script_percent_scale_down = s16(t, constants + 2);
  m.delimited_sub_formula_min_height = u16(t, constants + 4);
  m.display_operator_min_height = u16(t, constants + 6);
  for (std::size_t i = 0; i < kMathValueCount; ++i) {
    const std::size_t at = constants + 8 + 4 * i;
    m.values[i] = fits(t, at, 2) ? s16(t, at) : 0;
  }
  if (fits(t, constants + 212, 2)) m.radical_degree_bottom_raise_percent = s16(t, constants + 212);

  const std::size_t glyph_info = fits(t, 6, 2) ? be16(t, 6) : 0;
  if (inside(t, glyph_info)) {
    const std::size_t italics = be16(t, glyph_info);
    const std::size_t accents = be16(t, glyph_info + 2);
    if (italics != 0 && glyph_info + italics < t.size())
      m.italics_correction = parse_glyph_value_map(t, glyph_info + italics);
    if (accents != 0 && glyph_info + accents < t.size())
      m.top_accent_attachment = parse_glyph_value_map(t, glyph_info + accents);
  }

  if (t.size() >= 10) {
    const std::size_t v = be16(t, 8);
    if (inside(t, v)) {
      m.min_connector_overlap = u16(t, v);
      const std::size_t vert_coverage = be16(t, v + 2);
      const std::size_t horiz_coverage = be16(t, v + 4);
      const std::size_t vert_count = be16(t, v + 6);
      const std::size_t horiz_count = be16(t, v + 8);
      m.vertical = parse_glyph_constructions(t, v, vert_coverage, v + 10, vert_count);
      m.horizontal = parse_glyph_constructions(t, v, horiz_coverage, v + 10 + 2 * vert_count, horiz_count);
    }
  }
  return m;
}

namespace detail {

MathCoverage parse_math_coverage(std::span<const std::uint8_t> t, std::size_t at) {
  MathCoverage out;
  if (!fits(t, at, 4)) return out;
  const std::uint16_t format = be16(t, at);
  const std::uint16_t count = be16(t, at + 2);
  if (format == 1) {
    for (std::size_t i = 0; i < count && fits(t, at + 4 + 2 * i, 2); ++i) out.emplace_back(be16(t, at + 4 + 2 * i));
  } else if (format == 2) {
    // Overlapping ranges could repeat the same glyphs without end; a font has
    // at most 65,536 glyphs, so no sound table writes more entries than that.
    std::size_t written = 0;
    for (std::size_t i = 0; i < count && written <= kMaxGlyphs; ++i) {
      const std::size_t rec = at + 4 + 6 * i;
      if (!fits(t, rec, 6)) break;
      const std::uint32_t start = be16(t, rec), end = be16(t, rec + 2), first = be16(t, rec + 4);
      if (end < start) continue;
      for (std::uint32_t g = start; g <= end; ++g) {
        const std::uint32_t index = first + (g - start);
        if (index > kMaxCoverageIndex) break;
        if (index >= out.size()) out.resize(index + 1);
        out[index] = g;
        ++written;
      }
    }
  }
  return out;
}

}  // namespace detail
}  // namespace inkwright::fonts
