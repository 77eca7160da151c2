// Values written as text in style sources: CSS-like colours and data URLs,
// shared by the readers of markup formats.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include <doc/colour.h>

namespace inkwright::formats {

/// "#rgb", "#rgba", "#rrggbb", "#rrggbbaa", rgb()/rgba(), hsl()/hsla() and the
/// basic colour names; nothing when the text is not a colour.
[[nodiscard]] std::optional<doc::Rgb> parse_css_color(std::string_view text);

/// One rgb() component: a number 0-255 or a percentage; nothing when not a number.
[[nodiscard]] std::optional<std::uint8_t> parse_rgb_component(std::string_view text);

/// HSL (degrees, fractions 0-1) to RGB.
[[nodiscard]] doc::Rgb hsl_to_rgb(double hue, double saturation, double lightness);

/// A number or a percentage as a fraction limited to 0-1.
[[nodiscard]] std::optional<double> parse_fraction(std::string_view text);

/// The bytes of a "data:" URL, base64 or percent-encoded; nothing otherwise.
[[nodiscard]] std::optional<std::vector<std::uint8_t>> decode_data_url(std::string_view url);

/// Base64 of either alphabet; white space skipped, "=" ends the data; any
/// other byte fails.
[[nodiscard]] std::optional<std::vector<std::uint8_t>> base64_decode_lenient(std::string_view text);

}  // namespace inkwright::formats
