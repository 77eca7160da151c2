// Connection sites and connector geometry.
#include <doc/connectors.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <tuple>
#include <utility>

namespace inkwright::doc {

namespace {

constexpr float kHalfSqrt2 = 0.70710677f;
constexpr double kMaxScaledExtent = 4000.0;
constexpr double kUnchangedTolerance = 0.01;

float nan_to_zero(float v) { return std::isnan(v) ? 0.0f : v; }

struct Vec {
  double x = 0;
  double y = 0;
};

/// Mirrors p about c, then turns it clockwise by `degrees` (already in [0, 360)).
Vec place(Vec p, Vec c, float degrees, bool flip_h, bool flip_v) {
  double theta = static_cast<double>(degrees) * std::numbers::pi / 180.0;
  double fx = flip_h ? -1.0 : 1.0;
  double fy = flip_v ? -1.0 : 1.0;
  double dx = p.x - c.x, dy = p.y - c.y;
  double cs = std::cos(theta), sn = std::sin(theta);
  return {fx * cs * dx - fy * sn * dy + c.x, fx * sn * dx + fy * cs * dy + c.y};
}

bool finite(Vec v) { return std::isfinite(v.x) && std::isfinite(v.y); }

struct Target {
  std::uint32_t id = 0;
  ShapeFrame frame;
  ShapeKind kind = ShapeKind::Rectangle;
  ShapeTransform transform;
};

/// The scale from a group's child coordinates to its displayed size on one axis.
double child_scale(float displayed, float child_extent) {
  if (std::isfinite(child_extent) && child_extent > 0) return static_cast<double>(nan_to_zero(displayed)) / child_extent;
  return 1.0;
}

/// The connector's current start and end points in child coordinates: its box
/// scaled to page units (each side at most 4000), the corners placed with the
/// connector's own rotation and flips, and scaled back.
std::pair<Vec, Vec> current_ends(const GroupChild& child, const InlineObject::Shape& shape, double sx, double sy) {
  auto extent = [](double v) { return std::isnan(v) ? 0.0 : std::clamp(v, 0.0, kMaxScaledExtent); };
  double x = child.x * sx, y = child.y * sy;
  double w = extent(shape.w * sx), h = extent(shape.h * sy);
  Vec c{x + w / 2, y + h / 2};
  float rot = normalized_rotation(shape.float_.rot);
  Vec a = place({x, y}, c, rot, shape.float_.flip_h, shape.float_.flip_v);
  Vec b = place({x + w, y + h}, c, rot, shape.float_.flip_h, shape.float_.flip_v);
  return {{a.x / sx, a.y / sy}, {b.x / sx, b.y / sy}};
}

}  // namespace

bool is_connector_kind(ShapeKind kind) {
  return kind == ShapeKind::StraightConnector || kind == ShapeKind::ElbowConnector ||
         kind == ShapeKind::CurvedConnector;
}

float normalized_rotation(float degrees) {
  if (std::isnan(degrees)) return 0;
  float r = std::fmod(degrees, 360.0f);
  if (r < 0) r += 360.0f;
  if (!(r >= 0.0f && r < 360.0f)) return 0;
  return r;
}

std::vector<ShapePoint> connection_sites(ShapeKind kind, float w, float h) {
  w = nan_to_zero(w);
  h = nan_to_zero(h);
  const float hw = w / 2, hh = h / 2, k = kHalfSqrt2;
  switch (kind) {
    case ShapeKind::Ellipse:
      return {{hw, 0},
              {hw - k * hw, hh - k * hh},
              {0, hh},
              {hw - k * hw, hh + k * hh},
              {hw, h},
              {hw + k * hw, hh + k * hh},
              {w, hh},
              {hw + k * hw, hh - k * hh}};
    case ShapeKind::Triangle: return {{hw, 0}, {hw / 2, hh}, {0, h}, {hw, h}, {w, h}, {hw + hw / 2, hh}};
    case ShapeKind::RightTriangle: return {{0, 0}, {0, hh}, {0, h}, {hw, h}, {w, h}, {hw, hh}};
    case ShapeKind::Line:
    case ShapeKind::StraightConnector:
    case ShapeKind::ElbowConnector:
    case ShapeKind::CurvedConnector: return {{0, 0}, {w, h}};
    default: return {{hw, 0}, {0, hh}, {hw, h}, {w, hh}};
  }
}

std::optional<ShapePoint> site_position(ShapeKind kind, const ShapeFrame& frame, const ShapeTransform& transform,
                                        std::uint32_t index) {
  std::vector<ShapePoint> sites = connection_sites(kind, frame.w, frame.h);
  if (index >= sites.size()) return std::nullopt;
  double w = nan_to_zero(frame.w), h = nan_to_zero(frame.h);
  Vec p{static_cast<double>(frame.x) + sites[index].x, static_cast<double>(frame.y) + sites[index].y};
  Vec c{frame.x + w / 2, frame.y + h / 2};
  Vec out = place(p, c, normalized_rotation(transform.rot), transform.flip_h, transform.flip_v);
  ShapePoint result{static_cast<float>(out.x), static_cast<float>(out.y)};
  if (!std::isfinite(result.x) || !std::isfinite(result.y)) return std::nullopt;
  return result;
}

std::optional<SiteHit> nearest_site(ShapeKind kind, const ShapeFrame& frame, const ShapeTransform& transform,
                                    ShapePoint point) {
  std::optional<SiteHit> best;
  auto count = static_cast<std::uint32_t>(connection_sites(kind, frame.w, frame.h).size());
  for (std::uint32_t i = 0; i < count; ++i) {
    std::optional<ShapePoint> p = site_position(kind, frame, transform, i);
    if (!p) continue;
    auto d = static_cast<float>(std::hypot(static_cast<double>(p->x) - point.x, static_cast<double>(p->y) - point.y));
    if (!best || d < best->distance) best = SiteHit{*p, i, d};
  }
  return best;
}

std::optional<std::vector<PathSeg>> connector_path(ShapeKind kind, float w, float h) {
  w = nan_to_zero(w);
  h = nan_to_zero(h);
  switch (kind) {
    case ShapeKind::StraightConnector: return std::vector<PathSeg>{PathMove{0, 0}, PathLine{w, h}};
    case ShapeKind::ElbowConnector:
      return std::vector<PathSeg>{PathMove{0, 0}, PathLine{w / 2, 0}, PathLine{w / 2, h}, PathLine{w, h}};
    case ShapeKind::CurvedConnector:
      return std::vector<PathSeg>{PathMove{0, 0}, PathCubic{{w / 2, 0, w / 2, h, w, h}}};
    default: return std::nullopt;
  }
}

bool reroute_group_connectors(InlineObject& object) {
  auto* group = object.get<InlineObject::Group>();
  if (!group) return false;
  const double sx = child_scale(group->w, group->ch_w);
  const double sy = child_scale(group->h, group->ch_h);
  const bool scale_usable = std::isfinite(sx) && sx > 0 && std::isfinite(sy) && sy > 0;

  std::vector<Target> targets;
  for (const GroupChild& child : group->children) {
    const auto* shape = child.obj.get<InlineObject::Shape>();
    if (!shape || shape->extra.id == 0) continue;
    targets.push_back(Target{shape->extra.id,
                             ShapeFrame{child.x, child.y, shape->w, shape->h},
                             shape->kind,
                             ShapeTransform{normalized_rotation(shape->float_.rot), shape->float_.flip_h,
                                            shape->float_.flip_v}});
  }
  auto resolve = [&](const std::optional<ConnEnd>& end) -> std::optional<Vec> {
    if (!end) return std::nullopt;
    auto it = std::find_if(targets.begin(), targets.end(), [&](const Target& t) { return t.id == end->id; });
    if (it == targets.end()) return std::nullopt;
    std::optional<ShapePoint> p = site_position(it->kind, it->frame, it->transform, end->site);
    if (!p) return std::nullopt;
    return Vec{p->x, p->y};
  };

  bool changed = false;
  for (GroupChild& child : group->children) {
    auto* shape = child.obj.get<InlineObject::Shape>();
    if (!shape || !is_connector_kind(shape->kind)) continue;
    if (!shape->extra.start && !shape->extra.end) continue;
    std::optional<Vec> start = resolve(shape->extra.start);
    std::optional<Vec> end = resolve(shape->extra.end);
    const bool both = start && end;
    Vec a, b;
    if (both) {
      a = *start;
      b = *end;
    } else {
      if (!scale_usable) continue;
      std::tie(a, b) = current_ends(child, *shape, sx, sy);
      if (start) a = *start;
      if (end) b = *end;
    }
    if (!finite(a) || !finite(b)) continue;
    double w = std::fabs(b.x - a.x), h = std::fabs(b.y - a.y);
    if (!std::isfinite(w) || !std::isfinite(h)) continue;
    if (!both && (w * sx > kMaxScaledExtent || h * sy > kMaxScaledExtent)) continue;

    const auto nx = static_cast<float>(std::min(a.x, b.x));
    const auto ny = static_cast<float>(std::min(a.y, b.y));
    const auto nw = static_cast<float>(w);
    const auto nh = static_cast<float>(h);
    const bool flip_h = b.x < a.x;
    const bool flip_v = b.y < a.y;
    auto near = [](float x, float y) { return std::fabs(static_cast<double>(x) - y) < kUnchangedTolerance; };
    Float& placement = shape->float_;
    if (near(nx, child.x) && near(ny, child.y) && near(nw, shape->w) && near(nh, shape->h) &&
        flip_h == placement.flip_h && flip_v == placement.flip_v && placement.rot == 0)
      continue;
    child.x = nx;
    child.y = ny;
    shape->w = nw;
    shape->h = nh;
    placement.flip_h = flip_h;
    placement.flip_v = flip_v;
    placement.rot = 0;
    changed = true;
  }
  return changed;
}

}  // namespace inkwright::doc
