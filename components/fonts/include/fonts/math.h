// Faces for equations and their OpenType MATH tables: the face chosen for a
// requested family, the parsed table of a face, and glyph ink boxes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "fonts/face.h"
#include "fonts/resolve.h"

namespace inkwright::fonts {

class FontCatalog;
struct GlyphPath;

/// One piece of a stretchy glyph's assembly.
struct GlyphPart {
  std::uint32_t glyph = 0;
  float start_connector_length = 0;
  float end_connector_length = 0;
  float full_advance = 0;
  bool extender = false;
  friend bool operator==(const GlyphPart&, const GlyphPart&) = default;
};

struct GlyphVariant {
  std::uint32_t glyph = 0;
  float advance = 0;
  friend bool operator==(const GlyphVariant&, const GlyphVariant&) = default;
};

/// The larger variants of a glyph (at most 256) and its assembly (at most 64
/// parts; empty when the glyph has none), in table order.
struct GlyphConstruction {
  std::vector<GlyphVariant> variants;
  std::vector<GlyphPart> parts;
  friend bool operator==(const GlyphConstruction&, const GlyphConstruction&) = default;
};

/// The MathConstants value records, in table order, from mathLeading on.
enum class MathConstant : std::uint8_t {
  MathLeading, AxisHeight, AccentBaseHeight, FlattenedAccentBaseHeight, SubscriptShiftDown,
  SubscriptTopMax, SubscriptBaselineDropMin, SuperscriptShiftUp, SuperscriptShiftUpCramped,
  SuperscriptBottomMin, SuperscriptBaselineDropMax, SubSuperscriptGapMin,
  SuperscriptBottomMaxWithSubscript, SpaceAfterScript, UpperLimitGapMin, UpperLimitBaselineRiseMin,
  LowerLimitGapMin, LowerLimitBaselineDropMin, StackTopShiftUp, StackTopDisplayStyleShiftUp,
  StackBottomShiftDown, StackBottomDisplayStyleShiftDown, StackGapMin, StackDisplayStyleGapMin,
  StretchStackTopShiftUp, StretchStackBottomShiftDown, StretchStackGapAboveMin,
  StretchStackGapBelowMin, FractionNumeratorShiftUp, FractionNumeratorDisplayStyleShiftUp,
  FractionDenominatorShiftDown, FractionDenominatorDisplayStyleShiftDown,
  FractionNumeratorGapMin, FractionNumDisplayStyleGapMin, FractionRuleThickness,
  FractionDenominatorGapMin, FractionDenomDisplayStyleGapMin, SkewedFractionHorizontalGap,
  SkewedFractionVerticalGap, OverbarVerticalGap, OverbarRuleThickness, OverbarExtraAscender,
  UnderbarVerticalGap, UnderbarRuleThickness, UnderbarExtraDescender, RadicalVerticalGap,
  RadicalDisplayStyleVerticalGap, RadicalRuleThickness, RadicalExtraAscender,
  RadicalKernBeforeDegree, RadicalKernAfterDegree,
};
inline constexpr std::size_t kMathValueCount = 51;

/// The parts of a MATH table that equation layout uses, in font units.
/// Immutable once built and shared.
struct MathTable {
  float script_percent_scale_down = 0;
  float script_script_percent_scale_down = 0;
  float delimited_sub_formula_min_height = 0;
  float display_operator_min_height = 0;
  std::array<float, kMathValueCount> values{};  ///< 0 for a record beyond the table end
  float radical_degree_bottom_raise_percent = 60;
  std::unordered_map<std::uint32_t, float> italics_correction;
  std::unordered_map<std::uint32_t, float> top_accent_attachment;
  float min_connector_overlap = 0;
  /// Glyphs whose constructions sit at one place in the table share one
  /// record, so a table cannot make us hold more than it holds.
  std::unordered_map<std::uint32_t, std::shared_ptr<const GlyphConstruction>> vertical;
  std::unordered_map<std::uint32_t, std::shared_ptr<const GlyphConstruction>> horizontal;

  [[nodiscard]] float value(MathConstant c) const { return values[static_cast<std::size_t>(c)]; }
};

/// Parses the bytes of a MATH table; none when the header or the constants
/// cannot be read. Every read is bounded by the table; damaged sub-tables
/// leave their part empty.
[[nodiscard]] std::optional<MathTable> parse_math_table(std::span<const std::uint8_t> table);

/// The face chosen for equations and its MATH table (none when no face with a
/// usable table was found; the face then is the resolver's face).
struct MathFace {
  PermanentFace face = nullptr;
  std::shared_ptr<const MathTable> table;
};

/// The parsed MATH table of a face, parsed once per face id and kept for the
/// process; none when the face has no usable table.
[[nodiscard]] std::shared_ptr<const MathTable> face_math_table(const FontFace& face);

/// The math families tried after the requested one, in order.
[[nodiscard]] std::span<const std::string_view> math_family_candidates();

/// Finds math faces over one catalog, remembering answers per family name
/// until the catalog's generation changes.
class MathFaceFinder {
 public:
  explicit MathFaceFinder(FontCatalog& catalog) : m_catalog(catalog), m_resolver(catalog) {}
  /// Never fails: the first candidate family with a MATH table, else the
  /// resolver's face for `family` without a table.
  [[nodiscard]] MathFace find(std::string_view family);

  static constexpr std::size_t kMaxNameBytes = 256;
  static constexpr std::size_t kMaxEntries = 1024;

 private:
  FontCatalog& m_catalog;
  FaceResolver m_resolver;
  std::mutex m_mutex;
  std::uint64_t m_generation = 0;
  std::unordered_map<std::string, MathFace> m_cache;
};

/// `MathFaceFinder::find` over the process's catalog.
[[nodiscard]] MathFace math_face_for_family(std::string_view family);

/// The glyph's ink box in font units, y down: x min, y min, x max, y max.
/// None for a glyph without contours.
[[nodiscard]] std::optional<std::array<float, 4>> glyph_ink_bounds(FontCatalog& catalog, const FontFace& face,
                                                                   std::uint32_t glyph);
/// The tight box of a path (curve extremes included); none for an empty path.
[[nodiscard]] std::optional<std::array<double, 4>> path_bounds(const GlyphPath& path);

}  // namespace inkwright::fonts
