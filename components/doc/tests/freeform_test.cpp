// Freeform drawing limits, ink tool names, placement and hit distance.
#include <doc/freeform_ops.h>

#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

namespace inkwright::doc {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

FreePath path(std::vector<std::pair<float, float>> pts, bool closed = false) { return FreePath{std::move(pts), closed}; }

Freeform drawing(float w, float h, std::vector<FreePath> paths) {
  Freeform f;
  f.w = w;
  f.h = h;
  f.paths = std::move(paths);
  return f;
}

TEST(FreeformSanitize, ExtentsAndAlpha) {
  struct Case {
    float in;
    float extent;
    float alpha;
  };
  const Case cases[] = {
      {-5, 0, 0}, {kNaN, 0, 1}, {2'000'000, 1'000'000, 1}, {kInf, 0, 1}, {-kInf, 0, 1}, {0.5f, 0.5f, 0.5f},
      {1.5f, 1.5f, 1}, {-0.5f, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    Freeform f;
    f.w = c.in;
    f.h = c.in;
    f.alpha = c.in;
    Freeform out = freeform_sanitize(f);
    EXPECT_EQ(out.w, c.extent);
    EXPECT_EQ(out.h, c.extent);
    EXPECT_EQ(out.alpha, c.alpha);
  }
}

TEST(FreeformSanitize, PointsAndPaths) {
  Freeform f = drawing(10, 10, {
                                   path({{kNaN, 1}, {2, kInf}}),
                                   path({{3e7f, -3e7f}, {kNaN, kNaN}, {1, 2}}, true),
                               });
  f.ink = InkTool::Pencil;
  f.order = 4;
  Freeform out = freeform_sanitize(f);
  ASSERT_EQ(out.paths.size(), 1u);
  EXPECT_EQ(out.paths[0].pts, (std::vector<std::pair<float, float>>{{1e6f, -1e6f}, {1, 2}}));
  EXPECT_TRUE(out.paths[0].closed);
  EXPECT_EQ(out.ink, InkTool::Pencil);
  EXPECT_EQ(out.order, 4u);
}

TEST(FreeformSanitize, PointLimitCountsOnlyFinitePoints) {
  FreePath long_path;
  for (int i = 0; i < 6000; ++i) long_path.pts.emplace_back(i < 1000 ? kNaN : static_cast<float>(i), 0.0f);
  Freeform out = freeform_sanitize(drawing(1, 1, {long_path}));
  ASSERT_EQ(out.paths.size(), 1u);
  ASSERT_EQ(out.paths[0].pts.size(), 5000u);
  EXPECT_EQ(out.paths[0].pts.front().first, 1000);
  EXPECT_EQ(out.paths[0].pts.back().first, 5999);

  FreePath too_long;
  for (int i = 0; i < 6000; ++i) too_long.pts.emplace_back(static_cast<float>(i), 0.0f);
  out = freeform_sanitize(drawing(1, 1, {too_long}));
  EXPECT_EQ(out.paths[0].pts.size(), 5000u);
  EXPECT_EQ(out.paths[0].pts.back().first, 4999);
}

TEST(FreeformSanitize, PathLimitComesBeforeDroppingEmptyPaths) {
  std::vector<FreePath> paths;
  for (int i = 0; i < 300; ++i)
    paths.push_back(i < 100 ? FreePath{} : path({{static_cast<float>(i), 0}}));
  Freeform out = freeform_sanitize(drawing(1, 1, paths));
  ASSERT_EQ(out.paths.size(), 156u);
  EXPECT_EQ(out.paths.front().pts[0].first, 100);
  EXPECT_EQ(out.paths.back().pts[0].first, 255);
}

TEST(InkToolFromName, Names) {
  struct Case {
    std::string_view name;
    std::optional<InkTool> expected;
  };
  const Case cases[] = {
      {"pen", InkTool::Pen},          {"PEN", InkTool::Pen},          {"Pencil", InkTool::Pencil},
      {"PENCIL", InkTool::Pencil},    {"Highlighter", InkTool::Highlighter}, {"HIGHLIGHTER", InkTool::Highlighter},
      {"pen ", std::nullopt},         {" pen", std::nullopt},         {"", std::nullopt},
      {"marker", std::nullopt},       {"pens", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name));
    EXPECT_EQ(ink_tool_from_name(c.name), c.expected);
  }
}

TEST(FreeformPathsInBox, ScalesIntoTheBox) {
  struct Case {
    const char* name;
    float w, h;
    float bw, bh;
    std::pair<float, float> expected;  // where the drawing point (10, 20) lands in a box at (100, 200)
  };
  const Case cases[] = {
      {"scaled", 50, 40, 100, 20, {120, 210}},
      {"zero width only shifts x", 0, 40, 100, 20, {110, 210}},
      {"NaN height only shifts y", 50, kNaN, 100, 20, {120, 220}},
      {"infinite box scale falls back", 50, 40, kInf, 20, {110, 210}},
      {"tiny extent overflows", 1e-38f, 40, 1e38f, 20, {110, 210}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Freeform f = drawing(c.w, c.h, {path({{10, 20}}, true)});
    auto out = freeform_paths_in_box(f, 100, 200, c.bw, c.bh);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_TRUE(out[0].closed);
    EXPECT_EQ(out[0].pts[0], c.expected);
  }
}

TEST(FreeformPathsInBox, UnsanitizedDrawingIsCut) {
  std::vector<FreePath> paths(300, path({{1, 1}}));
  paths[0].pts.assign(6000, {1.0f, 1.0f});
  auto out = freeform_paths_in_box(drawing(1, 1, paths), 0, 0, 1, 1);
  EXPECT_EQ(out.size(), 256u);
  EXPECT_EQ(out[0].pts.size(), 5000u);
}

TEST(FreeformDistance, Cases) {
  const FreePath triangle_open = path({{0, 0}, {10, 0}, {0, 10}});
  FreePath triangle_closed = triangle_open;
  triangle_closed.closed = true;
  struct Case {
    const char* name;
    std::vector<FreePath> paths;
    float px, py;
    std::optional<float> expected;
  };
  const Case cases[] = {
      {"one point", {path({{3, 4}})}, 0, 0, 5},
      {"segment interior", {path({{0, 0}, {10, 0}})}, 5, 3, 3},
      {"beyond segment end", {path({{0, 0}, {10, 0}})}, 13, 4, 5},
      {"closed triangle measures its closing edge", {triangle_closed}, -2, 9, 2},
      {"open triangle measures its nearest end", {triangle_open}, -2, 9, std::sqrt(5.0f)},
      {"two-point closed path has one segment", {path({{0, 0}, {10, 0}}, true)}, 5, 2, 2},
      {"nearest of several paths", {path({{0, 0}}), path({{10, 10}})}, 9, 9, std::sqrt(2.0f)},
      {"degenerate segment", {path({{2, 2}, {2, 2}})}, 2, 5, 3},
      {"empty drawing", {}, 0, 0, std::nullopt},
      {"non-finite distances are skipped", {path({{kInf, 0}}), path({{1, 0}})}, 0, 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto d = freeform_distance(drawing(0, 0, c.paths), 0, 0, 1, 1, c.px, c.py);
    ASSERT_EQ(d.has_value(), c.expected.has_value());
    if (d) {
      EXPECT_NEAR(*d, *c.expected, 1e-5f);
    }
  }
}

TEST(FreeformDistance, MeasuresInTheBox) {
  // The drawing's (1, 0) lands at (20, 10) in a 20 x 20 box at (0, 10).
  Freeform f = drawing(1, 1, {path({{1, 0}})});
  auto d = freeform_distance(f, 0, 10, 20, 20, 20, 13);
  ASSERT_TRUE(d);
  EXPECT_NEAR(*d, 3, 1e-5f);
}

}  // namespace
}  // namespace inkwright::doc
