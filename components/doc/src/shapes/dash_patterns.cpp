// Dash presets and their lengths.
#include <doc/dash_patterns.h>

#include <algorithm>
#include <cmath>
#include <span>

#include <doc/small_routines.h>

namespace inkwright::doc {

namespace {

struct Preset {
  DashStyle style;
  std::string_view drawingml;
  std::array<float, 6> lengths;  ///< in line widths: dash, gap, ...
  std::size_t count;
};

constexpr std::array<Preset, 10> kPresets = {{
    {DashStyle::Dot, "dot", {1, 3}, 2},
    {DashStyle::Dash, "dash", {4, 3}, 2},
    {DashStyle::LongDash, "lgDash", {8, 3}, 2},
    {DashStyle::DashDot, "dashDot", {4, 3, 1, 3}, 4},
    {DashStyle::LongDashDot, "lgDashDot", {8, 3, 1, 3}, 4},
    {DashStyle::LongDashDotDot, "lgDashDotDot", {8, 3, 1, 3, 1, 3}, 6},
    {DashStyle::SystemDash, "sysDash", {3, 1}, 2},
    {DashStyle::SystemDot, "sysDot", {1, 1}, 2},
    {DashStyle::SystemDashDot, "sysDashDot", {3, 1, 1, 1}, 4},
    {DashStyle::SystemDashDotDot, "sysDashDotDot", {3, 1, 1, 1, 1, 1}, 6},
}};

constexpr float kMinLength = 0.01f;
constexpr float kMaxLength = 20000.0f;

float bounded_width(float width) {
  if (!std::isfinite(width)) return 0.75f;
  return std::min(std::max(width, 0.25f), 200.0f);
}

}  // namespace

LineDash line_dash_from_name(std::string_view name) {
  for (const Preset& p : kPresets)
    if (p.drawingml == name) return LineDash{p.style, {}};
  return LineDash{};
}

std::vector<float> dash_pattern(const LineDash& dash, float width) {
  if (dash.style == DashStyle::Solid) return {};
  // Custom lengths are bounded the same way by the shared routine.
  if (dash.style == DashStyle::Custom) return custom_dash_lengths(dash.custom, width);
  const float w = bounded_width(width);
  std::vector<float> out;
  for (const Preset& p : kPresets) {
    if (p.style != dash.style) continue;
    for (std::size_t i = 0; i < p.count; ++i) out.push_back(std::min(std::max(p.lengths[i] * w, kMinLength), kMaxLength));
    break;
  }
  return out;
}

}  // namespace inkwright::doc
