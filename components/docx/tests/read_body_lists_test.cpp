// Element selections over XML children.
#include <gtest/gtest.h>

#include "docx/element_lists.h"
#include "docx/read_body.h"
#include "parse_fixture_test.h"

namespace inkwright::docx {
namespace {

XmlElement parse(std::string_view text) {
  return testing::parse_fixture(text);
}

constexpr std::string_view kW = R"( xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main")";

TEST(ReadBodyLists, GridWidths) {
  std::string xml = "<w:tblGrid" + std::string(kW) + ">";
  xml += R"(<w:gridCol w:w="1440"/><w:gridCol w:w="1in"/><w:gridCol w:w="-5"/><w:gridCol w:w="300000"/><w:gridCol/>)";
  for (int i = 0; i < 70; ++i) xml += R"(<w:gridCol w:w="20"/>)";
  XmlElement grid = parse(xml + "</w:tblGrid>");
  std::vector<float> w = table_grid_widths(grid.children, "w:gridCol", 63);
  ASSERT_EQ(w.size(), 63u);
  EXPECT_EQ((std::vector<float>(w.begin(), w.begin() + 6)), (std::vector<float>{72, 72, 0, 14400, 0, 1}));
}

TEST(ReadBodyLists, ColumnsPointsAndTabs) {
  XmlElement cols = parse("<w:cols" + std::string(kW) + R"(><w:col w:space="720"/><w:col w:w="1440"/>text</w:cols>)");
  EXPECT_EQ(section_column_sizes(cols.children, "w:col", 45),
            (std::vector<std::pair<float, float>>{{0, 36}, {72, 0}}));
  XmlElement path = parse(R"(<a:cubicBezTo xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main">)"
                          R"(<a:pt x="1" y="2"/><a:pt x="3" y="z"/><a:pt x="99999999999999999" y="4"/></a:cubicBezTo>)");
  EXPECT_EQ(xml_child_points(path.children, "a:pt", 8),
            (std::vector<std::pair<double, double>>{{1, 2}, {1e12, 4}}));
  std::string tabs = "<w:tabs" + std::string(kW) + R"(><w:tab w:val="left" w:pos="720"/><w:tab w:val="left"/>)";
  for (int i = 0; i < 68; ++i) tabs += R"(<w:tab w:val="left" w:pos="1440"/>)";
  XmlElement t = parse(tabs + "</w:tabs>");
  EXPECT_EQ(xml_child_tab_stops(t.children, "w:tab", 64).size(), 63u);
}

TEST(ReadBodyLists, BoundedAttributeAndNames) {
  XmlElement e = parse("<w:documentProtection" + std::string(kW) + R"( w:saltValue=")" + std::string(1025, 'a') +
                       R"(" w:hashValue=")" + std::string(1024, 'b') + R"(" w:hash=""/>)");
  EXPECT_FALSE(xml_attr_pair_bounded(e, "w:saltValue"));
  EXPECT_TRUE(xml_attr_pair_bounded(e, "w:hashValue"));
  EXPECT_FALSE(xml_attr_pair_bounded(e, "w:hash"));
  PartMap parts;
  parts["word/document.xml"] = nullptr;
  parts["noext"] = nullptr;
  parts["a.b.c"] = nullptr;
  EXPECT_EQ(part_name_extensions(parts), (std::vector<std::string_view>{"c", "xml"}));
  XmlElement fonts = parse(R"(<a:majorFont xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main">)"
                           R"(<a:font script="Jpan" typeface=""/><a:font script="" typeface="X"/>)"
                           R"(<a:font script="TooLongSc" typeface="Y"/></a:majorFont>)");
  EXPECT_EQ(theme_supplemental_fonts(fonts.children, 256),
            (std::vector<std::pair<std::string, std::string>>{{"", "X"}}));
}

}  // namespace
}  // namespace inkwright::docx

namespace inkwright::docx {
namespace {

TEST(ReadBodyLists, AlternateContentChoice) {
  struct Case {
    const char* name;
    const char* inner;
    const char* chosen;  ///< value of the chosen branch's "n" attribute, or null
  };
  const Case cases[] = {
      {"understood choice", R"(<mc:Choice Requires="wps" n="c"/><mc:Fallback n="f"/>)", "c"},
      {"one item not understood", R"(<mc:Choice Requires="wps w16du" n="c"/><mc:Fallback n="f"/>)", "f"},
      {"capitals not understood", R"(<mc:Choice Requires="WPS" n="c"/><mc:Fallback n="f"/>)", "f"},
      {"no fallback", R"(<mc:Choice Requires="cx1" n="c"/>)", "c"},
      {"second choice", R"(<mc:Choice Requires="cx1" n="c1"/><mc:Choice Requires="wps" n="c2"/>)", "c2"},
      {"empty", "", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto e = xml_parse(std::string(R"(<mc:AlternateContent xmlns:mc="http://schemas.openxmlformats.org/markup-compatibility/2006")"
                                   R"( xmlns:wps="http://schemas.microsoft.com/office/word/2010/wordprocessingShape">)") +
                       c.inner + "</mc:AlternateContent>");
    ASSERT_TRUE(e.has_value());
    const XmlElement* branch = choose_alternate_content(*e);
    if (!c.chosen) {
      EXPECT_EQ(branch, nullptr);
    } else {
      ASSERT_NE(branch, nullptr);
      EXPECT_EQ(xml_attr(*branch, "n").value_or(""), c.chosen);
    }
  }
}

}  // namespace
}  // namespace inkwright::docx
