// The face used for equations and the per-face MATH table cache.
#include <algorithm>
#include <cmath>
#include <variant>

#include "base/ascii.h"
#include "catalog/sfnt.h"
#include "fonts/catalog.h"
#include "fonts/math.h"
#include "fonts/resolve_metrics.h"

namespace inkwright::fonts {
namespace {

constexpr std::string_view kMathFamilies[] = {
    "Cambria Math",         "STIX Two Math",         "XITS Math",         "Libertinus Math",
    "TeX Gyre Termes Math", "TeX Gyre Pagella Math", "Latin Modern Math", "DejaVu Math TeX Gyre",
    "Asana Math",           "Noto Sans Math",
};

struct MathTableCache {
  std::mutex mutex;
  // Face ids are unique for the life of the process, so one map serves every
  // catalog; a remembered absence is stored as a null table.
  std::unordered_map<FaceId, std::shared_ptr<const MathTable>> tables;
};

MathTableCache& math_table_cache() {
  static MathTableCache cache;
  return cache;
}

std::shared_ptr<const MathTable> read_math_table(const FontFace& face) {
  const auto font = detail::Sfnt::open(face.data.bytes(), face.index);
  if (!font) return nullptr;
  const auto bytes = font->table(detail::tag32("MATH"));
  if (!bytes) return nullptr;
  auto table = parse_math_table(*bytes);
  return table ? std::make_shared<const MathTable>(std::move(*table)) : nullptr;
}

/// Extremes of one coordinate of a quadratic or cubic segment: the parameter
/// values in (0, 1) where its derivative is zero.
void quad_extremes(double p0, double p1, double p2, auto&& take) {
  const double d = p0 - 2 * p1 + p2;
  if (d == 0) return;
  const double t = (p0 - p1) / d;
  if (t > 0 && t < 1) take((1 - t) * (1 - t) * p0 + 2 * (1 - t) * t * p1 + t * t * p2);
}

void cubic_extremes(double p0, double p1, double p2, double p3, auto&& take) {
  const double a = -p0 + 3 * p1 - 3 * p2 + p3;
  const double b = 2 * (p0 - 2 * p1 + p2);
  const double c = p1 - p0;
  auto at = [&](double t) {
    if (!(t > 0 && t < 1)) return;
    const double u = 1 - t;
    take(u * u * u * p0 + 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t * p3);
  };
  if (std::abs(a) < 1e-12) {
    if (b != 0) at(-c / b);
    return;
  }
  const double disc = b * b - 4 * a * c;
  if (disc < 0) return;
  const double root = std::sqrt(disc);
  at((-b + root) / (2 * a));
  at((-b - root) / (2 * a));
}

}  // namespace

std::shared_ptr<const MathTable> face_math_table(const FontFace& face) {
  MathTableCache& cache = math_table_cache();
  {
    std::lock_guard lock(cache.mutex);
    if (auto it = cache.tables.find(face.id); it != cache.tables.end()) return it->second;
  }
  // Parsed without the lock: two threads may both parse, and the later wins.
  auto table = read_math_table(face);
  std::lock_guard lock(cache.mutex);
  cache.tables.insert_or_assign(face.id, table);
  return table;
}

std::span<const std::string_view> math_family_candidates() { return kMathFamilies; }

MathFace MathFaceFinder::find(std::string_view family) {
  const std::uint64_t generation = m_catalog.generation.load();
  {
    std::lock_guard lock(m_mutex);
    if (m_generation == generation) {
      if (auto it = m_cache.find(std::string(family)); it != m_cache.end()) return it->second;
    } else {
      m_cache.clear();
      m_generation = generation;
    }
  }

  std::optional<MathFace> answer;
  auto try_family = [&](std::string_view candidate) {
    if (!catalog_has_family(m_catalog, candidate)) return;
    const FaceHandle face = catalog_face(m_catalog, candidate, "Regular");
    // The catalog answers with some face for any name; only the family asked
    // for counts.
    if (!face || !base::ascii_iequals(face->family, candidate)) return;
    if (auto table = face_math_table(*face)) answer = MathFace{face_handle(face), std::move(table)};
  };
  try_family(family);
  for (const std::string_view candidate : kMathFamilies) {
    if (answer) break;
    try_family(candidate);
  }
  if (!answer) answer = MathFace{m_resolver.resolve(family, false, false).face, nullptr};

  if (family.size() <= kMaxNameBytes) {
    std::lock_guard lock(m_mutex);
    if (m_generation == generation) {
      if (m_cache.size() >= kMaxEntries) m_cache.clear();
      m_cache.insert_or_assign(std::string(family), *answer);
    }
  }
  return *answer;
}

MathFace math_face_for_family(std::string_view family) {
  static MathFaceFinder finder(font_catalog());
  return finder.find(family);
}

std::optional<std::array<double, 4>> path_bounds(const GlyphPath& path) {
  double x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
  auto take_x = [&](double x) { x0 = std::min(x0, x); x1 = std::max(x1, x); };
  auto take_y = [&](double y) { y0 = std::min(y0, y); y1 = std::max(y1, y); };
  auto take = [&](GlyphPoint p) { take_x(p.x); take_y(p.y); };
  GlyphPoint current{};
  for (const PathElement& e : path.elements) {
    if (const auto* m = std::get_if<PathMoveTo>(&e)) {
      current = m->to;
      take(current);
    } else if (const auto* l = std::get_if<PathLineTo>(&e)) {
      current = l->to;
      take(current);
    } else if (const auto* q = std::get_if<PathQuadTo>(&e)) {
      quad_extremes(current.x, q->control.x, q->to.x, take_x);
      quad_extremes(current.y, q->control.y, q->to.y, take_y);
      current = q->to;
      take(current);
    } else if (const auto* c = std::get_if<PathCubicTo>(&e)) {
      cubic_extremes(current.x, c->control1.x, c->control2.x, c->to.x, take_x);
      cubic_extremes(current.y, c->control1.y, c->control2.y, c->to.y, take_y);
      current = c->to;
      take(current);
    }
  }
  if (x0 > x1 || y0 > y1) return std::nullopt;
  return std::array<double, 4>{x0, y0, x1, y1};
}

std::optional<std::array<float, 4>> glyph_ink_bounds(FontCatalog& catalog, const FontFace& face,
                                                     std::uint32_t glyph) {
  const auto outline = glyph_outline(catalog, face, glyph);
  if (!outline || outline->elements.empty()) return std::nullopt;
  const auto box = path_bounds(*outline);
  if (!box) return std::nullopt;
  // The outline cache already holds y pointing down, so the box needs no flip.
  std::array<float, 4> out{};
  for (std::size_t i = 0; i < 4; ++i) {
    out[i] = static_cast<float>((*box)[i]);
    if (!std::isfinite(out[i])) return std::nullopt;
  }
  return out;
}

}  // namespace inkwright::fonts
