// The content-control properties reader.
#include <gtest/gtest.h>

#include <string>

#include "docx/read_controls.h"
#include "parse_fixture_test.h"

namespace inkwright::docx {
namespace {

XmlElement parse_sdt_pr(std::string_view inner) {
  std::string text =
      "<w:sdtPr xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
      "xmlns:w14=\"http://schemas.microsoft.com/office/word/2010/wordml\" "
      "xmlns:w15=\"http://schemas.microsoft.com/office/word/2012/wordml\">";
  text += inner;
  text += "</w:sdtPr>";
  return testing::parse_fixture(text);
}

doc::ContentControl read(std::string_view inner) {
  const XmlElement e = parse_sdt_pr(inner);
  return read_sdt_properties(&e);
}

TEST(ContentControlProps, IdentityAndFlags) {
  EXPECT_EQ(read_sdt_properties(nullptr), doc::ContentControl{});
  auto c = read("<w:alias w:val=\"Name\"/>");
  EXPECT_EQ(c.title, "Name");
  EXPECT_FALSE(c.id);
  EXPECT_TRUE(std::holds_alternative<doc::ControlRichText>(c.kind));

  struct IdCase {
    std::string_view xml;
    std::optional<std::int64_t> id;
  };
  const IdCase ids[] = {{"<w:id w:val=\"12.5\"/>", std::nullopt}, {"<w:id/>", std::nullopt},
                        {"<w:id w:val=\" -7 \"/>", -7}, {"<w:id w:val=\"99999999999999999999\"/>", std::nullopt},
                        {"<w:id w:val=\"5\"/><w:id w:val=\"x\"/>", std::nullopt}};
  for (const auto& i : ids) {
    SCOPED_TRACE(i.xml);
    EXPECT_EQ(read(i.xml).id, i.id);
  }
  EXPECT_EQ(read("<w:lock w:val=\"ContentLocked\"/>").lock, doc::ControlLock::Unlocked);
  EXPECT_EQ(read("<w:lock w:val=\"sdtContentLocked\"/>").lock, doc::ControlLock::SdtContentLocked);
  EXPECT_TRUE(read("<w:temporary/>").temporary);
  EXPECT_FALSE(read("<w:temporary/><w:temporary w:val=\"0\"/>").temporary);
  EXPECT_TRUE(read("<w:showingPlcHdr w:val=\"False\"/>").showing_placeholder);
  EXPECT_EQ(read("<w:placeholder><w:docPart w:val=\"DefaultPlaceholder\"/></w:placeholder>").placeholder,
            "DefaultPlaceholder");
  EXPECT_EQ(read(std::string("<w:tag w:val=\"") + std::string(2000, 't') + "\"/>").tag.size(), 1024u);
  EXPECT_NE(read("<w:rPr><w:b/></w:rPr>").rpr_xml.find("w:b"), std::string::npos);
}

TEST(ContentControlProps, Kinds) {
  auto c = read("<w:text/>");
  ASSERT_TRUE(std::holds_alternative<doc::ControlText>(c.kind));
  EXPECT_FALSE(std::get<doc::ControlText>(c.kind).multi_line);
  EXPECT_TRUE(std::get<doc::ControlText>(read("<w:text w:multiLine=\"1\"/>").kind).multi_line);
  EXPECT_TRUE(std::holds_alternative<doc::ControlDate>(read("<w:text/><w:date/>").kind));
  EXPECT_TRUE(std::holds_alternative<doc::ControlText>(read("<w:date/><w:text/>").kind));

  c = read("<w:date w:fullDate=\"2024-01-02T00:00:00Z\"><w:dateFormat w:val=\"d/M/yyyy\"/><w:lid w:val=\"en-GB\"/></w:date>");
  const auto& date = std::get<doc::ControlDate>(c.kind);
  EXPECT_EQ(date.full_date, "2024-01-02T00:00:00Z");
  EXPECT_EQ(date.format, "d/M/yyyy");
  EXPECT_EQ(date.lid, "en-GB");
  EXPECT_EQ(date.calendar, "");

  std::string combo = "<w:comboBox w:lastValue=\"b\">";
  for (int i = 0; i < 1500; ++i) combo += "<w:listItem w:displayText=\"D\" w:value=\"" + std::to_string(i) + "\"/>";
  combo += "</w:comboBox>";
  const auto combo_control = read(combo);
  const auto& box = std::get<doc::ControlComboBox>(combo_control.kind);
  EXPECT_EQ(box.items.size(), 1000u);
  EXPECT_EQ(box.last_value, "b");
  EXPECT_EQ(box.items[1], (doc::ListItem{"D", "1"}));

  c = read("<w:docPartList><w:docPartGallery w:val=\"Quick Parts\"/><w:docPartUnique/></w:docPartList>");
  const auto& gallery = std::get<doc::ControlGallery>(c.kind);
  EXPECT_TRUE(gallery.list);
  EXPECT_EQ(gallery.gallery, "Quick Parts");
  EXPECT_TRUE(gallery.unique);

  c = read("<w15:repeatingSection><w15:sectionTitle w15:val=\"Rows\"/><w15:doNotAllowInsertDeleteSection/></w15:repeatingSection>");
  const auto& section = std::get<doc::ControlRepeatingSection>(c.kind);
  EXPECT_EQ(section.title, "Rows");
  EXPECT_TRUE(section.no_insert_delete);
}

TEST(ContentControlProps, CheckBoxes) {
  auto c = read("<w14:checkbox><w14:checkedState w14:val=\"2612\" w14:font=\"MS Gothic\"/>"
                "<w14:uncheckedState w14:val=\"1F\"/></w14:checkbox>");
  const auto& box = std::get<doc::ControlCheckBox>(c.kind);
  EXPECT_FALSE(box.checked);
  EXPECT_EQ(box.checked_char, U'\u2612');
  EXPECT_EQ(box.checked_font, "MS Gothic");
  EXPECT_EQ(box.unchecked_char, U'\u2610');
  EXPECT_EQ(box.unchecked_font, "");

  struct Case {
    std::string_view val;
    char32_t want;
  };
  const Case cases[] = {{"2612", 0x2612}, {"+00A4", 0xA4}, {"FFFC", 0x2610}, {"1F", 0x2610},
                        {"D800", 0x2610}, {"110000", 0x2610}, {"+", 0x2610}, {"zz", 0x2610}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.val);
    const XmlElement e = parse_sdt_pr(std::string("<w14:x w14:val=\"") + std::string(k.val) + "\"/>");
    const XmlElement& state = *e.children.front().element();
    EXPECT_EQ(read_checkbox_symbol(&state, 0x2610).first, k.want);
  }
  EXPECT_TRUE(std::get<doc::ControlCheckBox>(read("<w14:checkbox><w14:checked w14:val=\"1\"/></w14:checkbox>").kind).checked);
  EXPECT_FALSE(std::get<doc::ControlCheckBox>(read("<w14:checkbox><w14:checked w14:val=\"0\"/></w14:checkbox>").kind).checked);
}

TEST(ContentControlProps, UnmodelledChildrenAreKeptWithinABudget) {
  const std::string big = "<w:dataBinding w:xpath=\"" + std::string(65530, 'x') + "\"/>";
  const auto c = read("<w:docPartObj/>" + big + "<w:dataBinding w:xpath=\"/a\"/><w:foo/>");
  ASSERT_EQ(c.extra.size(), 2u);
  EXPECT_NE(c.extra[0].find("/a"), std::string::npos);
  EXPECT_NE(c.extra[1].find("w:foo"), std::string::npos);
  EXPECT_TRUE(std::holds_alternative<doc::ControlGallery>(c.kind));
}

}  // namespace
}  // namespace inkwright::docx
