// Themes, style sets, spacing presets and the page background.
#include "formatting_fixture.h"

#include <doc/document.h>
#include <doc/style_resolution.h>

namespace inkwright::commands {
namespace {

using namespace testing;

const doc::Style& style(const engine::Session& s, std::string_view id) {
  const doc::Style* found = doc::style_by_id(s.document.styles, id);
  if (!found) throw std::out_of_range(std::string(id));
  return *found;
}

doc::Color colour(std::uint32_t hex) {
  return doc::Color::from_rgb(doc::Rgb{static_cast<std::uint8_t>(hex >> 16), static_cast<std::uint8_t>(hex >> 8),
                                       static_cast<std::uint8_t>(hex)});
}

TEST(DesignCommands, ThemeSetsFontsAccentsAndName) {
  auto s = formatting_session("alpha");
  doc::Style mine;
  mine.id = "Mine";
  mine.name = "Mine";
  mine.chr.font = "Courier";
  doc::style_sheet_put(s.document.styles, mine);
  run(s, "design.theme", json(R"({"name": "darkroom"})"));
  const doc::Settings& settings = s.document.settings;
  EXPECT_EQ(settings.majorFont, "Futura");
  EXPECT_EQ(settings.minorFont, "Avenir Next");
  EXPECT_EQ(settings.themeName, "Darkroom");
  ASSERT_GE(settings.themeColors.size(), 10u);
  EXPECT_EQ(doc::Color::from_rgb(settings.themeColors[4]), colour(0x264653));
  EXPECT_EQ(doc::Color::from_rgb(settings.themeColors[9]), colour(0x5E548E));
  EXPECT_EQ(style(s, "Heading1").chr.color, colour(0x264653));
  EXPECT_EQ(style(s, "Heading1").chr.font, "Futura");
  EXPECT_EQ(style(s, "Mine").chr.font, "Avenir Next");

  EXPECT_EQ(error_of(s, "design.theme", json(R"({"name": "Nope"})")), "bad parameters: unknown theme `Nope`");
  EXPECT_EQ(error_of(s, "design.themeColors", json("{}")), "bad parameters: `name` (string) is required");
  run(s, "design.themeColors", json(R"({"name": "GALLERY"})"));
  EXPECT_EQ(s.document.settings.themeName, "Darkroom");
  EXPECT_EQ(style(s, "Heading1").chr.color, colour(0x222222));
}

TEST(DesignCommands, StyleSetsRebuildTheBuiltInStyles) {
  auto s = formatting_session("alpha");
  run(s, "styles.create", json(R"({"name": "Kept"})"));
  run(s, "styles.modify", json(R"({"style": "Quote", "chr": {"size": 50}})"));
  run(s, "design.styleSet", json(R"({"name": "shaded"})"));
  EXPECT_EQ(style(s, "Heading1").chr.color, colour(0xFFFFFF));
  EXPECT_TRUE(style(s, "Heading1").para.shading.has_value());
  EXPECT_NE(style(s, "Quote").chr.size, 50.0f);
  EXPECT_EQ(s.document.styles.styles.back().id, "Kept");

  run(s, "design.styleSet", json(R"({"name": "minimalist"})"));
  EXPECT_EQ(style(s, "Heading6").chr.color, colour(0x404040));
  EXPECT_EQ(style(s, "Heading2").chr.caps, true);
  EXPECT_NE(style(s, "Heading2").chr.color, colour(0x404040));  // the accent wins on 1-5
  run(s, "design.styleSet", json(R"({"name": "Lines"})"));
  EXPECT_FALSE(style(s, "Heading1").para.borders.has_value());
}

TEST(DesignCommands, ParagraphSpacingPresets) {
  struct Case {
    std::string_view value;
    float after, line;
  };
  constexpr Case kCases[] = {{"none", 0, 1.0f}, {"relaxed", 6, 1.5f}, {"double", 8, 2.0f}, {"Double", 8, 1.15f}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.value);
    auto s = formatting_session("alpha");
    run(s, "design.paragraphSpacing", json(R"({"value": ")" + std::string(c.value) + "\"}"));
    const doc::ParaProps& d = s.document.styles.defaultPara;
    EXPECT_EQ(d.space_before, 0.0f);
    EXPECT_EQ(d.space_after, c.after);
    EXPECT_EQ(d.line_spacing, doc::LineSpacing::multiple(c.line));
  }
}

TEST(DesignCommands, WatermarkAndPageColour) {
  auto s = formatting_session("alpha");
  run(s, "design.watermark", json(R"({"diagonal": false})"));
  ASSERT_TRUE(s.document.settings.watermark);
  EXPECT_EQ(s.document.settings.watermark->text, "DRAFT");
  EXPECT_FALSE(s.document.settings.watermark->diagonal);
  EXPECT_TRUE(s.document.settings.watermark->semitransparent);

  std::string long_text;
  for (int i = 0; i < 250; ++i) long_text += "\xC3\xA9";  // é, two bytes
  run(s, "design.watermark", json(R"({"text": ")" + long_text + R"(", "color": "blue"})"));
  EXPECT_EQ(s.document.settings.watermark->text, long_text.substr(0, 400));
  EXPECT_EQ(doc::Color::from_rgb(s.document.settings.watermark->color), colour(0xC0C0C0));
  run(s, "design.watermark", json(R"({"remove": true, "text": "x"})"));
  EXPECT_FALSE(s.document.settings.watermark);

  run(s, "design.pageColor", json(R"({"color": "#FFEEDD"})"));
  EXPECT_EQ(doc::Color::from_rgb(*s.document.settings.pageColor), colour(0xFFEEDD));
  run(s, "design.pageColor", json(R"({"color": "12345"})"));
  EXPECT_FALSE(s.document.settings.pageColor);
}

TEST(DesignCommands, PageBorders) {
  struct Case {
    std::string_view args;
    std::optional<float> top_width;  ///< none: no page borders
    bool left_only = false;
  };
  const Case kCases[] = {
      {"{}", 1.0f},
      {R"({"width": 20})", 6.0f},
      {R"({"width": 0.1})", 0.25f},
      {R"({"kind": "None"})", 1.0f},
      {R"({"kind": "none"})", std::nullopt},
      {R"({"sides": {"top": {"style": "none"}}})", std::nullopt},
      {R"({"sides": {"left": {}}})", std::nullopt, true},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.args);
    auto s = formatting_session("alpha");
    run(s, "design.pageBorders", json(c.args));
    const auto& borders = s.document.lastSection.page_borders;
    if (c.left_only) {
      ASSERT_TRUE(borders);
      EXPECT_FALSE(borders->top);
      ASSERT_TRUE(borders->left);
      EXPECT_EQ(borders->left->width, 0.5f);
      EXPECT_EQ(borders->left->space, 24.0f);
    } else if (c.top_width) {
      ASSERT_TRUE(borders && borders->top);
      EXPECT_EQ(borders->top->width, *c.top_width);
      EXPECT_EQ(borders->top->space, 24.0f);
    } else {
      EXPECT_FALSE(borders);
    }
  }
  auto s = formatting_session("alpha");
  EXPECT_EQ(error_of(s, "design.pageBorders", json(R"({"sides": null})")), "bad parameters: `sides` is an object");
  EXPECT_EQ(error_of(s, "design.pageBorders", json(R"({"applyTo": "page"})")),
            "bad parameters: unknown `applyTo` `page`");
}

}  // namespace
}  // namespace inkwright::commands
