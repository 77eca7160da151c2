// Bounds, presets and geometry of shape shadows, glows and soft edges.
#include <doc/shape_effects.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace inkwright::doc {
namespace {

float clamp_or(float v, float lo, float hi, float nan_value) {
  if (std::isnan(v)) return nan_value;
  return std::min(std::max(v, lo), hi);
}

float normalize_angle(float a) {
  if (std::isnan(a)) return 45.0f;
  a = std::min(std::max(a, -1'000'000.0f), 1'000'000.0f);
  float r = std::fmod(a, 360.0f);
  if (r < 0) r += 360.0f;
  if (!std::isfinite(r) || r >= 360.0f) r = 0;
  return r;
}

}  // namespace

ShapeEffects normalized_shape_effects(const ShapeEffects& effects) {
  ShapeEffects out;
  if (effects.shadow) {
    Shadow s = *effects.shadow;
    s.transparency = clamp_or(s.transparency, 0, 100, 60);
    s.blur = clamp_or(s.blur, 0, 100, 0);
    s.distance = clamp_or(s.distance, 0, 200, 0);
    s.angle = normalize_angle(s.angle);
    out.shadow = s;
  }
  if (effects.glow) {
    Glow g = *effects.glow;
    g.size = clamp_or(g.size, 0, 150, 0);
    g.transparency = clamp_or(g.transparency, 0, 100, 60);
    if (g.size > 0) out.glow = g;
  }
  if (effects.soft_edge) {
    const float w = clamp_or(*effects.soft_edge, 0, 100, 0);
    if (w > 0) out.soft_edge = w;
  }
  return out;
}

std::optional<Shadow> shadow_preset(std::string_view name) {
  struct Preset { std::string_view name; float blur, distance, angle; };
  static constexpr std::array<Preset, 9> kPresets = {{
      {"offsetRight", 4, 3, 0},       {"offsetBottomRight", 4, 3, 45}, {"offsetBottom", 4, 3, 90},
      {"offsetBottomLeft", 4, 3, 135}, {"offsetLeft", 4, 3, 180},       {"offsetTopLeft", 4, 3, 225},
      {"offsetTop", 4, 3, 270},       {"offsetTopRight", 4, 3, 315},   {"offsetCenter", 5, 0, 45},
  }};
  for (const auto& p : kPresets) {
    if (p.name != name) continue;
    Shadow s;
    s.color = Rgb{0, 0, 0};
    s.transparency = 60;
    s.blur = p.blur;
    s.distance = p.distance;
    s.angle = p.angle;
    s.rot_with_shape = false;
    return s;
  }
  return std::nullopt;
}

std::pair<float, float> shadow_offset(const Shadow& shadow) {
  const float d = clamp_or(shadow.distance, 0, 200, 0);
  const float theta = normalize_angle(shadow.angle) * std::numbers::pi_v<float> / 180.0f;
  return {d * std::cos(theta), d * std::sin(theta)};
}

EffectExtent effect_extent(const ShapeEffects& effects) {
  const ShapeEffects n = normalized_shape_effects(effects);
  const float g = n.glow ? n.glow->size : 0.0f;
  std::array<float, 4> sides = {g, g, g, g};
  if (n.shadow) {
    const float h = n.shadow->blur / 2;
    const auto [dx, dy] = shadow_offset(*n.shadow);
    const std::array<float, 4> reach = {std::max(h - dx, 0.0f), std::max(h - dy, 0.0f),
                                        std::max(h + dx, 0.0f), std::max(h + dy, 0.0f)};
    for (std::size_t i = 0; i < 4; ++i)
      if (!std::isnan(reach[i])) sides[i] = std::max(sides[i], reach[i]);
  }
  for (float& s : sides) s = std::round(s * 100.0f) / 100.0f;
  return {sides[0], sides[1], sides[2], sides[3]};
}

std::vector<FeatherBand> feather_bands(float inner, float outer, float opacity) {
  inner = clamp_or(inner, -1000, 1000, 0);
  outer = clamp_or(outer, -1000, 1000, 0);
  if (std::isnan(opacity)) return {};
  opacity = std::min(opacity, 1.0f);
  if (opacity <= 0) return {};
  const float w = std::max(outer - inner, 0.0f);
  if (w < 0.25f) return {{(inner + outer) / 2, opacity}};
  const int n = std::clamp(static_cast<int>(std::ceil(w / 1.5f)), 3, 12);
  std::vector<FeatherBand> out;
  out.reserve(static_cast<std::size_t>(n));
  for (int i = 1; i <= n; ++i) {
    const float fi = static_cast<float>(i), fn = static_cast<float>(n);
    const float position = outer - (fi - 0.5f) * w / fn;
    const float denom = 1 - opacity * (fi - 1) / fn;
    float alpha = denom > 0 ? 1 - (1 - opacity * fi / fn) / denom : 1.0f;
    alpha = std::clamp(alpha, 0.0f, 1.0f);
    out.push_back({position, alpha});
  }
  return out;
}

}  // namespace inkwright::doc
