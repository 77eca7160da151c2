// Preset shape outlines, convex hulls and polygon reduction.
#include <doc/outline_polygons.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <random>

#include <gtest/gtest.h>

namespace inkwright::doc {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kTol = 1e-5f;

void expect_point(const OutlinePoint& got, float x, float y) {
  EXPECT_NEAR(got.first, x, kTol);
  EXPECT_NEAR(got.second, y, kTol);
}

TEST(ShapeOutlinePolygon, BoxKindsHaveNone) {
  for (ShapeKind k : {ShapeKind::Rectangle, ShapeKind::Line, ShapeKind::TextBox, ShapeKind::Freeform,
                      ShapeKind::StraightConnector, ShapeKind::ElbowConnector, ShapeKind::CurvedConnector}) {
    SCOPED_TRACE(static_cast<int>(k));
    EXPECT_FALSE(shape_outline_polygon(k, 100, 50, std::nullopt));
  }
}

TEST(ShapeOutlinePolygon, FixedOutlines) {
  struct Case {
    ShapeKind kind;
    std::size_t count;
    std::size_t index;
    float x, y;
  };
  const float s54 = std::sin(54.0f * std::numbers::pi_v<float> / 180);
  const float c54 = std::cos(54.0f * std::numbers::pi_v<float> / 180);
  const Case cases[] = {
      {ShapeKind::Ellipse, 48, 0, 1, 0.5f},
      {ShapeKind::Ellipse, 48, 12, 0.5f, 1},
      {ShapeKind::FlowchartOr, 48, 24, 0, 0.5f},
      {ShapeKind::Triangle, 3, 0, 0.5f, 0},
      {ShapeKind::Triangle, 3, 2, 0, 1},
      {ShapeKind::RightTriangle, 3, 1, 1, 1},
      {ShapeKind::Diamond, 4, 1, 1, 0.5f},
      {ShapeKind::Diamond, 4, 3, 0, 0.5f},
      {ShapeKind::Star, 10, 0, 0.5f, 0},
      {ShapeKind::Star, 10, 1, 0.5f + 0.2f * c54, 0.5f - 0.2f * s54},
      {ShapeKind::Star, 10, 5, 0.5f, 0.7f},
      {ShapeKind::Heart, 40, 0, 0.5f, 0.3f},
      {ShapeKind::Heart, 40, 10, 0, 0.3f},
      {ShapeKind::Heart, 40, 20, 0.5f, 1},
      {ShapeKind::Heart, 40, 30, 1, 0.3f},
      // t = 0.5 on the first curve: (0.5 * 0.125 + 0.375 * 0.5, 0.3 * 0.25 + 0)
      {ShapeKind::Heart, 40, 5, 0.25f, 0.075f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << static_cast<int>(c.kind) << " #" << c.index);
    auto pts = shape_outline_polygon(c.kind, 100, 50, std::nullopt);
    ASSERT_TRUE(pts);
    ASSERT_EQ(pts->size(), c.count);
    expect_point((*pts)[c.index], c.x, c.y);
  }
  EXPECT_EQ(shape_outline_polygon(ShapeKind::Ellipse, 10, 10, std::nullopt),
            shape_outline_polygon(ShapeKind::FlowchartOr, 10, 10, std::nullopt));
}

TEST(ShapeOutlinePolygon, ArrowHeadDependsOnAspect) {
  struct Case {
    float w, h, a;
  };
  const Case cases[] = {{200, 100, 0.75f}, {40, 100, 0}, {0, 100, 0.5f}, {kNaN, 100, 0.5f}, {100, 0, 1}, {-5, 10, 0.5f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.w << " x " << c.h);
    auto pts = shape_outline_polygon(ShapeKind::Arrow, c.w, c.h, std::nullopt);
    ASSERT_TRUE(pts);
    ASSERT_EQ(pts->size(), 7u);
    expect_point((*pts)[0], 0, 0.3f);
    expect_point((*pts)[1], c.a, 0.3f);
    expect_point((*pts)[2], c.a, 0);
    expect_point((*pts)[3], 1, 0.5f);
    expect_point((*pts)[5], c.a, 0.7f);
  }
}

TEST(ShapeOutlinePolygon, RoundedRectangleCorners) {
  struct Case {
    float w, h;
    std::optional<std::uint32_t> corner;
    float rx, ry;
  };
  const Case cases[] = {
      {100, 50, std::nullopt, 0.08f, 0.16f},
      {100, 50, 80000, 0.25f, 0.5f},
      {100, 50, 50000, 0.25f, 0.5f},
      {100, 50, 0, 0, 0},
      {50, 100, 10000, 0.1f, 0.05f},
      {0, 50, std::nullopt, 0, 0},
      {kNaN, 50, std::nullopt, 0, 0},
      {2e6f, 2e6f, 20000, 0.2f, 0.2f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.w << " x " << c.h);
    auto pts = shape_outline_polygon(ShapeKind::RoundedRectangle, c.w, c.h, c.corner);
    ASSERT_TRUE(pts);
    ASSERT_EQ(pts->size(), 28u);
    // Each arc's ends, in order: bottom right, bottom left, top left, top right.
    expect_point((*pts)[0], 1, 1 - c.ry);
    expect_point((*pts)[6], 1 - c.rx, 1);
    expect_point((*pts)[7], c.rx, 1);
    expect_point((*pts)[13], 0, 1 - c.ry);
    expect_point((*pts)[14], 0, c.ry);
    expect_point((*pts)[20], c.rx, 0);
    expect_point((*pts)[21], 1 - c.rx, 0);
    expect_point((*pts)[27], 1, c.ry);
    // The middle of the first arc lies at 45 degrees.
    const float k = std::numbers::sqrt2_v<float> / 2;
    expect_point((*pts)[3], 1 - c.rx + c.rx * k, 1 - c.ry + c.ry * k);
  }
}

TEST(ConvexHull, Cases) {
  const std::int32_t lo = std::numeric_limits<std::int32_t>::min();
  const std::int32_t hi = std::numeric_limits<std::int32_t>::max();
  struct Case {
    const char* name;
    std::vector<GridPoint> in;
    std::vector<GridPoint> expected;
  };
  const Case cases[] = {
      {"empty", {}, {}},
      {"one", {{3, 4}}, {{3, 4}}},
      {"two equal", {{3, 4}, {3, 4}}, {{3, 4}}},
      {"square with centre and edge midpoint",
       {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {5, 5}, {5, 0}},
       {{0, 0}, {10, 0}, {10, 10}, {0, 10}}},
      {"collinear", {{2, 2}, {0, 0}, {1, 1}}, {{0, 0}, {2, 2}}},
      {"triangle given clockwise", {{0, 0}, {0, 4}, {4, 0}}, {{0, 0}, {4, 0}, {0, 4}}},
      {"negative coordinates", {{-5, -5}, {5, -5}, {0, 5}, {0, 0}, {0, -5}}, {{-5, -5}, {5, -5}, {0, 5}}},
      {"grid extremes", {{lo, lo}, {hi, lo}, {hi, hi}, {lo, hi}, {0, 0}, {hi, 0}}, {{lo, lo}, {hi, lo}, {hi, hi}, {lo, hi}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(convex_hull(c.in), c.expected);
  }
}

/// Straightforward reference: rescans every vertex after each removal.
std::vector<GridPoint> simplify_reference(std::vector<GridPoint> poly, std::size_t n) {
  std::size_t limit = std::max<std::size_t>(n, 3);
  while (poly.size() > limit) {
    std::size_t count = poly.size(), best = 0;
    std::int64_t best_area = -1;
    for (std::size_t i = 0; i < count; ++i) {
      const GridPoint& p = poly[(i + count - 1) % count];
      const GridPoint& v = poly[i];
      const GridPoint& q = poly[(i + 1) % count];
      std::int64_t a = std::llabs(static_cast<std::int64_t>(v.first - p.first) * (q.second - p.second) -
                                  static_cast<std::int64_t>(v.second - p.second) * (q.first - p.first));
      if (best_area < 0 || a < best_area) {
        best_area = a;
        best = i;
      }
    }
    poly.erase(poly.begin() + static_cast<std::ptrdiff_t>(best));
  }
  return poly;
}

std::vector<GridPoint> circle(std::size_t count, double radius) {
  std::vector<GridPoint> pts;
  for (std::size_t i = 0; i < count; ++i) {
    double t = 2 * std::numbers::pi * static_cast<double>(i) / static_cast<double>(count);
    pts.emplace_back(static_cast<std::int32_t>(std::lround(radius * std::cos(t))),
                     static_cast<std::int32_t>(std::lround(radius * std::sin(t))));
  }
  return pts;
}

TEST(SimplifyPolygon, Limits) {
  const auto round = circle(100, 1000);
  EXPECT_EQ(simplify_polygon(round, 64).size(), 64u);
  EXPECT_EQ(simplify_polygon(round, 2).size(), 3u);
  EXPECT_EQ(simplify_polygon(round, 0).size(), 3u);
  EXPECT_EQ(simplify_polygon(round, 100), round);
  EXPECT_EQ(simplify_polygon(round, 500), round);
  EXPECT_TRUE(simplify_polygon({}, 3).empty());
}

TEST(SimplifyPolygon, FlattestVertexGoesFirstLowestIndexOnTies) {
  const std::vector<GridPoint> rect = {{0, 0}, {5, 0}, {10, 0}, {10, 10}, {5, 10}, {0, 10}};
  EXPECT_EQ(simplify_polygon(rect, 5), (std::vector<GridPoint>{{0, 0}, {10, 0}, {10, 10}, {5, 10}, {0, 10}}));
  EXPECT_EQ(simplify_polygon(rect, 4), (std::vector<GridPoint>{{0, 0}, {10, 0}, {10, 10}, {0, 10}}));
  // A square's four corners tie: the first one goes.
  const std::vector<GridPoint> square = {{0, 0}, {4, 0}, {4, 4}, {0, 4}};
  EXPECT_EQ(simplify_polygon(square, 3), (std::vector<GridPoint>{{4, 0}, {4, 4}, {0, 4}}));
}

TEST(SimplifyPolygon, MatchesRescanningReference) {
  std::mt19937 rng(7);
  std::uniform_int_distribution<std::int32_t> coord(-50, 50);
  for (int round = 0; round < 40; ++round) {
    std::vector<GridPoint> poly;
    std::size_t count = 4 + static_cast<std::size_t>(round % 30);
    for (std::size_t i = 0; i < count; ++i) poly.emplace_back(coord(rng), coord(rng));
    std::size_t n = static_cast<std::size_t>(round % 7);
    SCOPED_TRACE(::testing::Message() << "round " << round << " count " << count << " n " << n);
    EXPECT_EQ(simplify_polygon(poly, n), simplify_reference(poly, n));
  }
}

}  // namespace
}  // namespace inkwright::doc
