// Dash preset names and dash lengths by line width.
#include <doc/dash_patterns.h>

#include <limits>
#include <string>

#include <gtest/gtest.h>

namespace inkwright::doc {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

TEST(LineDashFromName, Names) {
  struct Case {
    std::string_view name;
    DashStyle expected;
  };
  const Case cases[] = {
      {"dot", DashStyle::Dot},
      {"dash", DashStyle::Dash},
      {"lgDash", DashStyle::LongDash},
      {"dashDot", DashStyle::DashDot},
      {"lgDashDot", DashStyle::LongDashDot},
      {"lgDashDotDot", DashStyle::LongDashDotDot},
      {"sysDash", DashStyle::SystemDash},
      {"sysDot", DashStyle::SystemDot},
      {"sysDashDot", DashStyle::SystemDashDot},
      {"sysDashDotDot", DashStyle::SystemDashDotDot},
      {"LgDashDot", DashStyle::Solid},
      {"solid", DashStyle::Solid},
      {"", DashStyle::Solid},
      {"longDash", DashStyle::Solid},
      {"dash ", DashStyle::Solid},
      {"custom", DashStyle::Solid},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name));
    LineDash dash = line_dash_from_name(c.name);
    EXPECT_EQ(dash.style, c.expected);
    EXPECT_TRUE(dash.custom.empty());
  }
}

TEST(DashPattern, PresetsByWidth) {
  struct Case {
    DashStyle style;
    float width;
    std::vector<float> expected;
  };
  const Case cases[] = {
      {DashStyle::Dash, 2, {8, 6}},
      {DashStyle::SystemDot, 0.1f, {0.25f, 0.25f}},
      {DashStyle::SystemDot, kNaN, {0.75f, 0.75f}},
      {DashStyle::SystemDot, kInf, {0.75f, 0.75f}},
      {DashStyle::Dot, 300, {200, 600}},
      {DashStyle::LongDash, 1, {8, 3}},
      {DashStyle::DashDot, 1, {4, 3, 1, 3}},
      {DashStyle::LongDashDot, 0.5f, {4, 1.5f, 0.5f, 1.5f}},
      {DashStyle::LongDashDotDot, 1, {8, 3, 1, 3, 1, 3}},
      {DashStyle::SystemDash, 1, {3, 1}},
      {DashStyle::SystemDashDot, 1, {3, 1, 1, 1}},
      {DashStyle::SystemDashDotDot, 2, {6, 2, 2, 2, 2, 2}},
      {DashStyle::Solid, 2, {}},
      {DashStyle::Solid, kNaN, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << static_cast<int>(c.style) << " at " << c.width);
    EXPECT_EQ(dash_pattern(LineDash{c.style, {}}, c.width), c.expected);
  }
}

TEST(DashPattern, Custom) {
  LineDash many{DashStyle::Custom, {}};
  for (std::uint32_t i = 0; i < 100; ++i) many.custom.emplace_back(100000 + i, 200000);
  auto lengths = dash_pattern(many, 1);
  ASSERT_EQ(lengths.size(), 128u);
  EXPECT_FLOAT_EQ(lengths[126], 1.00063f);
  EXPECT_FLOAT_EQ(lengths[127], 2);

  struct Case {
    std::pair<std::uint32_t, std::uint32_t> pair;
    float width;
    std::vector<float> expected;
  };
  const Case cases[] = {
      {{0, 300000}, 1, {0.01f, 3}},
      {{4'000'000'000u, 1}, 200, {20000, 0.01f}},
      {{100000, 50000}, kNaN, {0.75f, 0.375f}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pair.first);
    auto got = dash_pattern(LineDash{DashStyle::Custom, {c.pair}}, c.width);
    ASSERT_EQ(got.size(), c.expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_FLOAT_EQ(got[i], c.expected[i]);
  }
  EXPECT_TRUE(dash_pattern(LineDash{DashStyle::Custom, {}}, 1).empty());
}

}  // namespace
}  // namespace inkwright::doc
