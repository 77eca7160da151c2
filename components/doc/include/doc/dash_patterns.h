// Outline dash styles: reading DrawingML preset names and turning a style and
// a line width into the dash and gap lengths that are drawn.
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include <doc/drawing.h>

namespace inkwright::doc {

/// Native names of the dash styles, in enumeration order (Custom is written
/// as an object instead).
inline constexpr std::array<std::string_view, 12> kDashStyleNames = {
    "solid",       "dot",           "dash",           "longDash",      "dashDot",          "longDashDot",
    "longDashDotDot", "systemDash", "systemDot", "systemDashDot", "systemDashDotDot", "custom"};

/// The preset a DrawingML name gives (exact bytes); anything else is Solid.
[[nodiscard]] LineDash line_dash_from_name(std::string_view name);

/// Dash, gap, dash, gap ... in points for a line `width` points wide; empty
/// for Solid. The width is bounded to 0.25..200 (not finite: 0.75) and every
/// length to 0.01..20000; a custom pattern uses its first 64 pairs.
[[nodiscard]] std::vector<float> dash_pattern(const LineDash& dash, float width);

}  // namespace inkwright::doc
