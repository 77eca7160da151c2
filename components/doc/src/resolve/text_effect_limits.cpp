// Bounds for glyph effects.
#include <doc/text_effect_limits.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

namespace inkwright::doc {

namespace {

constexpr std::size_t kMaxGradientStops = 10;
constexpr double kAngleLimit = 1'000'000;

/// Not finite gives the default; anything else is raised to lo, then lowered to hi.
float clamped(float v, float lo, float hi, float fallback) {
  if (!std::isfinite(v)) return fallback;
  return std::min(std::max(v, lo), hi);
}

/// Degrees brought into [0, 360). Float rounding can turn a tiny negative
/// remainder into exactly 360, which is taken as 0 so the range always holds.
float angle_normalized(float v, float fallback) {
  if (!std::isfinite(v)) return fallback;
  double a = std::clamp(static_cast<double>(v), -kAngleLimit, kAngleLimit);
  double r = std::fmod(a, 360.0);
  if (r < 0) r += 360.0;
  auto out = static_cast<float>(r);
  if (!std::isfinite(out) || out >= 360.0f) return 0;
  return out;
}

}  // namespace

std::optional<TextFill> text_fill_normalized(const TextFill& fill) {
  if (const auto* solid = std::get_if<TextFillSolid>(&fill)) {
    TextFillSolid out = *solid;
    out.transparency = clamped(out.transparency, 0, 100, 0);
    return TextFill{out};
  }
  if (const auto* grad = std::get_if<TextFillGradient>(&fill)) {
    TextFillGradient out;
    std::size_t keep = std::min(grad->stops.size(), kMaxGradientStops);
    out.stops.assign(grad->stops.begin(), grad->stops.begin() + static_cast<std::ptrdiff_t>(keep));
    for (GradStop& s : out.stops) {
      s.pos = clamped(s.pos, 0, 100, 0);
      s.transparency = clamped(s.transparency, 0, 100, 0);
    }
    if (out.stops.empty()) return std::nullopt;
    std::stable_sort(out.stops.begin(), out.stops.end(),
                     [](const GradStop& a, const GradStop& b) { return a.pos < b.pos; });
    out.angle = angle_normalized(grad->angle, 0);
    return TextFill{std::move(out)};
  }
  return fill;
}

TextEffects text_effects_normalized(const TextEffects& effects) {
  TextEffects out;
  if (effects.fill) out.fill = text_fill_normalized(*effects.fill);
  if (effects.outline) {
    TextOutline o = *effects.outline;
    o.width = clamped(o.width, 0, 20, 0.75f);
    o.transparency = clamped(o.transparency, 0, 100, 0);
    out.outline = o;
  }
  if (effects.shadow) {
    Shadow s = *effects.shadow;
    s.transparency = clamped(s.transparency, 0, 100, 60);
    s.blur = clamped(s.blur, 0, 100, 0);
    s.distance = clamped(s.distance, 0, 200, 0);
    s.angle = angle_normalized(s.angle, 45);
    out.shadow = s;
  }
  if (effects.glow) {
    Glow g = *effects.glow;
    g.size = clamped(g.size, 0, 150, 0);
    g.transparency = clamped(g.transparency, 0, 100, 60);
    if (g.size > 0) out.glow = g;
  }
  if (effects.reflection) {
    Reflection r = *effects.reflection;
    r.transparency = clamped(r.transparency, 0, 100, 50);
    r.size = clamped(r.size, 0, 100, 50);
    r.distance = clamped(r.distance, 0, 100, 0);
    r.blur = clamped(r.blur, 0, 100, 0);
    out.reflection = r;
  }
  return out;
}

}  // namespace inkwright::doc
