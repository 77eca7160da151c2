// Attribute value parsers and the shared property value readers: theme
// colours, shading, borders, alignment words, theme fonts and scripts.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "docx/ooxml_values.h"
#include "docx/read_props.h"

namespace inkwright::docx {
namespace {

XmlElement parse_one(std::string_view inner) {
  std::string text =
      "<w:root xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
      "xmlns:w14=\"http://schemas.microsoft.com/office/word/2010/wordml\">";
  text += inner;
  text += "</w:root>";
  auto root = xml_parse(text);
  EXPECT_TRUE(root.has_value());
  if (!root) return {};
  for (auto& node : root->children)
    if (auto* e = node.element()) return std::move(*e);
  return {};
}

TEST(OoxmlInt, Parses) {
  struct Case {
    std::string_view text;
    std::optional<std::int64_t> want;
  };
  const Case cases[] = {
      {" 42 ", 42},
      {"1.5", 2},
      {"-2.5", -3},
      {"1e3", 1000},
      {"+7", 7},
      {"99999999999999999999", 9223372036854775807LL},
      {"-99999999999999999999", std::numeric_limits<std::int64_t>::min()},
      {"+", std::nullopt},
      {"abc", std::nullopt},
      {"", std::nullopt},
      {"inf", std::nullopt},
      {"nan", std::nullopt},
      {"+-3", std::nullopt},
      {"11111111111111111111111111111111111111111", std::nullopt},  // 41 digits
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(parse_ooxml_int(c.text), c.want);
  }
}

TEST(OoxmlLength, Parses) {
  struct Case {
    std::string_view text;
    float divisor;
    std::optional<float> want;
  };
  const Case cases[] = {
      {"1in", 20, 72.0f},
      {"2.54cm", 20, 72.0f},
      {"12700emu", 20, 1.0f},
      {"1 PT", 20, 1.0f},
      {"240", 20, 12.0f},
      {"50%", 20, std::nullopt},
      {"1e", 20, std::nullopt},
      {"1e2", 1, 100.0f},
      {"1e-1pt", 1, 0.1f},
      {"99999in", 20, 14400.0f},
      {"1e39pt", 20, std::nullopt},
      {"1e30pt", 20, 14400.0f},
      {"-20000pt", 20, -14400.0f},
      {"1.2.3", 20, std::nullopt},
      {"pt", 20, std::nullopt},
      {"2pc", 20, 24.0f},
      {"4px", 20, 3.0f},
      {"24", 2, 12.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto got = parse_length_pt(c.text, c.divisor);
    ASSERT_EQ(got.has_value(), c.want.has_value());
    if (got) {
      EXPECT_NEAR(*got, *c.want, 1e-4);
    }
  }
}

TEST(OoxmlLineSpacing, BareNumbersAreTwoHundredFortieths) {
  EXPECT_FLOAT_EQ(*parse_auto_line_spacing("480"), 2.0f);
  EXPECT_FLOAT_EQ(*parse_auto_line_spacing("6pt"), 0.5f);
  EXPECT_FLOAT_EQ(*parse_auto_line_spacing("1in"), 6.0f);
  EXPECT_FALSE(parse_auto_line_spacing("x").has_value());
}

TEST(OoxmlPercent, Parses) {
  struct Case {
    std::string_view text;
    std::optional<std::uint32_t> want;
  };
  const Case cases[] = {
      {"100%", 100000}, {"12.5%", 12500}, {"50000", 50000}, {"+5", 5},
      {"4294967296", std::nullopt}, {"50 %", std::nullopt}, {"-5%", std::nullopt}, {"-5", std::nullopt},
      {"+", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(parse_ooxml_percent(c.text), c.want);
  }
}

TEST(OoxmlEmu, FormatsPoints) {
  EXPECT_EQ(emu_string_from_pt(1), "12700");
  EXPECT_EQ(emu_string_from_pt(0.5f), "6350");
  EXPECT_EQ(emu_string_from_pt(-1), "-12700");
  EXPECT_EQ(emu_string_from_pt(1e9f), "182880000");
  EXPECT_EQ(emu_string_from_pt(NAN), "0");
}

TEST(OoxmlOnOff, ReadsFlags) {
  struct Case {
    std::string_view xml;
    bool want;
  };
  const Case cases[] = {
      {"<w:b/>", true},           {"<w:b w:val=\" 0 \"/>", false}, {"<w:b w:val=\"false\"/>", false},
      {"<w:b w:val=\"FALSE\"/>", false}, {"<w:b w:val=\"OFF\"/>", true},  {"<w:b w:val=\"Off\"/>", true},
      {"<w:b w:val=\"\"/>", true}, {"<w:b w:val=\"no\"/>", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.xml);
    EXPECT_EQ(ooxml_on_off(parse_one(c.xml)), c.want);
  }
}

TEST(ElementXmlCapped, DropsOversizedElements) {
  EXPECT_EQ(element_xml_capped(nullptr), "");
  const XmlElement small = parse_one("<w:b/>");
  EXPECT_FALSE(element_xml_capped(&small).empty());
  XmlElement big;
  big.name = "w:t";
  big.children.emplace_back(std::string(70000, 'a'));
  EXPECT_EQ(element_xml_capped(&big), "");
}

DocxReadContext theme_context(std::size_t colours) {
  DocxReadContext ctx;
  for (std::size_t i = 0; i < colours; ++i)
    ctx.theme_colors.push_back(doc::Rgb{static_cast<std::uint8_t>(i * 10), 0, 0});
  return ctx;
}

TEST(ThemeColor, FollowsTheColorMapForMappedNames) {
  DocxReadContext ctx = theme_context(12);
  const auto slot_of = [&](std::string_view xml) -> std::optional<int> {
    const auto c = resolve_theme_color(ctx, parse_one(xml), "w:themeColor", "w:themeTint", "w:themeShade");
    if (!c) return std::nullopt;
    return c->r / 10;
  };
  EXPECT_EQ(slot_of("<w:color w:themeColor=\"accent1\"/>"), 4);
  EXPECT_EQ(slot_of("<w:color w:themeColor=\"dark2\"/>"), 2);
  EXPECT_EQ(slot_of("<w:color w:themeColor=\"followedHyperlink\"/>"), 11);
  EXPECT_EQ(slot_of("<w:color w:themeColor=\"Accent1\"/>"), std::nullopt);
  EXPECT_EQ(slot_of("<w:color w:val=\"FF0000\"/>"), std::nullopt);
  ctx.color_map.present = true;
  ctx.color_map.slots[4] = 5;   // accent1 -> slot 5
  ctx.color_map.slots[0] = 1;   // text1 -> light1
  EXPECT_EQ(slot_of("<w:color w:themeColor=\"accent1\"/>"), 5);
  EXPECT_EQ(slot_of("<w:color w:themeColor=\"text1\"/>"), 1);
  EXPECT_EQ(slot_of("<w:color w:themeColor=\"dark1\"/>"), 0);  // fixed names ignore the map
}

TEST(ThemeColor, SlotBeyondTheTableIsUnset) {
  const DocxReadContext ctx = theme_context(6);
  EXPECT_FALSE(resolve_theme_color(ctx, parse_one("<w:color w:themeColor=\"accent3\"/>"), "w:themeColor",
                                   "w:themeTint", "w:themeShade"));
  EXPECT_TRUE(resolve_theme_color(ctx, parse_one("<w:color w:themeColor=\"accent2\"/>"), "w:themeColor",
                                  "w:themeTint", "w:themeShade"));
}

TEST(ThemeColor, TintAndShadeChangeLightness) {
  DocxReadContext ctx;
  ctx.theme_colors = {doc::Rgb{0, 0, 0}, doc::Rgb{255, 255, 255}, doc::Rgb{255, 0, 0}};
  struct Case {
    std::string_view xml;
    doc::Rgb want;
  };
  const Case cases[] = {
      {"<w:color w:themeColor=\"light1\" w:themeTint=\"BF\"/>", {255, 255, 255}},
      // black: L 0 -> 64/255
      {"<w:color w:themeColor=\"dark1\" w:themeTint=\"BF\"/>", {64, 64, 64}},
      {"<w:color w:themeColor=\"dark1\" w:themeShade=\"80\"/>", {0, 0, 0}},
      // white shaded by 128/255
      {"<w:color w:themeColor=\"light1\" w:themeShade=\"80\"/>", {128, 128, 128}},
      // red, L = 0.5, shade 0x80 -> L 0.251
      {"<w:color w:themeColor=\"dark2\" w:themeShade=\"+080\"/>", {128, 0, 0}},
      // unreadable tints are ignored
      {"<w:color w:themeColor=\"dark2\" w:themeTint=\"100\"/>", {255, 0, 0}},
      {"<w:color w:themeColor=\"dark2\" w:themeTint=\"-10\"/>", {255, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.xml);
    const auto got = resolve_theme_color(ctx, parse_one(c.xml), "w:themeColor", "w:themeTint", "w:themeShade");
    ASSERT_TRUE(got);
    EXPECT_NEAR(got->r, c.want.r, 1);
    EXPECT_NEAR(got->g, c.want.g, 1);
    EXPECT_NEAR(got->b, c.want.b, 1);
  }
}

TEST(Shading, PicksFillOrPatternColour) {
  DocxReadContext ctx;
  ctx.theme_colors = {doc::Rgb{1, 2, 3}, doc::Rgb{4, 5, 6}};
  struct Case {
    std::string_view xml;
    std::optional<doc::Rgb> want;
  };
  const Case cases[] = {
      {"<w:shd w:val=\"clear\" w:color=\"auto\" w:fill=\"FFFF00\"/>", doc::Rgb{255, 255, 0}},
      {"<w:shd w:val=\"solid\" w:color=\"FF0000\" w:fill=\"auto\"/>", doc::Rgb{255, 0, 0}},
      {"<w:shd w:val=\"solid\" w:color=\"FF0000\" w:fill=\"00FF00\"/>", doc::Rgb{0, 255, 0}},
      {"<w:shd w:val=\"pct50\" w:color=\"FF0000\"/>", std::nullopt},
      {"<w:shd w:val=\"clear\" w:fill=\"auto\"/>", std::nullopt},
      {"<w:shd w:val=\"clear\" w:themeFill=\"light1\" w:fill=\"FF0000\"/>", doc::Rgb{4, 5, 6}},
      {"<w:shd w:val=\"solid\" w:themeColor=\"dark1\" w:color=\"FF0000\"/>", doc::Rgb{1, 2, 3}},
      {"<w:shd w:val=\"clear\" w:themeColor=\"dark1\" w:fill=\"auto\"/>", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.xml);
    EXPECT_EQ(read_shading(ctx, parse_one(c.xml)), c.want);
  }
}

TEST(Border, DefaultsAndLimits) {
  const doc::Border plain = read_border(parse_one("<w:top/>"));
  EXPECT_EQ(plain.style, doc::BorderStyle::Single);
  EXPECT_FLOAT_EQ(plain.width, 0.5f);
  EXPECT_FALSE(plain.color);
  EXPECT_FLOAT_EQ(plain.space, 0.0f);

  const doc::Border big = read_border(parse_one("<w:top w:val=\"double\" w:sz=\"200\" w:space=\"40\" w:color=\"00FF00\"/>"));
  EXPECT_EQ(big.style, doc::BorderStyle::Double);
  EXPECT_FLOAT_EQ(big.width, 12.0f);
  EXPECT_FLOAT_EQ(big.space, 31.0f);
  EXPECT_EQ(big.color, (doc::Rgb{0, 255, 0}));

  const doc::Border none = read_border(parse_one("<w:top w:val=\"nil\" w:sz=\"4\" w:color=\"auto\"/>"));
  EXPECT_EQ(none.style, doc::BorderStyle::None);
  EXPECT_FLOAT_EQ(none.width, 0.5f);
  EXPECT_FALSE(none.color);
}

TEST(Borders, SlotsByLocalNameLastWins) {
  const doc::Borders b = read_borders(parse_one(
      "<w:pBdr><w:top w:sz=\"8\"/><w:top w:sz=\"16\"/><w:start w:sz=\"4\"/><w:end w:sz=\"4\"/>"
      "<w:insideH w:sz=\"24\"/><w:insideV/><w:tl2br w:sz=\"8\"/></w:pBdr>"));
  ASSERT_TRUE(b.top);
  EXPECT_FLOAT_EQ(b.top->width, 2.0f);
  EXPECT_TRUE(b.left);
  EXPECT_TRUE(b.right);
  EXPECT_FALSE(b.bottom);
  ASSERT_TRUE(b.between);
  EXPECT_FLOAT_EQ(b.between->width, 3.0f);
  EXPECT_TRUE(b.inside_v);
}

TEST(Alignment, Words) {
  struct Case {
    std::string_view word;
    doc::Align want;
  };
  const Case cases[] = {
      {"start", doc::Align::Left},       {"end", doc::Align::Right},
      {"both", doc::Align::Justify},     {"Center", doc::Align::Left},
      {"center", doc::Align::Center},    {"thaiDistribute", doc::Align::Distribute},
      {"mediumKashida", doc::Align::Justify},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.word);
    EXPECT_EQ(para_align_from_jc(c.word), c.want);
  }
  EXPECT_EQ(table_pos_spec_from_str("bottom"), doc::AnchorAlign::End);
  EXPECT_EQ(table_pos_spec_from_str("top"), doc::AnchorAlign::Start);
  EXPECT_EQ(table_pos_spec_from_str("Top"), std::nullopt);
}

TEST(StyleIds, MappedThroughTheContext) {
  DocxReadContext ctx;
  ctx.style_ids["Normal1"] = "Normal";
  ctx.style_ids["Empty"] = "";
  EXPECT_EQ(map_style_id(ctx, "Normal1"), "Normal");
  EXPECT_EQ(map_style_id(ctx, "Empty"), "");
  EXPECT_EQ(map_style_id(ctx, "normal1"), "normal1");
}

TEST(ThemeFonts, ResolvesReferences) {
  DocxReadContext ctx;
  ctx.major_latin = "Major Latin";
  ctx.minor_latin = "Minor Latin";
  ctx.major_cs = "Major CS";
  ctx.minor_cs = "Minor CS";
  ctx.minor_scripts = {{"Hebr", "Hebrew Face"}, {"Arab", "Arabic Face"}};
  EXPECT_EQ(resolve_theme_font(ctx, "majorHAnsi"), "Major Latin");
  EXPECT_EQ(resolve_theme_font(ctx, "majorEastAsia"), "Major Latin");
  EXPECT_EQ(resolve_theme_font(ctx, "majr"), "Minor Latin");
  EXPECT_EQ(resolve_theme_font(ctx, "MajorHAnsi"), "Minor Latin");
  // No bidi language in the settings: a fixed face, even with a cs typeface.
  EXPECT_EQ(resolve_theme_font(ctx, "majorBidi"), "Times New Roman");
  ctx.bidi_script = "Arab";
  EXPECT_EQ(resolve_theme_font(ctx, "minorBidi"), "Arabic Face");
  EXPECT_EQ(resolve_theme_font(ctx, "majorBidi"), "Major CS");
  ctx.major_cs.clear();
  EXPECT_EQ(resolve_theme_font(ctx, "majorBidi"), "Times New Roman");
  ctx.bidi_script = "Latn";
  EXPECT_EQ(resolve_theme_font(ctx, "minorBidi"), "Minor Latin");
  ctx.minor_latin.clear();
  EXPECT_EQ(resolve_theme_font(ctx, "minorHAnsi"), std::nullopt);
}

TEST(ThemeFonts, ScriptForLanguage) {
  struct Case {
    std::string_view tag;
    std::string_view want;
  };
  const Case cases[] = {
      {"ar-SA", "Arab"}, {"ar", "Arab"},   {"ckb", "Arab"},    {"he", "Hebr"},   {"pa-Arab", "Arab"},
      {"pa-PK", "Arab"}, {"pa-IN", "Guru"}, {"zh-TW", "Hant"}, {"zh-MO", "Hant"}, {"zh-CN", "Hans"},
      {"en-US", "Latn"}, {"ru", "Latn"},   {"", "Latn"},      {"CHR", "Cher"},  {"zh-hant-TW", "Hant"},
      {"sr_LATN", "Latn"}, {"sr-Cyrl", "Cyrl"}, {"ja-JP", "Jpan"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tag);
    EXPECT_EQ(script_for_language(c.tag), c.want);
  }
}

}  // namespace
}  // namespace inkwright::docx
