// The run properties reader: flags, sizes, colours, fonts, underline,
// highlight, languages and East Asian layout.
#include <gtest/gtest.h>

#include <string>

#include "docx/read_props.h"
#include "parse_fixture_test.h"

namespace inkwright::docx {
namespace {

XmlElement parse_rpr(std::string_view inner) {
  std::string text =
      "<w:rPr xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
      "xmlns:w14=\"http://schemas.microsoft.com/office/word/2010/wordml\">";
  text += inner;
  text += "</w:rPr>";
  return testing::parse_fixture(text);
}

doc::CharProps read(std::string_view inner, const DocxReadContext& ctx = {}) {
  return read_rpr(ctx, parse_rpr(inner));
}

TEST(RunProps, EmptyGivesAllUnset) {
  EXPECT_TRUE(doc::char_props_is_default(read("")));
  EXPECT_TRUE(doc::char_props_is_default(read("<w:unknown w:val=\"1\"/>text")));
}

TEST(RunProps, Toggles) {
  struct Case {
    std::string_view xml;
    std::optional<bool> bold;
  };
  const Case cases[] = {
      {"<w:b/>", true},
      {"<w:b w:val=\"0\"/>", false},
      {"<w:b w:val=\"false\"/>", false},
      {"<w:b w:val=\"Off\"/>", true},
      {"<w:b w:val=\"1\"/>", true},
      {"<w:b/><w:b w:val=\"0\"/>", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.xml);
    EXPECT_EQ(read(c.xml).bold, c.bold);
  }
  const auto p = read("<w:i/><w:iCs w:val=\"0\"/><w:caps/><w:vanish/><w:imprint/><w:rtl/><w:cs/><w:noProof/>");
  EXPECT_EQ(p.italic, true);
  EXPECT_EQ(p.italic_cs, false);
  EXPECT_EQ(p.caps, true);
  EXPECT_EQ(p.hidden, true);
  EXPECT_EQ(p.engrave, true);
  EXPECT_EQ(p.rtl, true);
  EXPECT_EQ(p.cs, true);
  EXPECT_EQ(p.no_proof, true);
  EXPECT_FALSE(p.bold);
}

TEST(RunProps, SizesAndSpacing) {
  struct Case {
    std::string_view xml;
    std::optional<float> size;
  };
  const Case sizes[] = {
      {"<w:sz w:val=\"24\"/>", 12.0f},    {"<w:sz w:val=\"0\"/>", std::nullopt},
      {"<w:sz w:val=\"abc\"/>", std::nullopt}, {"<w:sz w:val=\"5000\"/>", 1638.0f},
      {"<w:sz w:val=\"1\"/>", 1.0f},      {"<w:sz w:val=\"24\"/><w:sz w:val=\"x\"/>", std::nullopt},
      {"<w:sz w:val=\"12pt\"/>", 12.0f},
  };
  for (const auto& c : sizes) {
    SCOPED_TRACE(c.xml);
    EXPECT_EQ(read(c.xml).size, c.size);
  }
  EXPECT_EQ(read("<w:szCs w:val=\"21\"/>").size_cs, 10.5f);
  EXPECT_EQ(read("<w:w w:val=\"150%\"/>").scale, 150.0f);
  EXPECT_EQ(read("<w:w w:val=\"150\"/>").scale, 150.0f);
  EXPECT_EQ(read("<w:w w:val=\"700\"/>").scale, 600.0f);
  EXPECT_EQ(read("<w:w w:val=\"0\"/>").scale, 1.0f);
  EXPECT_EQ(read("<w:spacing w:val=\"-2000\"/>").spacing, -100.0f);
  EXPECT_EQ(read("<w:spacing w:val=\"40000\"/>").spacing, 1584.0f);
  EXPECT_EQ(read("<w:position w:val=\"-6\"/>").position, -3.0f);
  EXPECT_EQ(read("<w:kern w:val=\"28\"/>").kern, 14.0f);
  EXPECT_EQ(read("<w:kern w:val=\"-4\"/>").kern, 0.0f);
}

TEST(RunProps, Colours) {
  DocxReadContext ctx;
  ctx.theme_colors = {{0, 0, 0}, {255, 255, 255}, {1, 1, 1}, {2, 2, 2}, {0x44, 0x72, 0xC4}};
  struct Case {
    std::string_view xml;
    std::optional<doc::Color> color;
  };
  const Case cases[] = {
      {"<w:color w:val=\"FF0000\"/>", doc::Color::from_rgb({255, 0, 0})},
      {"<w:color w:val=\"FF0000\" w:themeColor=\"accent1\"/>", doc::Color::from_rgb({0x44, 0x72, 0xC4})},
      {"<w:color w:val=\"AUTO\"/>", doc::Color::automatic()},
      {"<w:color w:val=\"auto\"/>", doc::Color::automatic()},
      {"<w:color w:val=\"red\"/>", std::nullopt},
      {"<w:color/>", std::nullopt},
      // theme slot missing from the table: the plain value decides
      {"<w:color w:val=\"00FF00\" w:themeColor=\"accent6\"/>", doc::Color::from_rgb({0, 255, 0})},
      {"<w:color w:val=\"FF0000\"/><w:color w:val=\"zz\"/>", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.xml);
    EXPECT_EQ(read(c.xml, ctx).color, c.color);
  }
}

TEST(RunProps, Fonts) {
  DocxReadContext ctx;
  ctx.minor_latin = "Body Face";
  ctx.major_latin = "";
  struct Case {
    std::string_view xml;
    std::optional<std::string> font, cs, ea;
  };
  const Case cases[] = {
      {"<w:rFonts w:ascii=\"Arial\" w:hAnsi=\"Calibri\"/>", "Arial", std::nullopt, std::nullopt},
      {"<w:rFonts w:ascii=\"\" w:hAnsi=\"Calibri\"/>", "Calibri", std::nullopt, std::nullopt},
      {"<w:rFonts w:asciiTheme=\"minorHAnsi\" w:ascii=\"Arial\"/>", "Body Face", std::nullopt, std::nullopt},
      // A theme reference that resolves to nothing falls through.
      {"<w:rFonts w:asciiTheme=\"majorHAnsi\" w:ascii=\"Arial\"/>", "Arial", std::nullopt, std::nullopt},
      {"<w:rFonts w:hint=\"eastAsia\" w:eastAsia=\"MS Mincho\"/>", "MS Mincho", std::nullopt, "MS Mincho"},
      {"<w:rFonts w:cs=\"Arial Unicode\"/>", std::nullopt, "Arial Unicode", std::nullopt},
      {"<w:rFonts w:hint=\"cs\" w:cs=\"David\"/>", "David", "David", std::nullopt},
      {"<w:rFonts w:ascii=\" Spaced \"/>", " Spaced ", std::nullopt, std::nullopt},
      {"<w:rFonts w:ascii=\"A\" w:cs=\"B\"/><w:rFonts w:hAnsi=\"C\"/>", "C", std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.xml);
    const auto p = read(c.xml, ctx);
    EXPECT_EQ(p.font, c.font);
    EXPECT_EQ(p.font_cs, c.cs);
    EXPECT_EQ(p.font_ea, c.ea);
  }
  const std::string long_cs = "<w:rFonts w:cs=\"" + std::string(256, 'x') + "\"/>";
  EXPECT_FALSE(read(long_cs).font_cs);
}

TEST(RunProps, UnderlineHighlightVertAlign) {
  auto p = read("<w:u w:color=\"00FF00\"/>");
  EXPECT_FALSE(p.underline);
  EXPECT_EQ(p.underline_color, (doc::Rgb{0, 255, 0}));
  p = read("<w:u w:val=\"wavyHeavy\" w:color=\"auto\"/>");
  EXPECT_EQ(p.underline, doc::Underline::Wave);
  EXPECT_FALSE(p.underline_color);
  EXPECT_EQ(read("<w:u w:val=\"bogus\"/>").underline, doc::Underline::Single);
  EXPECT_EQ(read("<w:u w:val=\"none\"/>").underline, doc::Underline::None);
  EXPECT_EQ(read("<w:u w:val=\"wavyDouble\"/>").underline, doc::Underline::DoubleWave);

  EXPECT_EQ(read("<w:highlight w:val=\"darkCyan\"/>").highlight, doc::Highlight::Teal);
  EXPECT_EQ(read("<w:highlight w:val=\"purple\"/>").highlight, doc::Highlight::None);
  EXPECT_FALSE(read("<w:highlight/>").highlight);

  EXPECT_EQ(read("<w:vertAlign w:val=\"superscript\"/>").vert_align, doc::VertAlign::Superscript);
  EXPECT_EQ(read("<w:vertAlign w:val=\"other\"/>").vert_align, doc::VertAlign::Baseline);
  EXPECT_FALSE(read("<w:vertAlign/>").vert_align);
}

TEST(RunProps, LanguagesAndLayout) {
  auto p = read("<w:lang w:val=\"en-US\" w:bidi=\"ar-SA\" w:eastAsia=\"ja-JP\"/><w:lang w:val=\" fr-FR \"/>");
  EXPECT_EQ(p.lang, "fr-FR");
  EXPECT_FALSE(p.lang_bidi);
  EXPECT_FALSE(p.lang_ea);
  const std::string long_lang = "<w:lang w:val=\"" + std::string(64, 'a') + "\"/>";
  EXPECT_FALSE(read(long_lang).lang);

  p = read("<w:eastAsianLayout w:id=\"1\"/>");
  ASSERT_TRUE(p.east_asian_layout);
  EXPECT_EQ(p.east_asian_layout->id, 1u);
  EXPECT_FALSE(p.east_asian_layout->combine);
  EXPECT_FALSE(read("<w:eastAsianLayout w:combine=\"TRUE\"/>").east_asian_layout);
  p = read("<w:eastAsianLayout w:combine=\"on\" w:combineBrackets=\"square\" w:vert=\"0\"/>");
  ASSERT_TRUE(p.east_asian_layout);
  EXPECT_EQ(p.east_asian_layout->combine, true);
  EXPECT_EQ(p.east_asian_layout->vert, false);
  EXPECT_EQ(p.east_asian_layout->combine_brackets, doc::CombineBrackets::Square);
}

TEST(RunProps, StyleShadingBorderLigatures) {
  DocxReadContext ctx;
  ctx.style_ids["Strong1"] = "Strong";
  auto p = read("<w:rStyle w:val=\"Strong1\"/><w:shd w:val=\"clear\" w:fill=\"FFFF00\"/><w:bdr w:val=\"single\" w:sz=\"8\"/>"
                "<w14:ligatures w14:val=\"standardContextual\"/>",
                ctx);
  EXPECT_EQ(p.style, "Strong");
  EXPECT_EQ(p.shading, (doc::Rgb{255, 255, 0}));
  ASSERT_TRUE(p.border);
  EXPECT_FLOAT_EQ(p.border->width, 1.0f);
  ASSERT_TRUE(p.ligatures);
  EXPECT_TRUE(p.ligatures->standard);
  EXPECT_TRUE(p.ligatures->contextual);
  EXPECT_FALSE(p.ligatures->historical);
  EXPECT_FALSE(read("<w:rStyle w:val=\"\"/>").style);
  EXPECT_FALSE(read("<w14:ligatures w14:val=\"Standard\"/>").ligatures);
  // Other w14 children go to the text effects.
  const auto glow = read("<w14:glow w14:rad=\"63500\"/>").text_effects;
  ASSERT_TRUE(glow);
  ASSERT_TRUE(glow->glow);
  EXPECT_FLOAT_EQ(glow->glow->size, 5.0f);
}

}  // namespace
}  // namespace inkwright::docx
