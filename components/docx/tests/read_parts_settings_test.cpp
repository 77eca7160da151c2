// The settings, theme and font table readers.
#include <gtest/gtest.h>

#include <string>

#include "docx/read_settings.h"
#include "docx/read_theme.h"
#include "parse_fixture_test.h"

namespace inkwright::docx {
namespace {

constexpr std::string_view kSettingsOpen =
    "<w:settings xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
    "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">";

XmlElement parse_root(std::string_view xml) {
  return testing::parse_fixture(xml);
}

doc::Settings settings(std::string_view inner, std::span<const Relationship> rels = {}) {
  std::string text(kSettingsOpen);
  text += inner;
  text += "</w:settings>";
  doc::Settings s;
  read_settings_xml(parse_root(text), rels, {}, s);
  return s;
}

TEST(SettingsPart, AbsentPartSetsCompatModeOnly) {
  PartMap parts;
  DocxReadContext ctx;
  doc::Settings s;
  ASSERT_TRUE(read_settings_part(parts, "word/settings.xml", ctx, {}, s).has_value());
  doc::Settings expected;
  expected.compatMode = 12;
  EXPECT_EQ(s, expected);
}

TEST(SettingsPart, CompatibilityMode) {
  struct Case {
    std::string_view xml;
    std::uint32_t mode;
  };
  const Case cases[] = {
      {"<w:compat><w:compatSetting w:name=\"compatibilityMode\" w:uri=\"http://schemas.microsoft.com/office/word\" w:val=\"15\"/></w:compat>", 15},
      {"<w:compat><w:compatSetting w:name=\"compatibilityMode\" w:val=\"5\"/></w:compat>", 11},
      {"<w:compat><w:compatSetting w:name=\"compatibilityMode\" w:val=\"200\"/></w:compat>", 99},
      {"<w:compat><w:compatSetting w:name=\"compatibilityMode\" w:val=\"14\"/>"
       "<w:compatSetting w:name=\"compatibilityMode\" w:val=\"15\"/></w:compat>", 14},
      {"<w:compat><w:compatSetting w:name=\"compatibilityMode\" w:uri=\"urn:other\" w:val=\"20\"/>"
       "<w:compatSetting w:name=\"compatibilityMode\" w:val=\"14\"/></w:compat>", 14},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.xml);
    EXPECT_EQ(settings(c.xml).compatMode, c.mode);
  }
  const auto s = settings("<w:compat><w:allowSpaceOfSameStyleInTable/><w:doNotUseHTMLParagraphAutoSpacing/></w:compat>");
  EXPECT_TRUE(s.allowSpaceOfSameStyleInTable);
  EXPECT_TRUE(s.sumParagraphSpacing);
}

TEST(SettingsPart, ZoomAndLengths) {
  auto s = settings("<w:zoom w:percent=\"250%\"/>");
  ASSERT_TRUE(s.zoom);
  EXPECT_EQ(s.zoom->percent, 250u);
  EXPECT_FALSE(s.zoom->fit);
  EXPECT_FALSE(settings("<w:zoom w:percent=\"100\" w:val=\"none\"/>").zoom);
  EXPECT_EQ(settings("<w:zoom w:percent=\"5\"/>").zoom->percent, 10u);
  EXPECT_EQ(settings("<w:zoom w:val=\"bestFit\"/>").zoom->fit, doc::ZoomFit::PageWidth);

  EXPECT_EQ(settings("<w:defaultTabStop w:val=\"0\"/>").defaultTab, 36.0f);
  EXPECT_EQ(settings("<w:defaultTabStop w:val=\"99999\"/>").defaultTab, 1584.0f);
  EXPECT_EQ(settings("<w:defaultTabStop w:val=\"720\"/>").defaultTab, 36.0f);
  EXPECT_EQ(settings("<w:hyphenationZone w:val=\"0\"/>").hyphenationZone, 0.0f);
  EXPECT_EQ(settings("<w:hyphenationZone w:val=\"-5\"/>").hyphenationZone, 18.0f);
  EXPECT_EQ(settings("<w:drawingGridHorizontalSpacing w:val=\"1\"/>").gridH, 0.5f);
  EXPECT_EQ(settings("<w:consecutiveHyphenLimit w:val=\"99999\"/>").consecutiveHyphenLimit, 32767u);
}

TEST(SettingsPart, FlagsAndNotes) {
  const auto s = settings(
      "<w:trackRevisions/><w:doNotTrackMoves/><w:evenAndOddHeaders w:val=\"0\"/><w:mirrorMargins/>"
      "<w:doNotHyphenateCaps/><w:autoHyphenation/><w:linkStyles/><w:removePersonalInformation/>"
      "<w:footnotePr><w:numFmt w:val=\"upperLetter\"/><w:numStart w:val=\"3\"/></w:footnotePr>"
      "<w:endnotePr><w:pos w:val=\"sectEnd\"/></w:endnotePr>");
  EXPECT_TRUE(s.trackChanges);
  EXPECT_FALSE(s.trackMoves);
  EXPECT_FALSE(s.evenOddHeaders);
  EXPECT_TRUE(s.mirrorMargins);
  EXPECT_FALSE(s.hyphenateCaps);
  EXPECT_TRUE(s.autoHyphenation);
  EXPECT_TRUE(s.linkStyles);
  EXPECT_TRUE(s.removePersonalInfo);
  EXPECT_EQ(s.footnoteFormat, doc::NumFormat::UpperLetter);
  EXPECT_FALSE(s.footnotePr.num_fmt);
  EXPECT_EQ(s.footnotePr.num_start, 3u);
  EXPECT_EQ(s.endnoteFormat, doc::NumFormat::LowerRoman);
  EXPECT_EQ(s.endnotePr.pos, doc::NotePos::SectEnd);
}

TEST(SettingsPart, Protection) {
  EXPECT_FALSE(settings("<w:documentProtection w:edit=\"readOnly\"/>").protection);
  auto s = settings("<w:documentProtection w:edit=\"readOnly\" w:enforcement=\"1\"/>");
  EXPECT_EQ(s.protection, "readOnly");
  EXPECT_FALSE(s.protectFormatting);
  s = settings("<w:documentProtection w:enforcement=\"true\" w:formatting=\"1\"/>");
  EXPECT_EQ(s.protection, "none");
  EXPECT_TRUE(s.protectFormatting);
  EXPECT_FALSE(settings("<w:documentProtection w:enforcement=\"1\" w:edit=\"bogus\"/>").protection);
  const std::string long_hash = std::string(1025, 'A');
  s = settings("<w:documentProtection w:edit=\"forms\" w:enforcement=\"on\" w:hashValue=\"" + long_hash +
               "\" w:saltValue=\"c2FsdA==\" w:algorithmName=\"SHA-512\" w:spinCount=\"100000\"/>");
  ASSERT_EQ(s.protectHash.size(), 3u);
  EXPECT_EQ(s.protectHash[0].first, "w:algorithmName");
  EXPECT_EQ(s.protectHash[1], (std::pair<std::string, std::string>{"w:saltValue", "c2FsdA=="}));
  EXPECT_EQ(s.protectHash[2].first, "w:spinCount");
}

TEST(SettingsPart, AttachedTemplate) {
  const std::vector<Relationship> rels = {{"rId1", "attachedTemplate", " file:///C:/Normal.dotm ", true}};
  EXPECT_EQ(settings("<w:attachedTemplate r:id=\"rId1\"/>", rels).attachedTemplate, "file:///C:/Normal.dotm");
  EXPECT_FALSE(settings("<w:attachedTemplate r:id=\"rId9\"/>", rels).attachedTemplate);
}

TEST(SettingsPart, ThemeLanguageAndColourMap) {
  DocxReadContext ctx;
  std::string text(kSettingsOpen);
  text += "<w:themeFontLang w:val=\"en-US\" w:bidi=\" he-IL \"/>"
          "<w:clrSchemeMapping w:bg1=\"dark1\" w:t1=\"light1\" w:accent1=\"nonsense\"/></w:settings>";
  read_settings_theme_xml(parse_root(text), ctx);
  EXPECT_EQ(ctx.bidi_script, "Hebr");
  EXPECT_TRUE(ctx.color_map.present);
  EXPECT_EQ(ctx.color_map.slots[0], 1);
  EXPECT_EQ(ctx.color_map.slots[1], 0);
  EXPECT_EQ(ctx.color_map.slots[4], 4);

  DocxReadContext blank;
  read_settings_theme_xml(parse_root(std::string(kSettingsOpen) + "<w:themeFontLang w:bidi=\" \"/></w:settings>"), blank);
  EXPECT_FALSE(blank.bidi_script);
  EXPECT_FALSE(blank.color_map.present);
}

constexpr std::string_view kTheme =
    "<a:theme xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\" name=\"Office Theme\">"
    "<a:themeElements><a:clrScheme name=\"Office\">"
    "<a:dk1><a:sysClr val=\"windowText\" lastClr=\"000000\"/></a:dk1>"
    "<a:lt1><a:sysClr val=\"window\" lastClr=\"FFFFFF\"/></a:lt1>"
    "<a:dk2><a:srgbClr val=\"44546A\"/></a:dk2><a:lt2><a:sysClr val=\"window\"/></a:lt2>"
    "<a:accent1><a:srgbClr val=\"4472C4\"/></a:accent1><a:accent2><a:srgbClr val=\"zz\"/></a:accent2>"
    "</a:clrScheme>"
    "<a:fontScheme name=\"Office\"><a:majorFont><a:latin typeface=\"\"/><a:cs typeface=\"Major CS\"/>"
    "<a:font script=\"Arab\" typeface=\"Times New Roman\"/><a:font script=\"Hebr\" typeface=\"\"/></a:majorFont>"
    "<a:minorFont><a:latin typeface=\"Calibri\"/></a:minorFont></a:fontScheme>"
    "</a:themeElements></a:theme>";

TEST(ThemePart, ColoursAndFonts) {
  DocxReadContext ctx;
  doc::Settings s;
  const auto before = s.themeColors;
  read_theme_xml(parse_root(kTheme), ctx, s);
  EXPECT_EQ(s.themeName, "Office Theme");
  ASSERT_EQ(s.themeColors.size(), 12u);
  EXPECT_EQ(s.themeColors[1], (doc::Rgb{255, 255, 255}));
  EXPECT_EQ(s.themeColors[2], (doc::Rgb{0x44, 0x54, 0x6A}));
  EXPECT_EQ(s.themeColors[3], before[3]);   // sysClr without lastClr
  EXPECT_EQ(s.themeColors[4], (doc::Rgb{0x44, 0x72, 0xC4}));
  EXPECT_EQ(s.themeColors[5], before[5]);   // unreadable colour
  EXPECT_EQ(s.themeColors[9], before[9]);   // missing accent6
  EXPECT_EQ(s.majorFont, "Aptos Display");  // empty typeface keeps the previous font
  EXPECT_EQ(s.minorFont, "Calibri");
  EXPECT_EQ(ctx.theme_colors, s.themeColors);
  EXPECT_EQ(ctx.major_latin, "Aptos Display");
  EXPECT_EQ(ctx.minor_latin, "Calibri");
  EXPECT_EQ(ctx.major_cs, "Major CS");
  EXPECT_EQ(ctx.minor_cs, "");
  ASSERT_EQ(ctx.major_scripts.size(), 1u);
  EXPECT_EQ(ctx.major_scripts[0], (ScriptFont{"Arab", "Times New Roman"}));
}

TEST(ThemePart, SeedingWithoutATheme) {
  DocxReadContext ctx;
  const doc::Settings s;
  seed_theme_context(ctx, s);
  EXPECT_EQ(ctx.minor_latin, "Aptos");
  EXPECT_EQ(ctx.major_latin, "Aptos Display");
  EXPECT_EQ(ctx.theme_colors.size(), 12u);
  // A missing or malformed theme part leaves the seeded values.
  PartMap parts;
  parts["word/theme/theme1.xml"] = make_shared_bytes(Bytes{'<', 'a'});
  doc::Settings settings;
  read_theme_part(parts, "word/theme/theme1.xml", ctx, settings);
  EXPECT_EQ(ctx.minor_latin, "Aptos");
  EXPECT_EQ(settings, doc::Settings{});
}

TEST(FontTable, RomanFonts) {
  std::string text = "<w:fonts xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
                     "<w:font w:name=\"Times New Roman\"><w:family w:val=\"roman\"/></w:font>"
                     "<w:font w:name=\"Arial\"><w:family w:val=\"swiss\"/><w:family w:val=\"roman\"/></w:font>"
                     "<w:font w:name=\"\"><w:family w:val=\"roman\"/></w:font>";
  for (int i = 0; i < 2500; ++i) text += "<w:font w:name=\"F" + std::to_string(i) + "\"><w:family w:val=\"roman\"/></w:font>";
  text += "</w:fonts>";
  const auto names = roman_font_names(parse_root(text));
  ASSERT_EQ(names.size(), 2000u);
  EXPECT_EQ(names[0], "Times New Roman");
  EXPECT_EQ(names[1], "F0");
}

}  // namespace
}  // namespace inkwright::docx
