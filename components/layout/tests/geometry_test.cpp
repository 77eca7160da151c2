// Exclusions and wrap contours: building, mirroring, band spans and the
// subtraction of blocked spans from free intervals.
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "layout/exclusions.h"

namespace inkwright::layout {
namespace {

TEST(WrapContour, SquareOnFrame) {
  const std::vector<Point> square = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  FloatWrapSettings s;
  s.dist = 5;
  s.dist_top = 2;
  s.dist_bottom = 3;
  const auto box = wrap_contour_for_float(10, 20, 100, 50, s, square);
  ASSERT_TRUE(box);
  EXPECT_FLOAT_EQ(box->x, 5);
  EXPECT_FLOAT_EQ(box->y, 18);
  EXPECT_FLOAT_EQ(box->width, 110);
  EXPECT_FLOAT_EQ(box->height, 55);
  const std::vector<Point> want = {{5, 2}, {105, 2}, {105, 52}, {5, 52}};
  EXPECT_EQ(box->contour->points, want);
  s.rot = std::numeric_limits<float>::quiet_NaN();
  EXPECT_EQ(wrap_contour_for_float(10, 20, 100, 50, s, square)->contour->hash, box->contour->hash);
  EXPECT_FALSE(wrap_contour_for_float(0, 0, 1, 1, s, std::vector<Point>{{0, 0}, {1, 1}}));
}

TEST(WrapContour, BandSpansTightAndThrough) {
  // A U shape: two arms joined at the bottom.
  const std::vector<Point> u = {{0, 0}, {10, 0}, {10, 80}, {90, 80}, {90, 0}, {100, 0}, {100, 100}, {0, 100}};
  const auto tight = make_wrap_contour(u, 0, 0, 0, false);
  const auto through = make_wrap_contour(u, 0, 0, 0, true);
  EXPECT_EQ(contour_blocked_spans(tight, 20, 30), (std::vector<Span>{{0, 100}}));
  EXPECT_EQ(contour_blocked_spans(through, 20, 30), (std::vector<Span>{{0, 10}, {90, 100}}));
  EXPECT_TRUE(contour_blocked_spans(tight, 200, 210).empty());
  EXPECT_TRUE(contour_blocked_spans(tight, 30, 20).empty());
}

TEST(Exclusions, SubtractSelectMirror) {
  EXPECT_EQ(subtract_exclusion_span(std::vector<Span>{{50, 300}}, 100, 200), (std::vector<Span>{{50, 100}, {200, 300}}));
  EXPECT_EQ(subtract_exclusion_span(std::vector<Span>{{150, 180}}, 100, 200), (std::vector<Span>{{150, 100}, {200, 180}}));
  EXPECT_EQ(subtract_exclusion_span(std::vector<Span>{{200, 300}}, 100, 200), (std::vector<Span>{{200, 300}}));
  auto box = [](float top, float bottom, float left, float right) {
    Exclusion e;
    e.top = top;
    e.bottom = bottom;
    e.left = left;
    e.right = right;
    return e;
  };
  const std::vector<Exclusion> ex = {box(0, 10, 0, 50), box(22, 40, 0, 50), box(5, 30, 0, 50)};
  const auto sel = exclusions_in_band(ex, 10, 12, 0, 100);
  ASSERT_EQ(sel.size(), 1u);
  EXPECT_EQ(sel[0], &ex[2]);
  Exclusion e = box(0, 10, 10, 40);
  e.side = 1;
  const auto m = mirror_exclusions(std::vector<Exclusion>{e}, 200);
  EXPECT_FLOAT_EQ(m[0].left, 160);
  EXPECT_FLOAT_EQ(m[0].right, 190);
  EXPECT_EQ(m[0].side, 2);
  FloatWrapBox above;
  above.width = 10;
  above.height = 50;
  EXPECT_TRUE(exclusions_relative_to(std::vector<FloatWrapBox>{above}, 0, 50).empty());
  EXPECT_FLOAT_EQ(next_exclusion_bottom(ex, 0, 100, 0, 100, 1000), 10);
}

TEST(Exclusions, ContourPointLimits) {
  std::vector<Point> many(1500, Point{0.5f, 0.5f});
  EXPECT_EQ(transformed_contour_points(many, 0, 0, 10, 10, -90, false, false).size(), 1024u);
  for (int i = 0; i < 10; ++i) many[i].first = std::numeric_limits<float>::infinity();
  EXPECT_EQ(finite_contour_points(std::vector<Point>(many.begin(), many.begin() + 1024)).size(), 1014u);
  const auto both = transformed_contour_points(std::vector<Point>{{0, 0}}, 0, 0, 10, 10, 0, true, true);
  EXPECT_FLOAT_EQ(both[0].first, 10);
  EXPECT_FLOAT_EQ(both[0].second, 10);
}

}  // namespace
}  // namespace inkwright::layout
