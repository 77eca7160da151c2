// Colour glyphs for the renderer: a glyph's COLR paint graph recorded as a
// flat, balanced list of paint commands, or its bitmap from the face's colour
// strikes placed in font units. All geometry is in font units with y pointing
// down, like glyph outlines; sweep angles are in degrees as the font gives
// them (counter-clockwise in the font's own y-up space).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <variant>
#include <vector>

#include "fonts/catalog.h"

namespace inkwright::fonts {

struct Rgba {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;
  friend bool operator==(const Rgba&, const Rgba&) = default;
};

/// A brush colour: the text's foreground colour (with an alpha to apply to
/// it), or a resolved palette colour.
struct PaintColour {
  bool foreground = false;
  float foreground_alpha = 1;  ///< 0..1, for the foreground colour
  Rgba rgba;                   ///< palette colour (unused for the foreground)
  friend bool operator==(const PaintColour&, const PaintColour&) = default;
};

/// A colour as the font reader gives it: a palette index and an alpha.
struct PaletteColour {
  std::uint16_t index = 0;  ///< 0xFFFF: the foreground colour
  float alpha = 1;
};

struct PaintPoint {
  double x = 0, y = 0;
  friend bool operator==(const PaintPoint&, const PaintPoint&) = default;
};

enum class GradientExtend : std::uint8_t { Pad, Repeat, Reflect };

template <class C>
struct ColourStop {
  float offset = 0;
  C colour;
};
template <class C>
struct LinearGradient {
  PaintPoint p0, p1;
  GradientExtend extend = GradientExtend::Pad;
  std::vector<ColourStop<C>> stops;
};
template <class C>
struct RadialGradient {
  PaintPoint c0;
  double r0 = 0;
  PaintPoint c1;
  double r1 = 0;
  GradientExtend extend = GradientExtend::Pad;
  std::vector<ColourStop<C>> stops;
};
template <class C>
struct SweepGradient {
  PaintPoint centre;
  double start_angle = 0, end_angle = 0;  ///< degrees
  GradientExtend extend = GradientExtend::Pad;
  std::vector<ColourStop<C>> stops;
};
template <class C>
using BrushOf = std::variant<C, LinearGradient<C>, RadialGradient<C>, SweepGradient<C>>;

/// A brush as the reader gives it, and as recorded (colours resolved, stops
/// with finite offsets sorted).
using ReaderBrush = BrushOf<PaletteColour>;
using Brush = BrushOf<PaintColour>;

struct Affine {
  double xx = 1, yx = 0, xy = 0, yy = 1, dx = 0, dy = 0;
  friend bool operator==(const Affine&, const Affine&) = default;
};

struct PushTransform { Affine transform; };
struct PopTransform {};
struct PushClip { GlyphPath path; };
struct PopClip {};
struct PushLayer { std::uint8_t mode = 0; };  ///< the composite mode as the reader numbers it
struct PopLayer {};
struct Fill { Brush brush; };
using PaintCommand = std::variant<PushTransform, PopTransform, PushClip, PopClip, PushLayer, PopLayer, Fill>;

/// Records painting calls into a command list of at most `kMaxCommands`.
class PaintRecorder {
 public:
  static constexpr std::size_t kMaxCommands = 20'000;
  using OutlineSource = std::function<GlyphPath(std::uint32_t glyph)>;

  PaintRecorder(OutlineSource outlines, std::vector<Rgba> palette)
      : m_outlines(std::move(outlines)), m_palette(std::move(palette)) {}

  void push_transform(const Affine& t) { append(PushTransform{t}); }
  void pop_transform() { append(PopTransform{}); }
  void push_clip_glyph(std::uint32_t glyph);
  /// A rectangle, corners in any order.
  void push_clip_box(double x0, double y0, double x1, double y1);
  void pop_clip() { append(PopClip{}); }
  void fill(const ReaderBrush& brush);
  void fill_glyph(std::uint32_t glyph, const std::optional<Affine>& transform, const ReaderBrush& brush);
  void push_layer(std::uint8_t mode) { append(PushLayer{mode}); }
  void pop_layer() { append(PopLayer{}); }

  [[nodiscard]] PaintColour resolve(const PaletteColour& c) const;
  [[nodiscard]] Brush convert(const ReaderBrush& brush) const;

  /// The list when it is usable: not over the limit, pushes and pops balanced
  /// (one depth over all three pairs, never negative).
  [[nodiscard]] std::optional<std::vector<PaintCommand>> finish() &&;
  /// Marks the recording unusable (the reader reported an error).
  void fail() { m_failed = true; }

 private:
  void append(PaintCommand command);

  OutlineSource m_outlines;
  std::vector<Rgba> m_palette;
  std::vector<PaintCommand> m_commands;
  bool m_failed = false;
};

enum class BitmapKind : std::uint8_t { Bgra, Png, Mask };

/// A bitmap glyph as the font reader hands it over.
struct BitmapGlyph {
  BitmapKind kind = BitmapKind::Mask;
  std::span<const std::uint8_t> data;
  std::uint32_t width = 0, height = 0;
  float ppem_x = 0, ppem_y = 0;
  double outer_bearing_x = 0, outer_bearing_y = 0;  ///< font units
  double inner_bearing_x = 0, inner_bearing_y = 0;  ///< pixels
  bool bottom_left_origin = false;
};

struct BitmapGlyphImage {
  BitmapKind kind = BitmapKind::Bgra;  ///< Bgra (premultiplied) or Png
  std::vector<std::uint8_t> bytes;
  double left = 0, top = 0, right = 0, bottom = 0;  ///< font units, y down
  std::uint32_t pixel_width = 0, pixel_height = 0;
  float ppem = 0;  ///< the strike's vertical pixels per em
};

/// Places a colour bitmap in font units; none for masks, sizes outside 1..2048,
/// short data, unusable scales or non-finite placement.
[[nodiscard]] std::optional<BitmapGlyphImage> bitmap_glyph_image(const BitmapGlyph& glyph, double units_per_em);

/// Palette 0 of a CPAL table as red, green, blue, alpha; empty when the table
/// or its first palette does not fit.
[[nodiscard]] std::vector<Rgba> first_palette(std::span<const std::uint8_t> cpal);

using ColorGlyphImage = std::variant<BitmapGlyphImage, std::vector<PaintCommand>>;

/// The glyph's colour form at `ppem` pixels per em: its COLR paint list, else
/// its bitmap from the strike the reader picks for the size (sizes that are
/// not positive and finite use 64, larger than 4096 use 4096); none when the
/// glyph has no colour form.
[[nodiscard]] std::optional<ColorGlyphImage> color_glyph_image(const FontFace& face, std::uint32_t glyph,
                                                               float ppem);

}  // namespace inkwright::fonts
