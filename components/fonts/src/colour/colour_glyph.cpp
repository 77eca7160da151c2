// Colour glyphs through the font library: the COLR paint graph walked into
// the recording painter, else a bitmap from the colour strikes.
#include <cmath>
#include <numbers>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_COLOR_H

#include "catalog/sfnt.h"
#include "fonts/colour.h"
#include "fonts/resolve_metrics.h"
#include "resolve/freetype_face.h"

namespace inkwright::fonts {

using detail::tag32;

namespace {

// A graph deeper than this is taken as a cycle through colour glyph references.
constexpr int kMaxPaintDepth = 64;

double fixed(FT_Fixed v) { return static_cast<double>(v) / 65536.0; }
double f2dot14(FT_F2Dot14 v) { return static_cast<double>(v) / 16384.0; }

// Font space has y up; the recorded list has y down like glyph outlines.
PaintPoint point(const FT_Vector& v) { return {fixed(v.x), -fixed(v.y)}; }
Affine flipped(double xx, double yx, double xy, double yy, double dx, double dy) {
  return {xx, -yx, -xy, yy, dx, -dy};
}

GradientExtend extend_of(FT_PaintExtend e) {
  switch (e) {
    case FT_COLR_PAINT_EXTEND_REPEAT: return GradientExtend::Repeat;
    case FT_COLR_PAINT_EXTEND_REFLECT: return GradientExtend::Reflect;
    default: return GradientExtend::Pad;
  }
}

PaletteColour colour_of(const FT_ColorIndex& c) {
  return {c.palette_index, static_cast<float>(f2dot14(c.alpha))};
}

class Walker {
 public:
  Walker(FT_Face face, PaintRecorder& recorder) : m_face(face), m_recorder(recorder) {}

  void walk(FT_OpaquePaint opaque, int depth) {
    if (depth > kMaxPaintDepth) return m_recorder.fail();
    FT_COLR_Paint paint{};
    if (FT_Get_Paint(m_face, opaque, &paint) == 0) return m_recorder.fail();
    switch (paint.format) {
      case FT_COLR_PAINTFORMAT_COLR_LAYERS: {
        FT_LayerIterator it = paint.u.colr_layers.layer_iterator;
        FT_OpaquePaint child{nullptr, 0};
        while (FT_Get_Paint_Layers(m_face, &it, &child) != 0) walk(child, depth + 1);
        return;
      }
      case FT_COLR_PAINTFORMAT_SOLID:
        return m_recorder.fill(colour_of(paint.u.solid.color));
      case FT_COLR_PAINTFORMAT_LINEAR_GRADIENT: {
        const auto& g = paint.u.linear_gradient;
        LinearGradient<PaletteColour> out;
        // Reduce the three-point form to two points: the gradient runs from
        // p0 along p0->p1 projected onto the normal of p0->p2.
        const double x0 = fixed(g.p0.x), y0 = fixed(g.p0.y);
        const double x1 = fixed(g.p1.x), y1 = fixed(g.p1.y);
        const double nx = -(fixed(g.p2.y) - y0), ny = fixed(g.p2.x) - x0;
        const double nn = nx * nx + ny * ny;
        double px = x1, py = y1;
        if (nn > 0) {
          const double k = ((x1 - x0) * nx + (y1 - y0) * ny) / nn;
          px = x0 + k * nx;
          py = y0 + k * ny;
        }
        out.p0 = {x0, -y0};
        out.p1 = {px, -py};
        out.extend = extend_of(g.colorline.extend);
        read_stops(g.colorline, out.stops);
        return m_recorder.fill(out);
      }
      case FT_COLR_PAINTFORMAT_RADIAL_GRADIENT: {
        const auto& g = paint.u.radial_gradient;
        RadialGradient<PaletteColour> out;
        out.c0 = point(g.c0);
        out.r0 = fixed(g.r0);
        out.c1 = point(g.c1);
        out.r1 = fixed(g.r1);
        out.extend = extend_of(g.colorline.extend);
        read_stops(g.colorline, out.stops);
        return m_recorder.fill(out);
      }
      case FT_COLR_PAINTFORMAT_SWEEP_GRADIENT: {
        const auto& g = paint.u.sweep_gradient;
        SweepGradient<PaletteColour> out;
        out.centre = point(g.center);
        out.start_angle = fixed(g.start_angle) * 180.0;
        out.end_angle = fixed(g.end_angle) * 180.0;
        out.extend = extend_of(g.colorline.extend);
        read_stops(g.colorline, out.stops);
        return m_recorder.fill(out);
      }
      case FT_COLR_PAINTFORMAT_GLYPH:
        m_recorder.push_clip_glyph(paint.u.glyph.glyphID);
        walk(paint.u.glyph.paint, depth + 1);
        return m_recorder.pop_clip();
      case FT_COLR_PAINTFORMAT_COLR_GLYPH: {
        FT_OpaquePaint sub{nullptr, 0};
        if (FT_Get_Color_Glyph_Paint(m_face, paint.u.colr_glyph.glyphID, FT_COLOR_NO_ROOT_TRANSFORM, &sub) == 0)
          return m_recorder.fail();
        return walk(sub, depth + 1);
      }
      case FT_COLR_PAINTFORMAT_TRANSFORM: {
        const FT_Affine23& a = paint.u.transform.affine;
        return transformed(flipped(fixed(a.xx), fixed(a.yx), fixed(a.xy), fixed(a.yy), fixed(a.dx), fixed(a.dy)),
                           paint.u.transform.paint, depth);
      }
      case FT_COLR_PAINTFORMAT_TRANSLATE: {
        const auto& t = paint.u.translate;
        return transformed(flipped(1, 0, 0, 1, fixed(t.dx), fixed(t.dy)), t.paint, depth);
      }
      case FT_COLR_PAINTFORMAT_SCALE: {
        const auto& s = paint.u.scale;
        const double sx = fixed(s.scale_x), sy = fixed(s.scale_y);
        const double cx = fixed(s.center_x), cy = fixed(s.center_y);
        return transformed(flipped(sx, 0, 0, sy, cx - sx * cx, cy - sy * cy), s.paint, depth);
      }
      case FT_COLR_PAINTFORMAT_ROTATE: {
        const auto& r = paint.u.rotate;
        const double angle = fixed(r.angle) * std::numbers::pi;
        const double c = std::cos(angle), s = std::sin(angle);
        const double cx = fixed(r.center_x), cy = fixed(r.center_y);
        return transformed(flipped(c, s, -s, c, cx - c * cx + s * cy, cy - s * cx - c * cy), r.paint, depth);
      }
      case FT_COLR_PAINTFORMAT_SKEW: {
        const auto& k = paint.u.skew;
        const double xy = std::tan(-fixed(k.x_skew_angle) * std::numbers::pi);
        const double yx = std::tan(fixed(k.y_skew_angle) * std::numbers::pi);
        const double cx = fixed(k.center_x), cy = fixed(k.center_y);
        return transformed(flipped(1, yx, xy, 1, -xy * cy, -yx * cx), k.paint, depth);
      }
      case FT_COLR_PAINTFORMAT_COMPOSITE: {
        const auto& c = paint.u.composite;
        m_recorder.push_layer(FT_COLR_COMPOSITE_SRC_OVER);
        walk(c.backdrop_paint, depth + 1);
        m_recorder.push_layer(static_cast<std::uint8_t>(c.composite_mode));
        walk(c.source_paint, depth + 1);
        m_recorder.pop_layer();
        return m_recorder.pop_layer();
      }
      default:
        return m_recorder.fail();
    }
  }

