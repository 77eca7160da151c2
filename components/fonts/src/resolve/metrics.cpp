// Face coverage, glyph lookup, line metrics, table tests and outlines.
#include "fonts/resolve_metrics.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <string>
#include <unordered_map>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_MULTIPLE_MASTERS_H
#include FT_OUTLINE_H
#include FT_ADVANCES_H

#include "base/ascii.h"
#include "base/log.h"
#include "base/unicode.h"
#include "catalog/sfnt.h"
#include "fonts/catalog.h"
#include "resolve/freetype_face.h"

namespace inkwright::fonts {

using detail::be16;
using detail::CharMap;
using detail::Sfnt;
using detail::tag32;

namespace {

std::optional<Sfnt> open_face(const FontFace& face) { return Sfnt::open(face.data.bytes(), face.index); }

std::optional<CharMap> open_char_map(const Sfnt& font) {
  const auto cmap = font.table(tag32("cmap"));
  if (!cmap || cmap->size() < 4) return std::nullopt;
  return CharMap::open(*cmap);
}

}  // namespace

std::uint32_t face_glyph_for_char(const FontFace& face, char32_t c) {
  const auto font = open_face(face);
  if (!font) return 0;
  const auto map = open_char_map(*font);
  return map ? map->lookup(c) : 0;
}

double face_glyph_advance(const FontFace& face, std::uint32_t glyph) {
  const double half_em = 0.5 * face.units_per_em;
  detail::FreeTypeFace ft(face);
  if (!ft) return half_em;
  if (glyph >= static_cast<std::uint32_t>(ft.get()->num_glyphs)) return half_em;
  FT_Fixed advance = 0;
  if (FT_Get_Advance(ft.get(), glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING, &advance) != 0) return half_em;
  return static_cast<double>(advance);
}

namespace {

std::mutex g_metrics_mutex;
std::unordered_map<FaceId, AscentDescent> g_metrics;

std::int16_t s16(detail::Bytes b, std::size_t at) { return static_cast<std::int16_t>(be16(b, at)); }

AscentDescent read_ascent_descent(const FontFace& face) {
  AscentDescent out{std::max(face.ascent, 1.0), std::fabs(face.descent)};
  const auto font = open_face(face);
  if (!font) return out;
  const double limit = 2 * face.units_per_em;
  if (const auto hhea = font->table(tag32("hhea")); hhea && hhea->size() >= 36) {
    const double gap = s16(*hhea, 8);
    const double a1 = s16(*hhea, 4) + (gap > 0 ? gap : 0);
    const double d1 = std::fabs(static_cast<double>(s16(*hhea, 6)));
    if (a1 > 0 && a1 + d1 <= limit) return {a1, d1};
  }
  if (const auto os2 = font->table(tag32("OS/2")); os2 && os2->size() >= 78) {
    const double a2 = be16(*os2, 74);
    const double d2 = be16(*os2, 76);
    if (a2 > 0 && a2 + d2 <= limit) return {a2, d2};
  }
  return out;
}

}  // namespace

AscentDescent face_ascent_descent(const FontFace& face) {
  {
    std::lock_guard lock(g_metrics_mutex);
    if (const auto it = g_metrics.find(face.id); it != g_metrics.end()) return it->second;
  }
  const AscentDescent pair = read_ascent_descent(face);
  std::lock_guard lock(g_metrics_mutex);
  g_metrics.emplace(face.id, pair);
  return pair;
}

std::optional<AscentDescent> line_metrics_override(std::string_view family) {
  const std::string_view t = base::trim_white_space(family);
  if (base::ascii_iequals(t, "symbol") || base::ascii_iequals(t, "symbol (pcl6)"))
    return AscentDescent{1.005, 0.216};
  if (base::ascii_iequals(t, "wingdings")) return AscentDescent{0.899, 0.205};
  return std::nullopt;
}

bool face_has_color_glyphs(const FontFace& face) {
  const auto font = open_face(face);
  return font && (font->table(tag32("COLR")) || font->table(tag32("sbix")) || font->table(tag32("CBDT")));
}

bool face_has_gsub(const FontFace& face) {
  const auto font = open_face(face);
  if (!font) return false;
  const auto gsub = font->table(tag32("GSUB"));
  return gsub && gsub->size() >= 10;
}

namespace {

struct PathSink {
  GlyphPath* path;
  bool open = false;
  double scale = 1.0;
  [[nodiscard]] GlyphPoint point(const FT_Vector* v) const {
    return {static_cast<double>(v->x) * scale, -static_cast<double>(v->y) * scale};
  }
};

int on_move(const FT_Vector* to, void* user) {
  auto* sink = static_cast<PathSink*>(user);
  if (sink->open) sink->path->elements.emplace_back(PathClose{});
  sink->path->elements.emplace_back(PathMoveTo{sink->point(to)});
  sink->open = true;
  return 0;
}
int on_line(const FT_Vector* to, void* user) {
  auto* sink = static_cast<PathSink*>(user);
  sink->path->elements.emplace_back(PathLineTo{sink->point(to)});
  return 0;
}
int on_conic(const FT_Vector* control, const FT_Vector* to, void* user) {
  auto* sink = static_cast<PathSink*>(user);
  sink->path->elements.emplace_back(PathQuadTo{sink->point(control), sink->point(to)});
  return 0;
}
int on_cubic(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user) {
  auto* sink = static_cast<PathSink*>(user);
  sink->path->elements.emplace_back(PathCubicTo{sink->point(c1), sink->point(c2), sink->point(to)});
  return 0;
}

void warn_draw(const FontFace& face, std::uint32_t glyph, std::string_view error) {
  INKWRIGHT_LOG_WARN("inkwright_fonts::fontdb", "Cannot draw glyph " + std::to_string(glyph) + " in " +
                                                    face.family + ": " + std::string(error));
}

}  // namespace

// Faces whose outlines are only right after their own hinting program runs
// (the font library calls them tricky) are hinted at one pixel per font unit,
// which keeps the coordinates in font units (in 1/64 steps). The decision and
// the size check are made once per face.
struct HintingInstance {
  FT_UInt pixels_per_em = 0;
};

std::shared_ptr<const HintingInstance> outline_interpreter(const FontFace& face) {
  return face.hinting.get([&]() -> std::shared_ptr<const HintingInstance> {
    detail::FreeTypeFace ft(face);
    if (!ft || !FT_IS_TRICKY(ft.get())) return nullptr;
    const auto em = static_cast<FT_UInt>(std::clamp(face.units_per_em, 16.0, 16384.0));
    if (const FT_Error e = FT_Set_Pixel_Sizes(ft.get(), em, em); e != 0) {
      INKWRIGHT_LOG_WARN("inkwright_fonts::fontdb", "Cannot initialize outline interpreter for " + face.family +
                                                        ": " + detail::freetype_error_text(e));
      return nullptr;
    }
    return std::make_shared<const HintingInstance>(HintingInstance{em});
  });
}

GlyphPath draw_glyph_outline(const FontFace& face, std::uint32_t glyph) {
  GlyphPath path;
  detail::FreeTypeFace ft(face);
  if (!ft || glyph >= static_cast<std::uint32_t>(ft.get()->num_glyphs)) return path;
  double scale = 1.0;
  FT_Int32 flags = FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP;
  if (const auto hinting = outline_interpreter(face);
      hinting && FT_Set_Pixel_Sizes(ft.get(), hinting->pixels_per_em, hinting->pixels_per_em) == 0) {
    flags = FT_LOAD_NO_BITMAP;
    scale = 1.0 / 64.0;
  }
  const FT_Error err = FT_Load_Glyph(ft.get(), glyph, flags);
  if (err != 0) {
    warn_draw(face, glyph, detail::freetype_error_text(err));
    return path;
  }
  if (ft.get()->glyph->format != FT_GLYPH_FORMAT_OUTLINE) return path;
  FT_Outline_Funcs funcs{};
  funcs.move_to = on_move;
  funcs.line_to = on_line;
  funcs.conic_to = on_conic;
  funcs.cubic_to = on_cubic;
  PathSink sink{&path, false, scale};
  if (const FT_Error e = FT_Outline_Decompose(&ft.get()->glyph->outline, &funcs, &sink); e != 0) {
    warn_draw(face, glyph, detail::freetype_error_text(e));
    return GlyphPath{};
  }
  if (sink.open) path.elements.emplace_back(PathClose{});
  return path;
}

std::shared_ptr<const GlyphPath> glyph_outline(FontCatalog& catalog, const FontFace& face, std::uint32_t glyph) {
  const auto key = std::make_pair(face.id, glyph);
  {
    std::lock_guard lock(catalog.outline_mutex);
    if (const auto it = catalog.outline_cache.find(key); it != catalog.outline_cache.end()) return it->second;
  }
  auto outline = std::make_shared<const GlyphPath>(draw_glyph_outline(face, glyph));
  std::lock_guard lock(catalog.outline_mutex);
  if (catalog.outline_cache.size() > 49'999) catalog.outline_cache.clear();
  catalog.outline_cache.insert_or_assign(key, outline);
  return outline;
}

std::vector<std::pair<char32_t, std::uint32_t>> face_char_map(const FontFace& face) {
  std::vector<std::pair<char32_t, std::uint32_t>> out;
  const auto font = open_face(face);
  if (!font) return out;
  const auto map = open_char_map(*font);
  if (!map) return out;
  map->walk([&](char32_t c, std::uint32_t glyph) {
    if (glyph != 0 && c <= base::kMaxCodePoint && !(c >= 0xD800 && c <= 0xDFFF)) out.emplace_back(c, glyph);
    return true;
  });
  std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  out.erase(std::unique(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.first == b.first; }),
            out.end());
  return out;
}

}  // namespace inkwright::fonts
