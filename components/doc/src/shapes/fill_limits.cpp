// Shape fill bounds and the WordArt text style presets.
#include <doc/fill_limits.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

namespace inkwright::doc {

namespace {

constexpr std::size_t kMaxStops = 10;
constexpr float kAngleLimit = 1'000'000.0f;
constexpr float kRectLimit = 1000.0f;

/// Not finite gives 0; anything else is raised to lo, then lowered to hi.
float bounded(float v, float lo, float hi) {
  if (!std::isfinite(v)) return 0;
  return std::min(std::max(v, lo), hi);
}

/// Degrees into [0, 360). The second remainder matters: a tiny negative angle
/// plus 360 rounds to exactly 360 in single precision.
float wrapped_angle(float angle) {
  float a = bounded(angle, -kAngleLimit, kAngleLimit);
  float r = std::fmod(a, 360.0f);
  if (r < 0) r += 360.0f;
  return std::fmod(r, 360.0f);
}

std::array<float, 4> bounded_rect(const std::array<float, 4>& rect) {
  std::array<float, 4> out{};
  for (std::size_t i = 0; i < rect.size(); ++i) out[i] = bounded(rect[i], -kRectLimit, kRectLimit);
  return out;
}

std::optional<ShapeFill> normalize_gradient(const Gradient& g) {
  std::size_t keep = std::min(g.stops.size(), kMaxStops);
  std::vector<GradStop> stops(g.stops.begin(), g.stops.begin() + static_cast<std::ptrdiff_t>(keep));
  for (GradStop& s : stops) {
    s.pos = bounded(s.pos, 0, 100);
    s.transparency = bounded(s.transparency, 0, 100);
  }
  std::stable_sort(stops.begin(), stops.end(), [](const GradStop& a, const GradStop& b) { return a.pos < b.pos; });
  if (stops.empty()) return std::nullopt;
  if (stops.size() == 1) return ShapeFill{SolidFill{stops[0].color, stops[0].transparency}};

  Gradient out;
  out.stops = std::move(stops);
  if (const auto* linear = std::get_if<LinearGradient>(&g.kind)) {
    out.kind = LinearGradient{wrapped_angle(linear->angle), linear->scaled};
  } else if (const auto* path = std::get_if<PathGradient>(&g.kind)) {
    out.kind = PathGradient{path->shape, bounded_rect(path->focus)};
  }
  if (g.tile) out.tile = bounded_rect(*g.tile);
  out.rot_with_shape = g.rot_with_shape;
  out.flip = g.flip;
  return ShapeFill{Shared<Gradient>(std::move(out))};
}

// Palette indices the presets use.
constexpr std::size_t kLight1 = 1;
constexpr std::size_t kDark2 = 2;
constexpr std::size_t kAccent1 = 4;
constexpr std::size_t kAccent2 = 5;
constexpr std::size_t kAccent4 = 7;
constexpr std::size_t kAccent5 = 8;

Rgb palette_colour(std::span<const Rgb> palette, std::size_t index) {
  return index < palette.size() ? palette[index] : kDefaultThemePalette.at(index);
}

TextFill solid_text(Rgb c) { return TextFillSolid{c, 0}; }

TextFill two_stop_gradient(Rgb from, Rgb to) {
  TextFillGradient g;
  g.stops = {GradStop{0, from, 0}, GradStop{100, to, 0}};
  g.angle = 90;
  return g;
}

TextOutline outline(Rgb c, float width) {
  TextOutline o;
  o.color = c;
  o.width = width;
  return o;
}

}  // namespace

std::optional<ShapeFill> normalize_fill(const ShapeFill& fill) {
  if (const auto* solid = std::get_if<SolidFill>(&fill)) {
    return ShapeFill{SolidFill{solid->color, bounded(solid->transparency, 0, 100)}};
  }
  const auto& shared = std::get<Shared<Gradient>>(fill);
  // An empty handle holds no stops at all, the same as a gradient without them.
  if (!shared) return std::nullopt;
  return normalize_gradient(*shared);
}

std::optional<TextEffects> text_effect_preset(std::string_view name, std::span<const Rgb> palette) {
  auto colour = [&](std::size_t index) { return palette_colour(palette, index); };
  TextEffects e;
  if (name == "solid") {
    e.fill = solid_text(colour(kAccent1));
  } else if (name == "outlined") {
    e.fill = solid_text(colour(kLight1));
    e.outline = outline(colour(kAccent1), 1);
  } else if (name == "hollow") {
    e.fill = TextFillNone{};
    e.outline = outline(colour(kDark2), 1);
  } else if (name == "gradient") {
    e.fill = two_stop_gradient(colour(kAccent1), colour(kAccent4));
  } else if (name == "shadowed") {
    e.fill = solid_text(colour(kDark2));
    Shadow s;
    s.color = Rgb{0, 0, 0};
    s.transparency = 55;
    s.blur = 3;
    s.distance = 3;
    s.angle = 45;
    s.rot_with_shape = false;
    e.shadow = s;
  } else if (name == "glowing") {
    e.fill = solid_text(colour(kLight1));
    e.outline = outline(colour(kAccent1), 0.5f);
    e.glow = Glow{colour(kAccent1), 6, 55};
  } else if (name == "reflected") {
    e.fill = solid_text(colour(kAccent1));
    e.reflection = Reflection{50, 50, 0, 0.5f};
  } else if (name == "sunset") {
    e.fill = two_stop_gradient(colour(kAccent2), colour(kAccent5));
    e.outline = outline(colour(kDark2), 0.5f);
  } else {
    return std::nullopt;
  }
  return e;
}

}  // namespace inkwright::doc
