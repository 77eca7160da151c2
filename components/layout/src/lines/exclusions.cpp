// Exclusions and wrap contours: the geometry of text flowing around floats.
#include "layout/exclusions.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "lines/siphash.h"

namespace inkwright::layout {

namespace {

constexpr std::size_t kMaxContourPoints = 1024;
constexpr float kDegToRad = 0.017453292f;

float clamp_dist(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1584.0f) : 0.0f; }

float normalise_angle(float rot) {
  if (!std::isfinite(rot)) return 0;
  float a = std::fmod(rot, 360.0f);
  if (a < 0) a += 360.0f;
  if (!(a >= 0 && a < 360.0f)) a = 0;
  return a;
}

Point rotate_about(Point p, Point centre, float cos_a, float sin_a, bool flip_h, bool flip_v) {
  float dx = p.first - centre.first;
  float dy = p.second - centre.second;
  if (flip_h) dx = -dx;
  if (flip_v) dy = -dy;
  return {cos_a * dx - sin_a * dy + centre.first, sin_a * dx + cos_a * dy + centre.second};
}

bool total_less(float a, float b) {
  // IEEE total order, so that spans holding NaN still sort deterministically.
  auto key = [](float f) -> std::int64_t {
    std::int32_t i = 0;
    std::memcpy(&i, &f, 4);
    return i < 0 ? -std::int64_t(i & 0x7FFFFFFF) - 1 : i;
  };
  return key(a) < key(b);
}

}  // namespace

WrapContour make_wrap_contour(std::vector<Point> points, float dist, float dist_top, float dist_bottom, bool through) {
  WrapContour c;
  c.points = std::move(points);
  c.dist = clamp_dist(dist);
  c.dist_top = clamp_dist(dist_top);
  c.dist_bottom = clamp_dist(dist_bottom);
  c.through = through;
  detail::SipHash13 h;
  for (const auto& [x, y] : c.points) {
    h.write_f32(x);
    h.write_f32(y);
  }
  h.write_f32(c.dist);
  h.write_f32(c.dist_top);
  h.write_f32(c.dist_bottom);
  h.write_u8(c.through ? 1 : 0);
  c.hash = h.finish();
  return c;
}

std::optional<ContourBox> wrap_contour_for_float(float x, float y, float width, float height,
                                                 const FloatWrapSettings& s, std::span<const Point> polygon) {
  const float a = normalise_angle(s.rot) * kDegToRad;
  const float ca = std::cos(a), sa = std::sin(a);
  const Point centre{x + width / 2, y + height / 2};
  std::vector<Point> pts;
  const std::size_t n = std::min(polygon.size(), kMaxContourPoints);
  pts.reserve(n);
  for (std::size_t i = 0; i < n; ++i) {
    const Point p{x + polygon[i].first * width, y + polygon[i].second * height};
    pts.push_back(rotate_about(p, centre, ca, sa, s.flip_h, s.flip_v));
  }
  if (pts.size() < 3) return std::nullopt;
  const float dist = clamp_dist(s.dist), dt = clamp_dist(s.dist_top), db = clamp_dist(s.dist_bottom);
  float minx = std::numeric_limits<float>::infinity(), miny = minx, maxx = -minx, maxy = -minx;
  for (const auto& [px, py] : pts) {
    if (!std::isnan(px)) {
      minx = std::min(minx, px);
      maxx = std::max(maxx, px);
    }
    if (!std::isnan(py)) {
      miny = std::min(miny, py);
      maxy = std::max(maxy, py);
    }
  }
  float ox = minx - dist, oy = miny - dt;
  if (!std::isfinite(ox)) ox = 0;
  if (!std::isfinite(oy)) oy = 0;
  for (auto& p : pts) {
    p.first -= ox;
    p.second -= oy;
  }
  float w = maxx - minx + 2 * dist, h = maxy - miny + dt + db;
  if (!std::isfinite(w) || w < 0) w = 0;
  if (!std::isfinite(h) || h < 0) h = 0;
  ContourBox box{ox, oy, w, h, nullptr};
  box.contour = std::make_shared<const WrapContour>(make_wrap_contour(std::move(pts), dist, dt, db, s.through));
  return box;
}

std::vector<Exclusion> exclusions_relative_to(std::span<const FloatWrapBox> boxes, float origin_x, float origin_y) {
  std::vector<Exclusion> out;
  for (const auto& b : boxes) {
    const float bottom = b.y + b.height - origin_y;
    if (!(bottom > 0)) continue;
    out.push_back({b.y - origin_y, bottom, b.x - origin_x, b.x + b.width - origin_x, b.top_bottom, b.contour, b.side});
  }
  return out;
}

float next_exclusion_bottom(std::span<const Exclusion> exclusions, float y, float height, float left, float right,
                            float initial) {
  float v = initial;
  for (const auto& e : exclusions) {
    if (e.bottom > y && y + height > e.top && e.right > left && right > e.left && !std::isnan(e.bottom))
      v = std::min(v, e.bottom);
  }
  return v;
}

