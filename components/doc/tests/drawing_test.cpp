// Chart data, shape effects and the watermark box.
#include <doc/chart.h>
#include <doc/doc_records.h>
#include <doc/shape_effects.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace inkwright::doc {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

ChartSpec spec_of(std::size_t series, std::size_t values, std::size_t categories) {
  ChartSpec s;
  s.categories.assign(categories, "c");
  for (std::size_t i = 0; i < series; ++i) {
    ChartSeries cs;
    cs.name = "s";
    cs.values.assign(values, 1.0);
    s.series.push_back(cs);
  }
  return s;
}

TEST(Chart, NormalizeLimits) {
  struct Case {
    std::size_t series, values, categories;
    std::size_t kept_series, points;
  };
  const Case cases[] = {
      {300, 10, 10, 255, 10},
      {1, 50000, 2, 1, 4000},
      {300, 0, 1000, 100, 1000},
      {300, 0, 0, 255, 0},
      {30, 4000, 0, 25, 4000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.series);
    const ChartSpec n = normalized_chart(spec_of(c.series, c.values, c.categories));
    EXPECT_EQ(n.series.size(), c.kept_series);
    EXPECT_EQ(n.categories.size(), c.points);
    for (const auto& s : n.series) EXPECT_EQ(s.values.size(), c.points);
  }
}

TEST(Chart, ValuesAndTexts) {
  ChartSpec s;
  s.categories = {"  North\tEast  "};
  s.series.push_back({"x", {std::numeric_limits<double>::infinity(), std::nullopt, std::nan(""), 2.0}});
  s.title = std::string(" \x01\x7F ");
  normalize_chart(s);
  EXPECT_EQ(s.categories[0], "North East");
  EXPECT_EQ(s.categories.size(), 4u);
  EXPECT_EQ(s.series[0].values, (std::vector<std::optional<double>>{std::nullopt, std::nullopt, std::nullopt, 2.0}));
  EXPECT_FALSE(s.title.has_value());

  const std::string long_title(2000, 'a');
  EXPECT_EQ(chart_text(" " + long_title).size(), 255u);
  EXPECT_EQ(chart_text("a\xC2\x85" "b"), "a b");  // C1 control to space
}

TEST(Chart, Parsers) {
  EXPECT_EQ(parse_legend_pos("  BOTTOM "), LegendPos::Bottom);
  EXPECT_EQ(parse_legend_pos("none"), std::nullopt);
  EXPECT_EQ(parse_legend_pos(""), std::nullopt);
  EXPECT_EQ(parse_chart_kind("COLUMNstacked"), ChartKind::ColumnStacked);
  EXPECT_EQ(parse_chart_kind("column stacked"), std::nullopt);
  EXPECT_EQ(parse_chart_kind("doughnut"), ChartKind::Doughnut);
}

TEST(Chart, Defaults) {
  const ChartSpec d = default_chart_data(ChartKind::Doughnut);
  EXPECT_EQ(d.categories, (std::vector<std::string>{"North", "East", "South", "West"}));
  ASSERT_EQ(d.series.size(), 1u);
  EXPECT_EQ(d.series[0].name, "Share");
  EXPECT_EQ(d.legend, LegendPos::Bottom);
  EXPECT_EQ(default_chart_data(ChartKind::Bar).series.size(), 3u);
  EXPECT_EQ(default_chart_data(ChartKind::Scatter).categories[0], "1");
  EXPECT_EQ(normalized_chart(d), d);
}

Shadow shadow(float transparency, float blur, float distance, float angle) {
  Shadow s;
  s.transparency = transparency;
  s.blur = blur;
  s.distance = distance;
  s.angle = angle;
  return s;
}

TEST(ShapeEffects, Normalize) {
  ShapeEffects e;
  e.shadow = shadow(kNaN, -3, 500, -90);
  e.glow = Glow{Rgb{}, 200, kNaN};
  e.soft_edge = 0;
  const ShapeEffects n = normalized_shape_effects(e);
  EXPECT_EQ(n.shadow->transparency, 60);
  EXPECT_EQ(n.shadow->blur, 0);
  EXPECT_EQ(n.shadow->distance, 200);
  EXPECT_EQ(n.shadow->angle, 270);
  EXPECT_EQ(n.glow->size, 150);
  EXPECT_EQ(n.glow->transparency, 60);
  EXPECT_FALSE(n.soft_edge.has_value());

  struct Case {
    float in, out;
  };
  for (const auto& c : {Case{720, 0}, Case{359.9f, 359.9f}, Case{kNaN, 45}, Case{1e9f, 280}, Case{-1e9f, 80}}) {
    SCOPED_TRACE(c.in);
    ShapeEffects a;
    a.shadow = shadow(0, 0, 0, c.in);
    EXPECT_NEAR(normalized_shape_effects(a).shadow->angle, c.out, 1e-3);
  }
  ShapeEffects t;
  t.shadow = shadow(150, 0, 0, 0);
  EXPECT_EQ(normalized_shape_effects(t).shadow->transparency, 100);
  ShapeEffects zero_glow;
  zero_glow.glow = Glow{Rgb{}, 0, 0};
  EXPECT_FALSE(normalized_shape_effects(zero_glow).glow.has_value());
}

