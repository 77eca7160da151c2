// Glyph effects of a run (fill, outline, shadow, glow, reflection) and the
// small records they share with drawing effects (GradStop, Shadow, Glow).
// These records are defined here once; drawing and shape-effect records reuse
// GradStop, Shadow and Glow rather than declaring their own.
#pragma once

#include <optional>
#include <tuple>
#include <variant>
#include <vector>

#include <doc/colour.h>
#include <doc/record_fields.h>
#include <doc/out_of_line.h>

namespace inkwright::doc {

/// One colour stop of a gradient; pos and transparency in percent.
struct GradStop {
  float pos = 0;
  Rgb color{};
  float transparency = 0;
  static constexpr auto fields = FieldList{
      field("pos", &GradStop::pos), field("color", &GradStop::color),
      field("transparency", &GradStop::transparency)};
  friend bool operator==(const GradStop& a, const GradStop& b);
};

/// Glyph fill: none (hollow), solid, or a linear gradient. JSON tag key "type".
struct TextFillNone {
  static constexpr auto fields = FieldList{};
  friend bool operator==(const TextFillNone&, const TextFillNone&) { return true; }
};
struct TextFillSolid {
  Rgb color{};
  float transparency = 0;
  static constexpr auto fields = FieldList{
      field("color", &TextFillSolid::color), field("transparency", &TextFillSolid::transparency)};
  friend bool operator==(const TextFillSolid& a, const TextFillSolid& b);
};
struct TextFillGradient {
  std::vector<GradStop> stops;
  float angle = 0;
  static constexpr auto fields = FieldList{
      field("stops", &TextFillGradient::stops), field("angle", &TextFillGradient::angle)};
  friend bool operator==(const TextFillGradient& a, const TextFillGradient& b);
};
using TextFill = std::variant<TextFillNone, TextFillSolid, TextFillGradient>;
inline constexpr std::array<std::string_view, 3> kTextFillTags = {"none", "solid", "gradient"};

struct TextOutline {
  std::optional<Rgb> color;
  float width = 0;
  float transparency = 0;
  static constexpr auto fields = FieldList{
      field("color", &TextOutline::color), field("width", &TextOutline::width),
      field("transparency", &TextOutline::transparency)};
  friend bool operator==(const TextOutline& a, const TextOutline& b);
};

struct Shadow {
  Rgb color{};
  float transparency = 0;
  float blur = 0;
  float distance = 0;
  float angle = 0;
  bool rot_with_shape = false;
  static constexpr auto fields = FieldList{
      field("color", &Shadow::color), field("transparency", &Shadow::transparency),
      field("blur", &Shadow::blur), field("distance", &Shadow::distance),
      field("angle", &Shadow::angle), field("rotWithShape", &Shadow::rot_with_shape)};
  friend bool operator==(const Shadow& a, const Shadow& b);
};

struct Glow {
  Rgb color{};
  float size = 0;
  float transparency = 0;
  static constexpr auto fields = FieldList{
      field("color", &Glow::color), field("size", &Glow::size),
      field("transparency", &Glow::transparency)};
  friend bool operator==(const Glow& a, const Glow& b);
};

struct Reflection {
  float transparency = 0;
  float size = 0;
  float distance = 0;
  float blur = 0;
  static constexpr auto fields = FieldList{
      field("transparency", &Reflection::transparency), field("size", &Reflection::size),
      field("distance", &Reflection::distance), field("blur", &Reflection::blur)};
  friend bool operator==(const Reflection& a, const Reflection& b);
};

/// Effects of a run's glyphs; every member optional.
struct TextEffects {
  std::optional<TextFill> fill;
  std::optional<TextOutline> outline;
  std::optional<Shadow> shadow;
  std::optional<Glow> glow;
  std::optional<Reflection> reflection;
  static constexpr auto fields = FieldList{
      field<kJsonOmitUnset>("fill", &TextEffects::fill),
      field<kJsonOmitUnset>("outline", &TextEffects::outline),
      field<kJsonOmitUnset>("shadow", &TextEffects::shadow),
      field<kJsonOmitUnset>("glow", &TextEffects::glow),
      field<kJsonOmitUnset>("reflection", &TextEffects::reflection)};
  friend bool operator==(const TextEffects& a, const TextEffects& b);
};

[[nodiscard]] inline TextEffects text_effects_clone(const TextEffects& e) { return e; }
[[nodiscard]] inline bool text_effects_eq(const TextEffects& a, const TextEffects& b) { return a == b; }
/// Each member set in `upper` replaces the base's member as a whole.
inline void text_effects_overlay(TextEffects& base, const TextEffects& upper) { record_overlay(base, upper); }

}  // namespace inkwright::doc