 private:
  void transformed(const Affine& t, FT_OpaquePaint child, int depth) {
    m_recorder.push_transform(t);
    walk(child, depth + 1);
    m_recorder.pop_transform();
  }

  template <class Stops>
  void read_stops(FT_ColorLine line, Stops& out) {
    FT_ColorStop stop{};
    while (FT_Get_Colorline_Stops(m_face, &stop, &line.color_stop_iterator) != 0)
      out.push_back({static_cast<float>(f2dot14(stop.stop_offset)), colour_of(stop.color)});
  }

  FT_Face m_face;
  PaintRecorder& m_recorder;
};

/// The COLR paint list of the glyph; none when the glyph has no colour form
/// there or its painting is unusable.
/// Paints the version 0 layers of the glyph; false when the glyph has none.
bool colr_v0_layers(detail::Bytes colr, std::uint32_t glyph, PaintRecorder& recorder) {
  using detail::be16;
  using detail::be32;
  const std::size_t bases = be16(colr, 2);
  const std::size_t base_at = be32(colr, 4);
  const std::size_t layer_at = be32(colr, 8);
  const std::size_t layers = be16(colr, 12);
  if (base_at > colr.size() || bases > (colr.size() - base_at) / 6) return false;
  if (layer_at > colr.size() || layers > (colr.size() - layer_at) / 4) return false;
  // Records are sorted by glyph id.
  std::size_t lo = 0, hi = bases;
  while (lo < hi) {
    const std::size_t mid = (lo + hi) / 2;
    const std::uint32_t id = be16(colr, base_at + 6 * mid);
    if (id < glyph) lo = mid + 1;
    else hi = mid;
  }
  if (lo == bases || be16(colr, base_at + 6 * lo) != glyph) return false;
  const std::size_t first = be16(colr, base_at + 6 * lo + 2);
  const std::size_t count = be16(colr, base_at + 6 * lo + 4);
  if (count == 0 || first + count > layers) return false;
  for (std::size_t i = first; i < first + count; ++i) {
    const std::size_t at = layer_at + 4 * i;
    recorder.fill_glyph(be16(colr, at), std::nullopt, PaletteColour{be16(colr, at + 2), 1.0F});
  }
  return true;
}

std::optional<std::vector<PaintCommand>> colr_paint(const FontFace& face, FT_Face ft, detail::Bytes colr,
                                                    std::uint32_t glyph, std::vector<Rgba> palette) {
  PaintRecorder recorder([&face](std::uint32_t g) { return draw_glyph_outline(face, g); }, std::move(palette));
  FT_OpaquePaint root{nullptr, 0};
  if (FT_Get_Color_Glyph_Paint(ft, glyph, FT_COLOR_NO_ROOT_TRANSFORM, &root) != 0) {
    Walker(ft, recorder).walk(root, 0);
    return std::move(recorder).finish();
  }
  // Version 0 layers are read here rather than through the font library,
  // which drops the whole COLR table when the palette table is damaged.
  if (!colr_v0_layers(colr, glyph, recorder)) return std::nullopt;
  return std::move(recorder).finish();
}

std::optional<BitmapGlyphImage> strike_bitmap(const FontFace& face, FT_Face ft, std::uint32_t glyph, float ppem) {
  if (!FT_HAS_FIXED_SIZES(ft) || ft->num_fixed_sizes <= 0) return std::nullopt;
  const double want = (std::isfinite(ppem) && ppem > 0) ? std::min(ppem, 4096.0F) : 64.0;
  // The smallest strike at least as large as asked, else the largest.
  int best = -1;
  for (int i = 0; i < ft->num_fixed_sizes; ++i) {
    const double size = static_cast<double>(ft->available_sizes[i].y_ppem) / 64.0;
    if (best < 0) {
      best = i;
      continue;
    }
    const double best_size = static_cast<double>(ft->available_sizes[best].y_ppem) / 64.0;
    const bool fits = size >= want, best_fits = best_size >= want;
    if ((fits && (!best_fits || size < best_size)) || (!fits && !best_fits && size > best_size)) best = i;
  }
  if (FT_Select_Size(ft, best) != 0) return std::nullopt;
  if (FT_Load_Glyph(ft, glyph, FT_LOAD_COLOR) != 0) return std::nullopt;
  const FT_GlyphSlot slot = ft->glyph;
  if (slot->format != FT_GLYPH_FORMAT_BITMAP || slot->bitmap.pixel_mode != FT_PIXEL_MODE_BGRA) return std::nullopt;
  const FT_Bitmap& bm = slot->bitmap;
  if (bm.buffer == nullptr || bm.pitch <= 0) return std::nullopt;
  std::vector<std::uint8_t> pixels;
  pixels.reserve(std::size_t{bm.width} * bm.rows * 4);
  for (unsigned row = 0; row < bm.rows; ++row) {
    const std::uint8_t* src = bm.buffer + static_cast<std::size_t>(row) * static_cast<std::size_t>(bm.pitch);
    pixels.insert(pixels.end(), src, src + std::size_t{bm.width} * 4);
  }
  BitmapGlyph input;
  input.kind = BitmapKind::Bgra;
  input.data = pixels;
  input.width = bm.width;
  input.height = bm.rows;
  input.ppem_x = static_cast<float>(ft->size->metrics.x_ppem);
  input.ppem_y = static_cast<float>(ft->size->metrics.y_ppem);
  input.inner_bearing_x = slot->bitmap_left;
  input.inner_bearing_y = slot->bitmap_top;
  return bitmap_glyph_image(input, face.units_per_em);
}

}  // namespace

std::optional<ColorGlyphImage> color_glyph_image(const FontFace& face, std::uint32_t glyph, float ppem) {
  const auto font = detail::Sfnt::open(face.data.bytes(), face.index);
  if (!font) return std::nullopt;
  detail::FreeTypeFace ft(face);
  if (!ft) return std::nullopt;
  if (const auto colr = font->table(tag32("COLR")); colr && colr->size() >= 14) {
    const auto cpal = font->table(tag32("CPAL"));
    auto palette = cpal ? first_palette(*cpal) : std::vector<Rgba>{};
    if (auto list = colr_paint(face, ft.get(), *colr, glyph, std::move(palette))) return ColorGlyphImage{std::move(*list)};
  }
  const bool has_strikes = font->table(tag32("sbix")) || (font->table(tag32("CBLC")) && font->table(tag32("CBDT"))) ||
                           (font->table(tag32("EBLC")) && font->table(tag32("EBDT")));
  if (!has_strikes) return std::nullopt;
  auto image = strike_bitmap(face, ft.get(), glyph, ppem);
  if (!image) return std::nullopt;
  return ColorGlyphImage{std::move(*image)};
}

}  // namespace inkwright::fonts
