// Colours of the formatting records: plain RGB triples, the run text colour that
// may be automatic, highlight names, and the text forms and transforms of colours.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace inkwright::doc {

/// Three bytes red, green, blue; no alpha and no automatic state.
struct Rgb {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  friend constexpr bool operator==(const Rgb&, const Rgb&) = default;
};

/// The text colour of a run: automatic (the renderer decides) or an Rgb.
struct Color {
  enum class Kind : std::uint8_t { Auto, Rgb };
  Kind kind = Kind::Auto;
  Rgb rgb{};  ///< meaningful only when kind is Rgb

  static constexpr Color automatic() { return Color{}; }
  static constexpr Color from_rgb(Rgb c) { return Color{Kind::Rgb, c}; }
  [[nodiscard]] constexpr bool is_auto() const { return kind == Kind::Auto; }
  friend constexpr bool operator==(const Color& a, const Color& b) {
    return a.kind == b.kind && (a.kind == Kind::Auto || a.rgb == b.rgb);
  }
};

/// Highlight colours; `None` is an explicit absence of highlight.
enum class Highlight : std::uint8_t {
  None, Yellow, BrightGreen, Turquoise, Pink, Blue, Red, DarkBlue, Teal, Green, Violet,
  DarkRed, DarkYellow, Gray50, Gray25, Black, White,
};
inline constexpr std::array<std::string_view, 17> kHighlightNames = {
    "none", "yellow", "brightGreen", "turquoise", "pink", "blue", "red", "darkBlue", "teal",
    "green", "violet", "darkRed", "darkYellow", "gray50", "gray25", "black", "white"};
constexpr std::span<const std::string_view> enum_names(Highlight) { return kHighlightNames; }

/// Six hexadecimal digits, optionally after one "#", with white space around
/// trimmed; anything else gives nothing.
[[nodiscard]] std::optional<Rgb> color_from_hex(std::string_view text);
/// "auto" or "automatic" in any ASCII case (untrimmed) gives Auto; otherwise the
/// hexadecimal form decides.
[[nodiscard]] std::optional<Color> color_from_str(std::string_view text);
/// Six upper-case hexadecimal digits, no "#".
[[nodiscard]] std::string rgb_to_hex(Rgb c);
/// DOCX highlight value names (exact); unknown names give None.
[[nodiscard]] Highlight highlight_from_ooxml(std::string_view text);
/// Named colour transforms ("tint", "shade", "lumMod", "lumOff", "satMod") with a
/// fraction; an unknown name returns the colour unchanged.
[[nodiscard]] Rgb apply_color_transform(Rgb c, std::string_view name, double x);
/// Hue, saturation and lightness as fractions to an Rgb; never fails.
[[nodiscard]] Rgb hsl_to_rgb(double h, double s, double l);

}  // namespace inkwright::doc