std::vector<Exclusion> mirror_exclusions(std::span<const Exclusion> exclusions, float width) {
  std::vector<Exclusion> out;
  out.reserve(exclusions.size());
  for (const auto& e : exclusions) {
    Exclusion m = e;
    m.left = width - e.right;
    m.right = width - e.left;
    if (e.side == 1) m.side = 2;
    else if (e.side == 2) m.side = 1;
    if (e.contour) {
      std::vector<Point> pts;
      pts.reserve(e.contour->points.size());
      for (const auto& [px, py] : e.contour->points) pts.emplace_back(e.right - e.left - px, py);
      m.contour = std::make_shared<const WrapContour>(make_wrap_contour(
          std::move(pts), e.contour->dist, e.contour->dist_top, e.contour->dist_bottom, e.contour->through));
    }
    out.push_back(std::move(m));
  }
  return out;
}

std::vector<Span> contour_blocked_spans(const WrapContour& c, float band_top, float band_bottom) {
  const float t = band_top - c.dist_bottom, b = band_bottom + c.dist_top;
  std::vector<Span> spans;
  if (!(t <= b) || !std::isfinite(t) || !std::isfinite(b)) return spans;
  const auto& pts = c.points;
  const std::size_t n = pts.size();
  for (std::size_t i = 0; i < n; ++i) {
    const auto [x0, y0] = pts[i];
    const auto [x1, y1] = pts[(i + 1) % n];
    if (!(std::max(y0, y1) >= t && std::min(y0, y1) <= b)) continue;
    if (std::fabs(y1 - y0) < 0.000001f) {
      spans.emplace_back(std::min(x0, x1), std::max(x0, x1));
      continue;
    }
    const float ya = std::max(std::min(y0, y1), t), yb = std::min(std::max(y0, y1), b);
    const float xa = x0 + (ya - y0) * (x1 - x0) / (y1 - y0);
    const float xb = x0 + (yb - y0) * (x1 - x0) / (y1 - y0);
    spans.emplace_back(std::min(xa, xb), std::max(xa, xb));
  }
  for (const float line : {t, b}) {
    std::vector<float> xs;
    for (std::size_t i = 0; i < n; ++i) {
      const auto [x0, y0] = pts[i];
      const auto [x1, y1] = pts[(i + 1) % n];
      if ((y0 <= line && y1 > line) || (y1 <= line && y0 > line))
        xs.push_back(x0 + (line - y0) * (x1 - x0) / (y1 - y0));
    }
    std::sort(xs.begin(), xs.end(), total_less);
    for (std::size_t k = 0; k + 1 < xs.size(); k += 2) spans.emplace_back(xs[k], xs[k + 1]);
  }
  if (spans.empty()) return spans;
  for (auto& s : spans) {
    s.first -= c.dist;
    s.second += c.dist;
  }
  std::stable_sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return total_less(a.first, b.first); });
  std::vector<Span> merged;
  for (const auto& s : spans) {
    if (!merged.empty() && s.first <= merged.back().second + 0.01f)
      merged.back().second = std::max(merged.back().second, s.second);
    else
      merged.push_back(s);
  }
  if (!c.through && merged.size() > 1) merged = {{merged.front().first, merged.back().second}};
  return merged;
}

std::vector<const Exclusion*> exclusions_in_band(std::span<const Exclusion> exclusions, float y, float h, float left,
                                                 float right) {
  std::vector<const Exclusion*> out;
  for (const auto& e : exclusions)
    if (e.bottom > y && y + h > e.top && e.right > left && right > e.left) out.push_back(&e);
  return out;
}

void shift_contour_spans(std::span<const Span> spans, const Exclusion& e, std::vector<BlockedSpan>& out) {
  for (const auto& [a, b] : spans) out.push_back({a + e.left, b + e.left, e.bottom});
}

std::vector<Span> subtract_exclusion_span(std::span<const Span> intervals, float left, float right) {
  std::vector<Span> out;
  out.reserve(intervals.size());
  auto fmin_ = [](float a, float b) { return std::isnan(a) ? b : std::isnan(b) ? a : std::min(a, b); };
  auto fmax_ = [](float a, float b) { return std::isnan(a) ? b : std::isnan(b) ? a : std::max(a, b); };
  for (const auto& [a, b] : intervals) {
    if (a >= right || left >= b) {
      out.emplace_back(a, b);
    } else {
      out.emplace_back(a, fmin_(left, b));
      out.emplace_back(fmax_(right, a), b);
    }
  }
  return out;
}

std::vector<Point> transformed_contour_points(std::span<const Point> points, float x, float y, float width,
                                              float height, float rotation, bool flip_h, bool flip_v) {
  const float a = normalise_angle(rotation) * kDegToRad;
  const float ca = std::cos(a), sa = std::sin(a);
  const Point centre{x + width * 0.5f, y + height * 0.5f};
  std::vector<Point> out;
  const std::size_t n = std::min(points.size(), kMaxContourPoints);
  out.reserve(n);
  for (std::size_t i = 0; i < n; ++i)
    out.push_back(rotate_about({points[i].first * width + x, points[i].second * height + y}, centre, ca, sa, flip_h,
                               flip_v));
  return out;
}

std::vector<Point> finite_contour_points(std::span<const Point> points) {
  std::vector<Point> out;
  for (const auto& p : points) {
    if (out.size() >= kMaxContourPoints) break;
    if (std::isfinite(p.first) && std::isfinite(p.second)) out.push_back(p);
  }
  return out;
}

}  // namespace inkwright::layout
