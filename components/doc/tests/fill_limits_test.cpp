// Shape fill bounds and the WordArt text style presets.
#include <doc/fill_limits.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

namespace inkwright::doc {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr Rgb kRed{0xFF, 0, 0};

ShapeFill gradient_fill(std::vector<GradStop> stops, GradientKind kind = LinearGradient{},
                        std::optional<std::array<float, 4>> tile = std::nullopt) {
  Gradient g;
  g.stops = std::move(stops);
  g.kind = kind;
  g.tile = tile;
  return ShapeFill{Shared<Gradient>(std::move(g))};
}

/// A copy: the fill is usually a temporary.
Gradient gradient_of(const std::optional<ShapeFill>& fill) {
  EXPECT_TRUE(fill.has_value());
  const auto* shared = std::get_if<Shared<Gradient>>(&*fill);
  if (!shared || !*shared) throw std::runtime_error("not a gradient");
  return **shared;
}

std::vector<GradStop> two_stops() { return {GradStop{0, kRed, 0}, GradStop{100, Rgb{0, 0, 0xFF}, 0}}; }

TEST(NormalizeFill, SolidTransparencyBounded) {
  struct Case {
    float transparency;
    float expected;
  };
  const Case cases[] = {{150, 100}, {kNaN, 0}, {-kInf, 0}, {kInf, 0}, {-3, 0}, {42.5f, 42.5f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.transparency);
    auto out = normalize_fill(ShapeFill{SolidFill{kRed, c.transparency}});
    ASSERT_TRUE(out);
    const auto* solid = std::get_if<SolidFill>(&*out);
    ASSERT_NE(solid, nullptr);
    EXPECT_EQ(solid->color, kRed);
    EXPECT_EQ(solid->transparency, c.expected);
  }
}

TEST(NormalizeFill, StopCountDecidesTheResult) {
  EXPECT_FALSE(normalize_fill(gradient_fill({})));
  EXPECT_FALSE(normalize_fill(ShapeFill{Shared<Gradient>()}));

  auto one = normalize_fill(gradient_fill({GradStop{30, kRed, 20}}));
  ASSERT_TRUE(one);
  EXPECT_EQ(std::get<SolidFill>(*one), (SolidFill{kRed, 20}));

  // The lone stop's transparency is bounded before it becomes the solid fill.
  auto bounded = normalize_fill(gradient_fill({GradStop{30, kRed, kNaN}}));
  ASSERT_TRUE(bounded);
  EXPECT_EQ(std::get<SolidFill>(*bounded), (SolidFill{kRed, 0}));
}

TEST(NormalizeFill, KeepsFirstTenStopsSortedStably) {
  std::vector<GradStop> stops;
  const float positions[] = {90, 10, 50, 40, 250, kNaN, 40, 70, -20, 60, 5, 1};
  for (int i = 0; i < 12; ++i)
    stops.push_back(GradStop{positions[i], Rgb{static_cast<std::uint8_t>(i), 0, 0}, i == 2 ? 300.0f : 0.0f});
  const Gradient g = gradient_of(normalize_fill(gradient_fill(stops)));
  // Positions after bounding: 90 10 50 40 100 0 40 70 0 60; the last two stops are gone.
  struct Expected {
    float pos;
    std::uint8_t id;
  };
  const Expected expected[] = {{0, 5}, {0, 8}, {10, 1}, {40, 3}, {40, 6}, {50, 2}, {60, 9}, {70, 7}, {90, 0}, {100, 4}};
  ASSERT_EQ(g.stops.size(), 10u);
  for (std::size_t i = 0; i < 10; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(g.stops[i].pos, expected[i].pos);
    EXPECT_EQ(g.stops[i].color.r, expected[i].id);
  }
  EXPECT_EQ(g.stops[5].transparency, 100);
}

TEST(NormalizeFill, LinearAngleWraps) {
  struct Case {
    float angle;
    float expected;
  };
  const Case cases[] = {
      {-90, 270}, {720, 0}, {45, 45}, {359.5f, 359.5f}, {-1e-6f, 0}, {kNaN, 0}, {kInf, 0},
      {1e9f, 280}, {-1e9f, 80}, {-360, 0}, {-0.0f, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.angle);
    GradientKind kind = LinearGradient{c.angle, true};
    const Gradient g = gradient_of(normalize_fill(gradient_fill(two_stops(), kind)));
    const auto& lin = std::get<LinearGradient>(g.kind);
    EXPECT_EQ(lin.angle, c.expected);
    EXPECT_GE(lin.angle, 0.0f);
    EXPECT_LT(lin.angle, 360.0f);
    EXPECT_TRUE(lin.scaled);
  }
}

TEST(NormalizeFill, PathFocusAndTileBounded) {
  GradientKind kind = PathGradient{PathGradientShape::Rect, {5000, -5000, kNaN, 12.5f}};
  Gradient in;
  in.stops = two_stops();
  in.kind = kind;
  in.tile = std::array<float, 4>{kInf, -kInf, 2000, -7};
  in.rot_with_shape = true;
  in.flip = TileFlip::Xy;
  const Gradient g = gradient_of(normalize_fill(ShapeFill{Shared<Gradient>(in)}));
  const auto& path = std::get<PathGradient>(g.kind);
  EXPECT_EQ(path.shape, PathGradientShape::Rect);
  EXPECT_EQ(path.focus, (std::array<float, 4>{1000, -1000, 0, 12.5f}));
  ASSERT_TRUE(g.tile);
  EXPECT_EQ(*g.tile, (std::array<float, 4>{0, 0, 1000, -7}));
  EXPECT_TRUE(g.rot_with_shape);
  EXPECT_EQ(g.flip, TileFlip::Xy);

  const Gradient untiled = gradient_of(normalize_fill(gradient_fill(two_stops())));
  EXPECT_FALSE(untiled.tile);
}

TEST(NormalizeFill, LeavesTheSharedInputAlone) {
  ShapeFill in = gradient_fill({GradStop{80, kRed, 0}, GradStop{20, kRed, 0}});
  auto out = normalize_fill(in);
  ASSERT_TRUE(out);
  EXPECT_EQ(std::get<Shared<Gradient>>(in)->stops[0].pos, 80);
  EXPECT_EQ(gradient_of(out).stops[0].pos, 20);
}

TextFillGradient gradient_text(const TextEffects& e) {
  EXPECT_TRUE(e.fill);
  return std::get<TextFillGradient>(*e.fill);
}

TEST(TextEffectPreset, SunsetTakesMissingColoursFromDefaults) {
  auto empty = text_effect_preset("sunset", {});
  ASSERT_TRUE(empty);
  TextFillGradient g = gradient_text(*empty);
  ASSERT_EQ(g.stops.size(), 2u);
  EXPECT_EQ(g.stops[0], (GradStop{0, Rgb{0xE9, 0x71, 0x32}, 0}));
  EXPECT_EQ(g.stops[1], (GradStop{100, Rgb{0xA0, 0x2B, 0x93}, 0}));
  EXPECT_EQ(g.angle, 90);
  ASSERT_TRUE(empty->outline);
  EXPECT_EQ(empty->outline->color, (Rgb{0x0E, 0x28, 0x41}));
  EXPECT_EQ(empty->outline->width, 0.5f);

  const Rgb five[] = {{1, 1, 1}, {2, 2, 2}, {3, 3, 3}, {4, 4, 4}, {5, 5, 5}};
  auto partial = text_effect_preset("gradient", five);
  ASSERT_TRUE(partial);
  g = gradient_text(*partial);
  EXPECT_EQ(g.stops[0].color, (Rgb{5, 5, 5}));            // accent 1 from the palette
  EXPECT_EQ(g.stops[1].color, (Rgb{0x0F, 0x9E, 0xD5}));   // accent 4 from the defaults
  auto sunset = text_effect_preset("sunset", five);
  ASSERT_TRUE(sunset);
  EXPECT_EQ(gradient_text(*sunset).stops[0].color, (Rgb{0xE9, 0x71, 0x32}));
  EXPECT_EQ(sunset->outline->color, (Rgb{3, 3, 3}));
}

TEST(TextEffectPreset, MembersOfEachStyle) {
  const auto palette = kDefaultThemePalette;
  const Rgb accent1 = palette[4], light1 = palette[1], dark2 = palette[2];

  auto hollow = text_effect_preset("hollow", palette);
  ASSERT_TRUE(hollow);
  EXPECT_TRUE(std::holds_alternative<TextFillNone>(*hollow->fill));
  EXPECT_EQ(*hollow->outline, (TextOutline{dark2, 1, 0}));

  auto shadowed = text_effect_preset("shadowed", palette);
  ASSERT_TRUE(shadowed && shadowed->shadow);
  EXPECT_EQ(*shadowed->shadow, (Shadow{Rgb{0, 0, 0}, 55, 3, 3, 45, false}));
  EXPECT_FALSE(shadowed->outline);

  auto glowing = text_effect_preset("glowing", palette);
  ASSERT_TRUE(glowing);
  EXPECT_EQ(std::get<TextFillSolid>(*glowing->fill), (TextFillSolid{light1, 0}));
  EXPECT_EQ(*glowing->outline, (TextOutline{accent1, 0.5f, 0}));
  EXPECT_EQ(*glowing->glow, (Glow{accent1, 6, 55}));

  auto reflected = text_effect_preset("reflected", palette);
  ASSERT_TRUE(reflected);
  EXPECT_EQ(*reflected->reflection, (Reflection{50, 50, 0, 0.5f}));
  EXPECT_FALSE(reflected->shadow || reflected->glow || reflected->outline);

  auto solid = text_effect_preset("solid", palette);
  ASSERT_TRUE(solid);
  EXPECT_EQ(*solid, (TextEffects{TextFill{TextFillSolid{accent1, 0}}, {}, {}, {}, {}}));

  for (const auto& preset : kTextStylePresets) {
    SCOPED_TRACE(preset.name);
    EXPECT_TRUE(text_effect_preset(preset.name, palette));
  }
}

TEST(TextEffectPreset, UnknownNamesGiveNone) {
  for (const char* name : {"Solid", "solid ", "", "Solid Accent", "sunrise"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(text_effect_preset(name, kDefaultThemePalette));
  }
}

}  // namespace
}  // namespace inkwright::doc
