// Outline polygons of preset shapes, convex hulls and polygon reduction.
#include <doc/outline_polygons.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <queue>

namespace inkwright::doc {

namespace {

constexpr float kBoxLimit = 1'000'000.0f;
constexpr double kDefaultCornerFraction = 0.16;
constexpr std::uint32_t kMaxCorner = 50000;

float bounded_extent(float v) {
  if (!std::isfinite(v)) return 0;
  return std::min(std::max(v, 0.0f), kBoxLimit);
}

OutlinePoint point(double x, double y) { return {static_cast<float>(x), static_cast<float>(y)}; }

double radians(double degrees) { return degrees * std::numbers::pi / 180.0; }

std::vector<OutlinePoint> ellipse_outline() {
  constexpr int kCount = 48;
  std::vector<OutlinePoint> out;
  out.reserve(kCount);
  for (int k = 0; k < kCount; ++k) {
    double t = k * 2.0 * std::numbers::pi / kCount;
    out.push_back(point(0.5 + 0.5 * std::cos(t), 0.5 + 0.5 * std::sin(t)));
  }
  return out;
}

std::vector<OutlinePoint> rounded_rectangle_outline(float w, float h, std::optional<std::uint32_t> corner) {
  double f = corner ? std::min(*corner, kMaxCorner) / 100000.0 : kDefaultCornerFraction;
  double r = std::max(0.0, static_cast<double>(std::min(w, h))) * f;
  double rx = 0, ry = 0;
  if (w > 0 && h > 0) {
    rx = r / w;
    ry = r / h;
  }
  struct Arc {
    double cx, cy, start;
  };
  const std::array<Arc, 4> arcs = {{
      {1 - rx, 1 - ry, 0},  // bottom right
      {rx, 1 - ry, 90},     // bottom left
      {rx, ry, 180},        // top left
      {1 - rx, ry, 270},    // top right
  }};
  std::vector<OutlinePoint> out;
  out.reserve(28);
  for (const Arc& a : arcs) {
    for (int step = 0; step <= 6; ++step) {
      double t = radians(a.start + 15.0 * step);
      out.push_back(point(a.cx + rx * std::cos(t), a.cy + ry * std::sin(t)));
    }
  }
  return out;
}

std::vector<OutlinePoint> arrow_outline(float w, float h) {
  double a = w > 0 ? 1.0 - std::min(0.5 * h / w, 1.0) : 0.5;
  return {point(0, 0.3), point(a, 0.3), point(a, 0), point(1, 0.5), point(a, 1), point(a, 0.7), point(0, 0.7)};
}

std::vector<OutlinePoint> star_outline() {
  std::vector<OutlinePoint> out;
  out.reserve(10);
  for (int i = 0; i < 10; ++i) {
    double t = radians(-90.0 + 36.0 * i);
    double d = i % 2 == 0 ? 0.5 : 0.2;
    out.push_back(point(0.5 + d * std::cos(t), 0.5 + d * std::sin(t)));
  }
  return out;
}

std::vector<OutlinePoint> heart_outline() {
  using P = std::array<double, 2>;
  static constexpr std::array<std::array<P, 4>, 4> kCurves = {{
      {{{0.5, 0.3}, {0.5, 0}, {0, 0}, {0, 0.3}}},
      {{{0, 0.3}, {0, 0.6}, {0.4, 0.75}, {0.5, 1}}},
      {{{0.5, 1}, {0.6, 0.75}, {1, 0.6}, {1, 0.3}}},
      {{{1, 0.3}, {1, 0}, {0.5, 0}, {0.5, 0.3}}},
  }};
  std::vector<OutlinePoint> out;
  out.reserve(40);
  for (const auto& c : kCurves) {
    for (int step = 0; step < 10; ++step) {
      double t = step / 10.0;
      double u = 1 - t;
      double b0 = u * u * u, b1 = 3 * t * u * u, b2 = 3 * t * t * u, b3 = t * t * t;
      out.push_back(point(b0 * c[0][0] + b1 * c[1][0] + b2 * c[2][0] + b3 * c[3][0],
                          b0 * c[0][1] + b1 * c[1][1] + b2 * c[2][1] + b3 * c[3][1]));
    }
  }
  return out;
}

// Products of two 33-bit differences overflow 64 bits at the extremes of the
// grid range, so the cross product is taken in 128 bits.
using Wide = __int128;

Wide cross(const GridPoint& o, const GridPoint& a, const GridPoint& b) {
  Wide ax = static_cast<Wide>(a.first) - o.first, ay = static_cast<Wide>(a.second) - o.second;
  Wide bx = static_cast<Wide>(b.first) - o.first, by = static_cast<Wide>(b.second) - o.second;
  return ax * by - ay * bx;
}

Wide abs_wide(Wide v) { return v < 0 ? -v : v; }

}  // namespace

std::optional<std::vector<OutlinePoint>> shape_outline_polygon(ShapeKind kind, float w, float h,
                                                               std::optional<std::uint32_t> corner) {
  w = bounded_extent(w);
  h = bounded_extent(h);
  switch (kind) {
    case ShapeKind::RoundedRectangle: return rounded_rectangle_outline(w, h, corner);
    case ShapeKind::Ellipse:
    case ShapeKind::FlowchartOr: return ellipse_outline();
    case ShapeKind::Triangle: return std::vector<OutlinePoint>{{0.5f, 0.f}, {1.f, 1.f}, {0.f, 1.f}};
    case ShapeKind::RightTriangle: return std::vector<OutlinePoint>{{0.f, 0.f}, {1.f, 1.f}, {0.f, 1.f}};
    case ShapeKind::Diamond: return std::vector<OutlinePoint>{{0.5f, 0.f}, {1.f, 0.5f}, {0.5f, 1.f}, {0.f, 0.5f}};
    case ShapeKind::Arrow: return arrow_outline(w, h);
    case ShapeKind::Star: return star_outline();
    case ShapeKind::Heart: return heart_outline();
    case ShapeKind::Rectangle:
    case ShapeKind::Line:
    case ShapeKind::TextBox:
    case ShapeKind::Freeform:
    case ShapeKind::StraightConnector:
    case ShapeKind::ElbowConnector:
    case ShapeKind::CurvedConnector: return std::nullopt;
  }
  return std::nullopt;
}

std::vector<GridPoint> convex_hull(std::vector<GridPoint> points) {
  if (points.size() <= 1) return points;
  std::sort(points.begin(), points.end());
  points.erase(std::unique(points.begin(), points.end()), points.end());
  if (points.size() <= 2) return points;

  std::vector<GridPoint> chain;
  chain.reserve(points.size() + 1);
  for (const GridPoint& p : points) {
    while (chain.size() >= 2 && cross(chain[chain.size() - 2], chain.back(), p) <= 0) chain.pop_back();
    chain.push_back(p);
  }
  chain.pop_back();
  const std::size_t lower = chain.size();
  for (auto it = points.rbegin(); it != points.rend(); ++it) {
    while (chain.size() >= lower + 2 && cross(chain[chain.size() - 2], chain.back(), *it) <= 0) chain.pop_back();
    chain.push_back(*it);
  }
  chain.pop_back();
  return chain;
}

std::vector<GridPoint> simplify_polygon(std::vector<GridPoint> polygon, std::size_t n) {
  const std::size_t limit = std::max<std::size_t>(n, 3);
  const std::size_t total = polygon.size();
  if (total <= limit) return polygon;

  // A circular linked list keeps the original order, so the lowest remaining
  // original index is also the lowest current index; a heap with stamps
  // finds the smallest triangle without rescanning every vertex per removal.
  std::vector<std::size_t> prev(total), next(total), stamp(total, 0);
  std::vector<bool> alive(total, true);
  for (std::size_t i = 0; i < total; ++i) {
    prev[i] = (i + total - 1) % total;
    next[i] = (i + 1) % total;
  }
  struct Entry {
    Wide area;
    std::size_t index;
    std::size_t stamp;
    bool operator>(const Entry& o) const { return area != o.area ? area > o.area : index > o.index; }
  };
  std::priority_queue<Entry, std::vector<Entry>, std::greater<>> heap;
  auto area_of = [&](std::size_t i) { return abs_wide(cross(polygon[prev[i]], polygon[i], polygon[next[i]])); };
  for (std::size_t i = 0; i < total; ++i) heap.push(Entry{area_of(i), i, 0});

  std::size_t count = total;
  while (count > limit) {
    Entry top = heap.top();
    heap.pop();
    if (!alive[top.index] || top.stamp != stamp[top.index]) continue;
    std::size_t i = top.index;
    alive[i] = false;
    --count;
    std::size_t p = prev[i], q = next[i];
    next[p] = q;
    prev[q] = p;
    for (std::size_t j : {p, q}) {
      ++stamp[j];
      heap.push(Entry{area_of(j), j, stamp[j]});
    }
  }
  std::vector<GridPoint> out;
  out.reserve(count);
  for (std::size_t i = 0; i < total; ++i)
    if (alive[i]) out.push_back(polygon[i]);
  return out;
}

}  // namespace inkwright::doc
