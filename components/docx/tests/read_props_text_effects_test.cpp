// Word 2010 text effects of a run: glow, shadow, reflection, outline and fill
// from w14 children of w:rPr, with their defaults and colour modifiers.
#include <gtest/gtest.h>

#include <string>

#include <doc/colour.h>

#include "docx/read_props.h"
#include "parse_fixture_test.h"

namespace inkwright::docx {
namespace {

constexpr doc::Rgb kAccent1Builtin{0x15, 0x60, 0x82};

XmlElement parse(std::string_view inner) {
  std::string text =
      "<w:rPr xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
      "xmlns:w14=\"http://schemas.microsoft.com/office/word/2010/wordml\">";
  text += inner;
  text += "</w:rPr>";
  return testing::parse_fixture(text);
}

doc::CharProps read(std::string_view inner, const DocxReadContext& ctx = {}) { return read_rpr(ctx, parse(inner)); }

doc::TextEffects effects(std::string_view inner, const DocxReadContext& ctx = {}) {
  const doc::CharProps p = read(inner, ctx);
  EXPECT_TRUE(p.text_effects) << inner;
  return p.text_effects ? *p.text_effects : doc::TextEffects{};
}

DocxReadContext with_theme(std::size_t count) {
  DocxReadContext ctx;
  for (std::size_t i = 0; i < count; ++i) ctx.theme_colors.push_back(doc::Rgb{static_cast<std::uint8_t>(i), 1, 2});
  return ctx;
}

TEST(TextEffects, GlowSizeColourAndTransparency) {
  const DocxReadContext ctx = with_theme(12);
  const auto e = effects(
      "<w14:glow w14:rad=\"63500\"><w14:schemeClr w14:val=\"accent1\"><w14:alpha w14:val=\"60000\"/>"
      "</w14:schemeClr></w14:glow>",
      ctx);
  ASSERT_TRUE(e.glow);
  EXPECT_FLOAT_EQ(e.glow->size, 5.0f);
  EXPECT_FLOAT_EQ(e.glow->transparency, 60.0f);
  EXPECT_EQ(e.glow->color, ctx.theme_colors[4]);

  const auto bare = effects("<w14:glow w14:rad=\"12700\"/>");
  ASSERT_TRUE(bare.glow);
  EXPECT_EQ(bare.glow->color, kAccent1Builtin);
  EXPECT_FLOAT_EQ(bare.glow->transparency, 60.0f);

  const auto opaque = effects("<w14:glow w14:rad=\"12700\"><w14:srgbClr w14:val=\"FF0000\"/></w14:glow>");
  ASSERT_TRUE(opaque.glow);
  EXPECT_EQ(opaque.glow->color, (doc::Rgb{255, 0, 0}));
  EXPECT_FLOAT_EQ(opaque.glow->transparency, 0.0f);

  // Huge radii are held to 150 pt; no radius means no glow, so nothing is kept.
  EXPECT_FLOAT_EQ(effects("<w14:glow w14:rad=\"99999999\"/>").glow->size, 150.0f);
  EXPECT_FALSE(read("<w14:glow><w14:srgbClr w14:val=\"FF0000\"/></w14:glow>").text_effects);
  EXPECT_FALSE(read("<w14:glow w14:rad=\"0\"/>").text_effects);
}

TEST(TextEffects, ShadowAnglesAndLimits) {
  struct Case {
    std::string_view attrs;
    float angle;
  };
  const Case cases[] = {
      {"w14:dir=\"-5400000\"", 270.0f},
      {"w14:dir=\"27000000\"", 90.0f},
      {"w14:dir=\"0\"", 0.0f},
      {"", 0.0f},
      {"w14:dir=\"abc\"", 0.0f},
      {"w14:dir=\"2700000\"", 45.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.attrs);
    const auto e = effects("<w14:shadow " + std::string(c.attrs) + "/>");
    ASSERT_TRUE(e.shadow);
    EXPECT_FLOAT_EQ(e.shadow->angle, c.angle);
    EXPECT_EQ(e.shadow->color, (doc::Rgb{0, 0, 0}));
    EXPECT_FLOAT_EQ(e.shadow->transparency, 60.0f);
    EXPECT_FALSE(e.shadow->rot_with_shape);
  }
  const auto big = effects("<w14:shadow w14:blurRad=\"5000000\" w14:dist=\"9000000\"/>");
  EXPECT_FLOAT_EQ(big.shadow->blur, 100.0f);
  EXPECT_FLOAT_EQ(big.shadow->distance, 200.0f);
  const auto coloured = effects(
      "<w14:shadow w14:blurRad=\"38100\" w14:dist=\"25400\"><w14:srgbClr w14:val=\"00FF00\">"
      "<w14:alpha w14:val=\"25000\"/></w14:srgbClr></w14:shadow>");
  EXPECT_FLOAT_EQ(coloured.shadow->blur, 3.0f);
  EXPECT_FLOAT_EQ(coloured.shadow->distance, 2.0f);
  EXPECT_EQ(coloured.shadow->color, (doc::Rgb{0, 255, 0}));
  EXPECT_FLOAT_EQ(coloured.shadow->transparency, 25.0f);
}

TEST(TextEffects, SchemeColoursAndModifiers) {
  // tx1 takes the first slot whatever the colour map says.
  DocxReadContext mapped = with_theme(12);
  mapped.color_map.present = true;
  mapped.color_map.slots[0] = 1;
  const auto c = read_w14_color(parse("<w14:schemeClr w14:val=\"tx1\"/>").children, mapped.theme_colors);
  ASSERT_TRUE(c);
  EXPECT_EQ(c->first, mapped.theme_colors[0]);

  // A short theme table falls back on the built-in palette.
  const DocxReadContext short_theme = with_theme(2);
  const auto fallback = read_w14_color(parse("<w14:schemeClr w14:val=\"accent1\"/>").children, short_theme.theme_colors);
  ASSERT_TRUE(fallback);
  EXPECT_EQ(fallback->first, kAccent1Builtin);
  const auto in_table = read_w14_color(parse("<w14:schemeClr w14:val=\"bg1\"/>").children, short_theme.theme_colors);
  EXPECT_EQ(in_table->first, short_theme.theme_colors[1]);

  // An unknown scheme name gives no colour, so a glow falls back on its default.
  EXPECT_FALSE(read_w14_color(parse("<w14:schemeClr w14:val=\"accent9\"/>").children, {}));
  EXPECT_FALSE(read_w14_color(parse("<w14:srgbClr/>").children, {}));
  EXPECT_FALSE(read_w14_color(parse("<w14:srgbClr w14:val=\"GG0000\"/>").children, {}));
  const auto glow = effects("<w14:glow w14:rad=\"12700\"><w14:schemeClr w14:val=\"accent9\"/></w14:glow>");
  EXPECT_EQ(glow.glow->color, kAccent1Builtin);

  const std::vector<doc::Rgb> none;
  auto modified = [&](std::string_view xml) {
    const auto r = read_w14_color(parse(xml).children, none);
    EXPECT_TRUE(r) << xml;
    return r ? r->first : doc::Rgb{};
  };
  EXPECT_EQ(modified("<w14:srgbClr w14:val=\"FFFFFF\"><w14:lumMod w14:val=\"75000\"/></w14:srgbClr>"),
            (doc::Rgb{0xBF, 0xBF, 0xBF}));
  EXPECT_EQ(modified("<w14:srgbClr w14:val=\"000000\"><w14:lumOff w14:val=\"10000\"/></w14:srgbClr>"),
            doc::hsl_to_rgb(0, 0, 0.1));
  EXPECT_EQ(modified("<w14:srgbClr w14:val=\"404040\"><w14:lumMod w14:val=\"2000000\"/></w14:srgbClr>"),
            (doc::Rgb{0xFF, 0xFF, 0xFF}));
  EXPECT_EQ(modified("<w14:srgbClr w14:val=\"123456\"><w14:satMod w14:val=\"50000\"/></w14:srgbClr>"),
            (doc::Rgb{0x12, 0x34, 0x56}));
  // The last alpha wins and is held to 0..100 %.
  const auto alpha = read_w14_color(
      parse("<w14:srgbClr w14:val=\"000000\"><w14:alpha w14:val=\"10000\"/><w14:alpha w14:val=\"900000\"/></w14:srgbClr>")
          .children,
      none);
  EXPECT_FLOAT_EQ(alpha->second, 100.0f);
}

TEST(TextEffects, ReflectionDefaultsAndValues) {
  const auto plain = effects("<w14:reflection/>");
  ASSERT_TRUE(plain.reflection);
  EXPECT_EQ(*plain.reflection, (doc::Reflection{50.0f, 50.0f, 0.0f, 0.0f}));
  const auto set = effects(
      "<w14:reflection w14:blurRad=\"6350\" w14:stA=\"55000\" w14:endPos=\"40000\" w14:dist=\"12700\"/>");
  EXPECT_EQ(*set.reflection, (doc::Reflection{45.0f, 40.0f, 1.0f, 0.5f}));
}

TEST(TextEffects, OutlineColourSources) {
  struct Case {
    std::string_view inner;
    std::optional<doc::Rgb> color;
    float transparency;
  };
  const Case cases[] = {
      {"", doc::Rgb{0, 0, 0}, 0},
      {"<w14:noFill/>", std::nullopt, 0},
      {"<w14:solidFill><w14:srgbClr w14:val=\"FF0000\"><w14:alpha w14:val=\"30000\"/></w14:srgbClr></w14:solidFill>",
       doc::Rgb{255, 0, 0}, 30},
      {"<w14:solidFill/>", std::nullopt, 0},
      {"<w14:prstDash w14:val=\"solid\"/><w14:gradFill><w14:gsLst>"
       "<w14:gs w14:pos=\"100000\"><w14:srgbClr w14:val=\"0000FF\"/></w14:gs>"
       "<w14:gs w14:pos=\"0\"><w14:srgbClr w14:val=\"FF0000\"/></w14:gs>"
       "<w14:gs w14:pos=\"50000\"><w14:srgbClr w14:val=\"00FF00\"><w14:alpha w14:val=\"50000\"/></w14:srgbClr></w14:gs>"
       "</w14:gsLst></w14:gradFill>",
       doc::Rgb{0, 255, 0}, 0},
      {"<w14:gradFill><w14:gsLst/></w14:gradFill>", std::nullopt, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.inner);
    const auto e = effects("<w14:textOutline w14:w=\"12700\">" + std::string(c.inner) + "</w14:textOutline>");
    ASSERT_TRUE(e.outline);
    EXPECT_EQ(e.outline->color, c.color);
    EXPECT_FLOAT_EQ(e.outline->transparency, c.transparency);
    EXPECT_FLOAT_EQ(e.outline->width, 1.0f);
  }
}

TEST(TextEffects, TextFillKinds) {
  const auto none = effects("<w14:textFill><w14:noFill/></w14:textFill>");
  ASSERT_TRUE(none.fill);
  EXPECT_TRUE(std::holds_alternative<doc::TextFillNone>(*none.fill));

  const auto solid = effects(
      "<w14:textFill><w14:solidFill><w14:srgbClr w14:val=\"112233\"><w14:alpha w14:val=\"5000\"/>"
      "</w14:srgbClr></w14:solidFill></w14:textFill>");
  ASSERT_TRUE(solid.fill);
  EXPECT_EQ(std::get<doc::TextFillSolid>(*solid.fill), (doc::TextFillSolid{doc::Rgb{0x11, 0x22, 0x33}, 5.0f}));

  const auto sorted = effects(
      "<w14:textFill><w14:gradFill><w14:gsLst>"
      "<w14:gs w14:pos=\"100000\"><w14:srgbClr w14:val=\"0000FF\"/></w14:gs>"
      "<w14:gs w14:pos=\"0\"><w14:srgbClr w14:val=\"FF0000\"/></w14:gs>"
      "<w14:gs w14:pos=\"50000\"><w14:srgbClr w14:val=\"00FF00\"/></w14:gs>"
      "</w14:gsLst></w14:gradFill></w14:textFill>");
  const auto& g = std::get<doc::TextFillGradient>(*sorted.fill);
  ASSERT_EQ(g.stops.size(), 3u);
  EXPECT_FLOAT_EQ(g.stops[0].pos, 0.0f);
  EXPECT_FLOAT_EQ(g.stops[1].pos, 50.0f);
  EXPECT_FLOAT_EQ(g.stops[2].pos, 100.0f);
  EXPECT_FLOAT_EQ(g.angle, 90.0f);  // no w14:lin

  std::string many = "<w14:textFill><w14:gradFill><w14:gsLst>";
  for (int i = 0; i < 12; ++i) many += "<w14:gs w14:pos=\"" + std::to_string(i * 1000) + "\"><w14:srgbClr w14:val=\"FF0000\"/></w14:gs>";
  many += "</w14:gsLst><w14:lin w14:ang=\"2700000\" w14:scaled=\"0\"/></w14:gradFill></w14:textFill>";
  const auto capped = effects(many);
  EXPECT_EQ(std::get<doc::TextFillGradient>(*capped.fill).stops.size(), 10u);
  EXPECT_FLOAT_EQ(std::get<doc::TextFillGradient>(*capped.fill).angle, 45.0f);

  // A linear gradient without an angle reads as 0; stops without colours make no fill.
  const auto flat = effects(
      "<w14:textFill><w14:gradFill><w14:gsLst><w14:gs w14:pos=\"0\"><w14:srgbClr w14:val=\"FF0000\"/></w14:gs>"
      "</w14:gsLst><w14:lin/></w14:gradFill></w14:textFill>");
  EXPECT_FLOAT_EQ(std::get<doc::TextFillGradient>(*flat.fill).angle, 0.0f);
  EXPECT_FALSE(read("<w14:textFill><w14:gradFill><w14:gsLst><w14:gs w14:pos=\"0\"/></w14:gsLst></w14:gradFill>"
                    "</w14:textFill>")
                   .text_effects);
  EXPECT_FALSE(read("<w14:textFill/>").text_effects);
}

TEST(TextEffects, ChildrenAccumulateAndOthersAreIgnored) {
  const doc::CharProps p = read(
      "<w14:glow w14:rad=\"25400\"/><w:b/><w14:reflection/><w14:ligatures w14:val=\"standard\"/>"
      "<w14:numForm w14:val=\"oldStyle\"/><w14:shadow/>");
  ASSERT_TRUE(p.text_effects);
  EXPECT_TRUE(p.text_effects->glow);
  EXPECT_TRUE(p.text_effects->reflection);
  EXPECT_TRUE(p.text_effects->shadow);
  EXPECT_FALSE(p.text_effects->fill);
  EXPECT_FALSE(p.text_effects->outline);
  EXPECT_TRUE(p.ligatures);
  EXPECT_EQ(p.bold, true);
  // An element the effect reader does not know leaves the record unset.
  EXPECT_FALSE(read("<w14:numForm w14:val=\"oldStyle\"/><w14:cntxtAlts/>").text_effects);
  doc::TextEffects untouched;
  const XmlElement wrapper = parse("<w14:props3d/>");
  ASSERT_EQ(wrapper.children.size(), 1u);
  EXPECT_FALSE(read_w14_effect(*wrapper.children[0].element(), {}, untouched));
  EXPECT_EQ(untouched, doc::TextEffects{});
  // A later glow without size removes the earlier one.
  const doc::CharProps cleared = read("<w14:glow w14:rad=\"25400\"/><w14:glow/>");
  EXPECT_FALSE(cleared.text_effects);
}

}  // namespace
}  // namespace inkwright::docx
