// Limits of shape fills (solid colours and gradients of shapes and outlines)
// and the named WordArt text styles built from a theme palette.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string_view>

#include <doc/colour.h>
#include <doc/drawing.h>
#include <doc/text_effects.h>

namespace inkwright::doc {

/// The fill of a drawing shape or of its outline: solid, or a shared gradient.
using ShapeFill = Fill;

/// The bounded fill. Transparencies and stop positions go to 0..100 (not finite:
/// 0); a gradient keeps its first 10 stops, sorted stably by position; a
/// gradient without stops gives no fill and one with a single stop becomes a
/// solid fill; a linear angle ends in [0, 360); focus and tile numbers go to
/// -1000..1000.
[[nodiscard]] std::optional<ShapeFill> normalize_fill(const ShapeFill& fill);

/// Theme colours in colour-scheme order: dark 1, light 1, dark 2, light 2,
/// accent 1-6, hyperlink, followed hyperlink.
inline constexpr std::array<Rgb, 12> kDefaultThemePalette = {{
    {0x00, 0x00, 0x00}, {0xFF, 0xFF, 0xFF}, {0x0E, 0x28, 0x41}, {0xE8, 0xE8, 0xE8},
    {0x15, 0x60, 0x82}, {0xE9, 0x71, 0x32}, {0x19, 0x6B, 0x24}, {0x0F, 0x9E, 0xD5},
    {0xA0, 0x2B, 0x93}, {0x4E, 0xA7, 0x2E}, {0x46, 0x78, 0x86}, {0x96, 0x60, 0x7D},
}};

/// A named text style of the WordArt gallery and the label the gallery shows.
struct TextStylePreset {
  std::string_view name;
  std::string_view label;
};
/// The gallery's styles, in gallery order.
inline constexpr std::array<TextStylePreset, 8> kTextStylePresets = {{
    {"solid", "Solid Accent"},
    {"outlined", "Light with Outline"},
    {"hollow", "Hollow"},
    {"gradient", "Accent Gradient"},
    {"shadowed", "Dark with Shadow"},
    {"glowing", "Soft Glow"},
    {"reflected", "Accent with Reflection"},
    {"sunset", "Warm Gradient with Outline"},
}};
/// The style the WordArt insertion uses when none is given.
inline constexpr std::string_view kDefaultTextStyle = "solid";

/// The text effects of a named style (exact, case-sensitive name) with colours
/// from `palette`; an index past its end takes the default palette's colour.
/// None for an unknown name.
[[nodiscard]] std::optional<TextEffects> text_effect_preset(std::string_view name, std::span<const Rgb> palette);

}  // namespace inkwright::doc
