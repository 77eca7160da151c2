// Visual effects of drawing shapes: outer shadow, glow and soft edge, with the
// normalisation, presets and geometry that renderers and writers share.
#pragma once

#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include <doc/text_effects.h>

namespace inkwright::doc {

/// Shadow and Glow are the records shared with glyph effects.
struct ShapeEffects {
  std::optional<Shadow> shadow;
  std::optional<Glow> glow;
  std::optional<float> soft_edge;  ///< width in points of the feathered edge
  friend bool operator==(const ShapeEffects&, const ShapeEffects&) = default;
};

/// Every value bounded (see the ranges in the model docs); empty glow and soft
/// edge removed.
[[nodiscard]] ShapeEffects normalized_shape_effects(const ShapeEffects& effects);
/// The named shadow presets ("offsetRight" ... "offsetCenter"), case-sensitive.
[[nodiscard]] std::optional<Shadow> shadow_preset(std::string_view name);
/// (dx, dy) in points; y grows downward.
[[nodiscard]] std::pair<float, float> shadow_offset(const Shadow& shadow);

struct EffectExtent {
  float left = 0, top = 0, right = 0, bottom = 0;
  friend bool operator==(const EffectExtent&, const EffectExtent&) = default;
};
/// How far the effects reach beyond the shape's box, rounded to 0.01 pt.
[[nodiscard]] EffectExtent effect_extent(const ShapeEffects& effects);

struct FeatherBand {
  float position = 0;
  float alpha = 0;
  friend bool operator==(const FeatherBand&, const FeatherBand&) = default;
};
/// Layered strokes that paint a soft band between two outline offsets, outer
/// band first.
[[nodiscard]] std::vector<FeatherBand> feather_bands(float inner, float outer, float opacity);

}  // namespace inkwright::doc
