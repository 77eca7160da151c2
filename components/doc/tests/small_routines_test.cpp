// SmartArt names and item texts, tab-stop removal, custom dashes, fading
// layers and constant chart rows.
#include <doc/small_routines.h>

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace inkwright::doc {
namespace {

TEST(SmartArtLayoutFromName, Keys) {
  struct Case {
    const char* text;
    std::optional<SmartArtLayout> expected;
  };
  const Case cases[] = {
      {"List", SmartArtLayout::BasicList},
      {"basic list", SmartArtLayout::BasicList},
      {"Basic Cycle", SmartArtLayout::Cycle},
      {"basic-cycle", SmartArtLayout::Cycle},
      {"CYCLE", SmartArtLayout::Cycle},
      {"Basic_Venn", SmartArtLayout::Venn},
      {" hierarchy ", SmartArtLayout::Hierarchy},
      {"BasicProcess", SmartArtLayout::Process},
      {"", std::nullopt},
      {"Basic", std::nullopt},
      {"Vénn", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(smart_art_layout_from_name(c.text), c.expected);
  }
}

TEST(CleanItemText, OneTrimmedLine) {
  struct Case {
    std::string in;
    std::string expected;
  };
  const Case cases[] = {
      {"a\tb\nc", "a b c"},
      {"one\t\ntwo", "one  two"},
      {" \t\n ", ""},
      {"\x01\x02  lead and trail  \n", "lead and trail"},
      {std::string(300, 'x'), std::string(255, 'x')},
      {std::string(254, 'x') + "\xC3\xA9\xC3\xA9", std::string(254, 'x') + "\xC3\xA9"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(clean_item_text(c.in), c.expected);
  }
}

TEST(RemoveTabStopsNear, WithinOneAndAQuarterPoints) {
  struct Case {
    const char* name;
    std::vector<float> positions;
    std::vector<float> kept;
  };
  const Case cases[] = {
      {"37.25 removes 36", {37.25f}, {72, 10}},
      {"37.3 keeps 36", {37.3f}, {36, 72, 10}},
      {"no positions", {}, {36, 72, 10}},
      {"several", {71, 9}, {36}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<TabStop> stops = {{36, TabAlign::Left}, {72, TabAlign::Right}, {10, TabAlign::Center}};
    remove_tab_stops_near(stops, c.positions);
    std::vector<float> got;
    for (const auto& s : stops) got.push_back(s.pos);
    EXPECT_EQ(got, c.kept);
  }
}

TEST(CustomDashLengths, ScaleAndLimits) {
  std::vector<std::pair<std::uint32_t, std::uint32_t>> pairs(80, {100000, 300000});
  auto lengths = custom_dash_lengths(pairs, 2);
  ASSERT_EQ(lengths.size(), 128u);
  EXPECT_FLOAT_EQ(lengths[0], 2);
  EXPECT_FLOAT_EQ(lengths[1], 6);

  struct Case {
    std::uint32_t value;
    float width;
    float expected;
  };
  const Case cases[] = {
      {0, 1, 0.01f},
      {100000, 0.1f, 0.25f},
      {100000, std::numeric_limits<float>::quiet_NaN(), 0.75f},
      {100000, 500, 200},
      {4000000000u, 200, 20000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    std::pair<std::uint32_t, std::uint32_t> one[] = {{c.value, c.value}};
    auto got = custom_dash_lengths(one, c.width);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_FLOAT_EQ(got[0], c.expected);
  }
}

TEST(EdgeLayerSteps, StackedOpacity) {
  auto layers = edge_layer_steps(10, 4, 4, 1, 1, 4);
  ASSERT_EQ(layers.size(), 4u);
  const float opacities[] = {0.25f, 1.0f / 3, 0.5f, 1};
  const float distances[] = {9.5f, 8.5f, 7.5f, 6.5f};
  for (int i = 0; i < 4; ++i) {
    EXPECT_FLOAT_EQ(layers[i].opacity, opacities[i]);
    EXPECT_FLOAT_EQ(layers[i].distance, distances[i]);
  }
  // Stacking the layers gives c * i / n.
  auto half = edge_layer_steps(0, 1, 5, 0.5f, 1, 5);
  double shown = 0;
  for (std::size_t i = 0; i < half.size(); ++i) {
    shown = shown + (1 - shown) * half[i].opacity;
    EXPECT_NEAR(shown, 0.5 * static_cast<double>(i + 1) / 5, 1e-6);
  }
  EXPECT_TRUE(edge_layer_steps(0, 1, 0, 1, 1, 3).empty());
  EXPECT_EQ(edge_layer_steps(0, 1, 3, 1, 2, 2).size(), 1u);
}

TEST(ChartRowsFromConstants, CopiesEveryRow) {
  EXPECT_TRUE(chart_rows_from_constants({}).empty());
  const ChartConstRow rows[] = {{"Q1", {1, 2, 3, 4}}, {"Q2", {0, -1, 2.5, 1e9}}};
  auto out = chart_rows_from_constants(rows);
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[1].label, "Q2");
  ASSERT_EQ(out[1].values.size(), 4u);
  for (const auto& v : out[1].values) EXPECT_TRUE(v.has_value());
  EXPECT_EQ(out[1].values[2], 2.5);
}

}  // namespace
}  // namespace inkwright::doc
