// Number conversions shared by the property writers: clamp, scale, round half
// away from zero, and decimal text. A value that is not a number gives 0.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include <doc/colour.h>

namespace inkwright::docx::wunits {

/// Clamps `v` to lo..hi, multiplies by `scale` and rounds half away from zero;
/// NaN gives 0.
[[nodiscard]] inline std::int64_t scaled(double v, double lo, double hi, double scale) {
  if (std::isnan(v)) return 0;
  return static_cast<std::int64_t>(std::llround(std::clamp(v, lo, hi) * scale));
}

[[nodiscard]] inline std::string num(std::int64_t v) { return std::to_string(v); }

/// Twentieths of a point of a length held to lo..hi points.
[[nodiscard]] inline std::string twips(double v, double lo = -14400.0, double hi = 14400.0) {
  return num(scaled(v, lo, hi, 20.0));
}
/// Twentieths of a point of a length held to 0..14400.
[[nodiscard]] inline std::string positive_twips(double v) { return twips(v, 0.0, 14400.0); }
/// Twentieths of a point of the magnitude of a length, at most 14400 points.
[[nodiscard]] inline std::string magnitude_twips(double v) { return twips(std::fabs(v), 0.0, 14400.0); }

[[nodiscard]] inline std::string hex(doc::Rgb c) { return doc::rgb_to_hex(c); }

[[nodiscard]] inline std::string_view flag01(bool v) { return v ? "1" : "0"; }

}  // namespace inkwright::docx::wunits
