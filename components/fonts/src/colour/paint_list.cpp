// The recording painter, its usability check, the first CPAL palette and the
// placement of colour bitmaps.
#include <algorithm>
#include <cmath>

#include "catalog/sfnt.h"
#include "fonts/colour.h"
#include "fonts/name_key.h"

namespace inkwright::fonts {

void PaintRecorder::append(PaintCommand command) {
  // Once full, everything later is dropped and the whole list is unusable.
  if (m_commands.size() >= kMaxCommands) {
    m_failed = true;
    return;
  }
  m_commands.push_back(std::move(command));
}

void PaintRecorder::push_clip_glyph(std::uint32_t glyph) {
  append(PushClip{m_outlines ? m_outlines(glyph) : GlyphPath{}});
}

void PaintRecorder::push_clip_box(double x0, double y0, double x1, double y1) {
  GlyphPath box;
  box.elements = {PathMoveTo{{x0, y0}}, PathLineTo{{x1, y0}}, PathLineTo{{x1, y1}}, PathLineTo{{x0, y1}},
                  PathClose{}};
  append(PushClip{std::move(box)});
}

PaintColour PaintRecorder::resolve(const PaletteColour& c) const {
  const float a = std::isfinite(c.alpha) ? std::clamp(c.alpha, 0.0F, 1.0F) : 1.0F;
  PaintColour out;
  if (c.index == 0xFFFF) {
    out.foreground = true;
    out.foreground_alpha = a;
    return out;
  }
  if (c.index >= m_palette.size()) return out;  // transparent black
  const Rgba entry = m_palette[c.index];
  out.rgba = entry;
  out.rgba.a = static_cast<std::uint8_t>(std::clamp(std::round(a * static_cast<float>(entry.a)), 0.0F, 255.0F));
  return out;
}

namespace {

template <class G>
auto convert_stops(const G& gradient, const PaintRecorder& recorder) {
  std::vector<ColourStop<PaintColour>> stops;
  stops.reserve(gradient.stops.size());
  for (const auto& s : gradient.stops)
    if (std::isfinite(s.offset)) stops.push_back({s.offset, recorder.resolve(s.colour)});
  std::stable_sort(stops.begin(), stops.end(),
                   [](const auto& a, const auto& b) { return stop_offset_less(a.offset, b.offset); });
  return stops;
}

}  // namespace

Brush PaintRecorder::convert(const ReaderBrush& brush) const {
  return std::visit(
      [&](const auto& b) -> Brush {
        using T = std::decay_t<decltype(b)>;
        if constexpr (std::is_same_v<T, PaletteColour>) {
          return resolve(b);
        } else if constexpr (std::is_same_v<T, LinearGradient<PaletteColour>>) {
          return LinearGradient<PaintColour>{b.p0, b.p1, b.extend, convert_stops(b, *this)};
        } else if constexpr (std::is_same_v<T, RadialGradient<PaletteColour>>) {
          return RadialGradient<PaintColour>{b.c0, b.r0, b.c1, b.r1, b.extend, convert_stops(b, *this)};
        } else {
          return SweepGradient<PaintColour>{b.centre, b.start_angle, b.end_angle, b.extend,
                                            convert_stops(b, *this)};
        }
      },
      brush);
}

void PaintRecorder::fill(const ReaderBrush& brush) { append(Fill{convert(brush)}); }

void PaintRecorder::fill_glyph(std::uint32_t glyph, const std::optional<Affine>& transform,
                               const ReaderBrush& brush) {
  push_clip_glyph(glyph);
  if (transform) {
    push_transform(*transform);
    fill(brush);
    pop_transform();
  } else {
    fill(brush);
  }
  pop_clip();
}

std::optional<std::vector<PaintCommand>> PaintRecorder::finish() && {
  if (m_failed) return std::nullopt;
  // One depth over all three push and pop pairs: the renderer keeps one stack.
  long depth = 0;
  for (const auto& c : m_commands) {
    switch (c.index()) {
      case 0: case 2: case 4: ++depth; break;
      case 1: case 3: case 5: --depth; break;
      default: break;
    }
    if (depth < 0) return std::nullopt;
  }
  if (depth != 0) return std::nullopt;
  return std::move(m_commands);
}

std::optional<BitmapGlyphImage> bitmap_glyph_image(const BitmapGlyph& glyph, double units_per_em) {
  if (glyph.width < 1 || glyph.width > 2048 || glyph.height < 1 || glyph.height > 2048) return std::nullopt;
  BitmapGlyphImage image;
  image.kind = glyph.kind;
  if (glyph.kind == BitmapKind::Bgra) {
    const std::size_t need = std::size_t{glyph.width} * glyph.height * 4;
    if (glyph.data.size() < need) return std::nullopt;
    image.bytes.assign(glyph.data.begin(), glyph.data.begin() + static_cast<std::ptrdiff_t>(need));
  } else if (glyph.kind == BitmapKind::Png) {
    image.bytes.assign(glyph.data.begin(), glyph.data.end());
  } else {
    return std::nullopt;
  }
  const auto usable = [](double v) { return std::isfinite(v) && v > 0; };
  if (!usable(units_per_em) || !usable(glyph.ppem_x) || !usable(glyph.ppem_y)) return std::nullopt;
  const double sx = units_per_em / glyph.ppem_x;
  const double sy = units_per_em / glyph.ppem_y;
  const double left = glyph.outer_bearing_x + glyph.inner_bearing_x * sx;
  double m = glyph.outer_bearing_y + glyph.inner_bearing_y * sy;
  if (glyph.bottom_left_origin) m += glyph.height * sy;
  const double right = left + glyph.width * sx;
  const double bottom = glyph.height * sy - m;
  if (!std::isfinite(left) || !std::isfinite(m) || !std::isfinite(right) || !std::isfinite(bottom))
    return std::nullopt;
  image.left = left;
  image.top = -m;
  image.right = right;
  image.bottom = bottom;
  image.pixel_width = glyph.width;
  image.pixel_height = glyph.height;
  image.ppem = glyph.ppem_y;
  return image;
}

std::vector<Rgba> first_palette(std::span<const std::uint8_t> cpal) {
  using detail::be16;
  using detail::be32;
  if (cpal.size() < 12) return {};
  const std::size_t entries = be16(cpal, 2);
  const std::size_t palettes = be16(cpal, 4);
  const std::size_t records = be16(cpal, 6);
  const std::size_t offset = be32(cpal, 8);
  if (palettes == 0 || entries == 0 || 12 + 2 * palettes > cpal.size()) return {};
  if (offset == 0 || offset > cpal.size() || records * 4 > cpal.size() - offset) return {};
  const std::size_t first = be16(cpal, 12);
  if (first + entries > records) return {};
  std::vector<Rgba> palette;
  palette.reserve(entries);
  for (std::size_t i = 0; i < entries; ++i) {
    const std::size_t at = offset + 4 * (first + i);
    palette.push_back({cpal[at + 2], cpal[at + 1], cpal[at], cpal[at + 3]});
  }
  return palette;
}

}  // namespace inkwright::fonts