TEST(ShapeEffects, PresetsAndExtent) {
  EXPECT_FALSE(shadow_preset("offsetbottom").has_value());
  const auto right = shadow_preset("offsetRight");
  ASSERT_TRUE(right.has_value());
  EXPECT_EQ(*right, shadow(60, 4, 3, 0));
  EXPECT_EQ(shadow_preset("offsetCenter")->blur, 5);

  ShapeEffects e;
  e.shadow = shadow(60, 4, 3, 0);
  EXPECT_EQ(effect_extent(e), (EffectExtent{0, 2, 5, 2}));
  e.glow = Glow{Rgb{}, 10, 0};
  EXPECT_EQ(effect_extent(e), (EffectExtent{10, 10, 10, 10}));
  const auto [dx, dy] = shadow_offset(shadow(0, 0, 10, 90));
  EXPECT_NEAR(dx, 0, 1e-4);
  EXPECT_NEAR(dy, 10, 1e-4);
}

TEST(ShapeEffects, FeatherBands) {
  const auto one = feather_bands(0, 0.2f, 0.5f);
  ASSERT_EQ(one.size(), 1u);
  EXPECT_NEAR(one[0].position, 0.1f, 1e-6);
  EXPECT_EQ(one[0].alpha, 0.5f);
  const auto many = feather_bands(0, 30, 1);
  ASSERT_EQ(many.size(), 12u);
  EXPECT_NEAR(many.front().alpha, 1.0f / 12, 1e-5);
  EXPECT_NEAR(many.back().alpha, 1.0f, 1e-5);
  EXPECT_GT(many.front().position, many.back().position);
  EXPECT_TRUE(feather_bands(0, 10, 0).empty());
  EXPECT_TRUE(feather_bands(0, 10, kNaN).empty());
  EXPECT_EQ(feather_bands(kNaN, 1, 1).size(), 3u);
}

TEST(Watermark, Sizes) {
  struct Case {
    const char* name;
    std::string text;
    bool diagonal;
    std::optional<std::pair<float, float>> size;
    float page_w;
    float w, h;
  };
  const Case cases[] = {
      {"explicit cut", "x", false, std::pair{5000.f, 300.f}, 612, 4000, 300},
      {"explicit zero ignored", "abcde", false, std::pair{0.f, 100.f}, 612, 306, 306 / 2.75f},
      {"explicit negative ignored", "abcde", false, std::pair{100.f, -5.f}, 612, 306, 306 / 2.75f},
      {"explicit nan ignored", "abcde", false, std::pair{kNaN, 5.f}, 612, 306, 306 / 2.75f},
      {"horizontal", "abcde", false, std::nullopt, 612, 306, 111.2727f},
      {"diagonal", "twelve chars", true, std::nullopt, 612, 500.45f, 75.83f},
      {"empty text", "", false, std::nullopt, 612, 306, 400},
      {"long text", std::string(300, 'a'), false, std::nullopt, 612, 306, 12},
      {"narrow page", "abcde", false, std::nullopt, 10, 36, 13.0909f},
      {"wide page", "abcde", false, std::nullopt, 10000, 2000, 400},
      {"nan page", "abcde", false, std::nullopt, kNaN, 36, 13.0909f},
      {"two-byte characters", "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", false, std::nullopt, 612, 306, 306 / 2.2f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Watermark w;
    w.text = c.text;
    w.diagonal = c.diagonal;
    w.size = c.size;
    const auto [bw, bh] = watermark_size(w, c.page_w, 792);
    EXPECT_NEAR(bw, c.w, 0.01);
    EXPECT_NEAR(bh, c.h, 0.01);
  }
}

}  // namespace
}  // namespace inkwright::doc
