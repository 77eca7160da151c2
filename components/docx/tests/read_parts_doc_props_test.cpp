// Core and custom properties and bibliography sources.
#include <gtest/gtest.h>

#include <string>

#include "docx/read_doc_props.h"
#include "parse_fixture_test.h"

namespace inkwright::docx {
namespace {

XmlElement parse_root(std::string_view xml) {
  return testing::parse_fixture(xml);
}

SharedBytes bytes_of(std::string_view text) { return make_shared_bytes(Bytes(text.begin(), text.end())); }

constexpr std::string_view kSourcesOpen =
    "<b:Sources xmlns:b=\"http://schemas.openxmlformats.org/officeDocument/2006/bibliography\" StyleName=\"APA\">";

std::string person(std::string_view last, std::string_view first, std::string_view middle) {
  std::string out = "<b:Person>";
  if (!last.empty()) out += "<b:Last>" + std::string(last) + "</b:Last>";
  if (!first.empty()) out += "<b:First>" + std::string(first) + "</b:First>";
  if (!middle.empty()) out += "<b:Middle>" + std::string(middle) + "</b:Middle>";
  return out + "</b:Person>";
}

TEST(Bibliography, ReadsSourcesAndDropsDuplicates) {
  std::string xml(kSourcesOpen);
  xml += "<b:Source><b:Tag>Smi24</b:Tag><b:SourceType>JournalArticle</b:SourceType><b:Title>On Things</b:Title>"
         "<b:Author><b:Author><b:NameList>" + person("Smith", "Ann", "B.") + person("Jones", "", "Q") +
         person("", "Kim", "") + person("", "", "Mid") + "</b:NameList></b:Author>"
         "<b:Editor><b:NameList>" + person("Ed", "", "") + "</b:NameList></b:Editor></b:Author>"
         "<b:YearAccessed>2024</b:YearAccessed><b:MonthAccessed>5</b:MonthAccessed>"
         "<b:StandardNumber>10.1/x</b:StandardNumber></b:Source>"
         "<b:Source><b:Tag>Smi24</b:Tag><b:Title>Duplicate</b:Title></b:Source>"
         "<b:Source><b:Title>Untagged</b:Title><b:Author><b:Author><b:Corporate>ACME</b:Corporate></b:Author></b:Author>"
         "<b:MonthAccessed>5</b:MonthAccessed></b:Source>"
         "<b:Source><b:Title>Untagged</b:Title></b:Source>"
         "<b:Source><b:SourceType>misc</b:SourceType></b:Source>"
         "</b:Sources>";
  BibliographyReadState state;
  const auto read = read_bibliography_root(parse_root(xml), state, kMaxBibliographySources);
  EXPECT_EQ(read.style_name, "APA");
  ASSERT_EQ(read.sources.size(), 2u);
  const auto& s = read.sources[0];
  EXPECT_EQ(s.kind, "article");
  EXPECT_EQ(s.author, "Smith, Ann B.; Jones; , Kim");
  EXPECT_EQ(s.editor, "Ed");
  EXPECT_EQ(s.accessed, "2024-5");
  EXPECT_EQ(s.doi, "10.1/x");
  EXPECT_EQ(read.sources[1].title, "Untagged");
  EXPECT_EQ(read.sources[1].author, "");
  EXPECT_EQ(read.sources[1].accessed, "");
  EXPECT_EQ(read.sources[1].kind, "book");

  // The state spans calls: the same tag in a second part is dropped too.
  const auto again = read_bibliography_root(parse_root(xml), state, kMaxBibliographySources);
  EXPECT_TRUE(again.sources.empty());
}

TEST(Bibliography, KindsAndStyleNames) {
  struct Case {
    std::string_view in, out;
  };
  const Case cases[] = {{"", "book"}, {" Misc ", "other"}, {"internetsite", "website"},
                        {"DocumentFromInternetSite", "website"}, {"BOOK", "book"}, {"Custom", "custom"},
                        {"BookSection", "bookSection"}, {"booksection", "bookSection"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(source_kind_from_ooxml(c.in), c.out);
  }
  BibliographyReadState state;
  const std::string long_style =
      "<b:Sources xmlns:b=\"http://schemas.openxmlformats.org/officeDocument/2006/bibliography\" StyleName=\"" +
      std::string(100, 's') + "\"/>";
  EXPECT_EQ(read_bibliography_root(parse_root(long_style), state, 10).style_name->size(), 64u);
  const std::string blank =
      "<b:Sources xmlns:b=\"http://schemas.openxmlformats.org/officeDocument/2006/bibliography\" StyleName=\"  \"/>";
  EXPECT_FALSE(read_bibliography_root(parse_root(blank), state, 10).style_name);
}

TEST(Bibliography, LimitAndStandaloneFiles) {
  std::string xml(kSourcesOpen);
  for (int i = 0; i < 5; ++i) xml += "<b:Source><b:Tag>t" + std::to_string(i) + "</b:Tag></b:Source>";
  xml += "</b:Sources>";
  BibliographyReadState state;
  EXPECT_EQ(read_bibliography_root(parse_root(xml), state, 3).sources.size(), 3u);

  const std::string old_ns =
      "<b:Sources xmlns:b=\"http://schemas.microsoft.com/office/word/2004/10/bibliography\">"
      "<b:Source><b:Tag>a</b:Tag></b:Source></b:Sources>";
  const Bytes old_bytes(old_ns.begin(), old_ns.end());
  const auto read = read_bibliography_sources(old_bytes);
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->sources.size(), 1u);
  const std::string other = "<root/>";
  const auto bad = read_bibliography_sources(Bytes(other.begin(), other.end()));
  ASSERT_FALSE(bad.has_value());
  EXPECT_EQ(bad.error(), DocxError::not_word("root element is root"));
}

TEST(Bibliography, FoundInCustomXmlPartsWithoutRelationships) {
  PartMap parts;
  parts["customXml/item3.xml"] = bytes_of(std::string(kSourcesOpen) + "<b:Source><b:Tag>x</b:Tag></b:Source></b:Sources>");
  parts["customXml/item1.xml"] = bytes_of("<other/>");
  std::vector<doc::Source> sources;
  std::optional<std::string> style;
  read_package_bibliography(parts, "word/document.xml", sources, style);
  ASSERT_EQ(sources.size(), 1u);
  EXPECT_EQ(sources[0].tag, "x");
  EXPECT_EQ(style, "APA");
}

TEST(CoreProps, ReadsFields) {
  const auto core = read_core_props_xml(parse_root(
      "<cp:coreProperties xmlns:cp=\"http://schemas.openxmlformats.org/package/2006/metadata/core-properties\" "
      "xmlns:dc=\"http://purl.org/dc/elements/1.1/\" xmlns:dcterms=\"http://purl.org/dc/terms/\">"
      "<dc:title>\n  A Title  </dc:title><dc:creator>Me</dc:creator><cp:revision>12</cp:revision>"
      "<dcterms:created>2024-01-01T00:00:00Z</dcterms:created></cp:coreProperties>"));
  EXPECT_EQ(core.title, "A Title");
  EXPECT_EQ(core.creator, "Me");
  EXPECT_EQ(core.revision, 12u);
  EXPECT_EQ(core.created, "2024-01-01T00:00:00Z");
  const auto bad = read_core_props_xml(parse_root(
      "<cp:coreProperties xmlns:cp=\"http://schemas.openxmlformats.org/package/2006/metadata/core-properties\">"
      "<cp:revision>many</cp:revision></cp:coreProperties>"));
  EXPECT_EQ(bad.revision, 0u);
}

TEST(CoreProps, FollowsThePackageRelationship) {
  PartMap parts;
  parts["_rels/.rels"] = bytes_of(
      "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
      "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties\" "
      "Target=\"docProps/other.xml\"/></Relationships>");
  const std::string_view core_open =
      "<cp:coreProperties xmlns:cp=\"http://schemas.openxmlformats.org/package/2006/metadata/core-properties\" "
      "xmlns:dc=\"http://purl.org/dc/elements/1.1/\">";
  parts["docProps/other.xml"] = bytes_of(std::string(core_open) + "<dc:title>Other</dc:title></cp:coreProperties>");
  parts["docProps/core.xml"] = bytes_of(std::string(core_open) + "<dc:title>Core</dc:title></cp:coreProperties>");
  doc::CoreProps core;
  read_core_props_part(parts, core);
  EXPECT_EQ(core.title, "Other");
}

TEST(CustomProps, ReadsValues) {
  std::string xml =
      "<Properties xmlns=\"http://schemas.openxmlformats.org/officeDocument/2006/custom-properties\" "
      "xmlns:vt=\"http://schemas.openxmlformats.org/officeDocument/2006/docPropsVTypes\">"
      "<property fmtid=\"{D5CDD505-2E9C-101B-9397-08002B2CF9AE}\" pid=\"2\" name=\"Client\"><vt:lpwstr>Acme</vt:lpwstr></property>"
      "<property name=\"Flag\"><vt:bool>true</vt:bool></property>"
      "<property name=\"List\"><vt:vector size=\"2\" baseType=\"lpstr\"><vt:lpstr>a</vt:lpstr><vt:lpstr>b</vt:lpstr></vt:vector></property>"
      "<property name=\"\"><vt:lpwstr>x</vt:lpwstr></property><property><vt:lpwstr>y</vt:lpwstr></property>"
      "</Properties>";
  const auto props = read_custom_properties(parse_root(xml));
  ASSERT_EQ(props.size(), 3u);
  EXPECT_EQ(props[0], (doc::CustomProp{"Client", "lpwstr", "Acme"}));
  EXPECT_EQ(props[1], (doc::CustomProp{"Flag", "bool", "true"}));
  EXPECT_EQ(props[2].kind, "raw");
  EXPECT_NE(props[2].value.find("<vt:vector"), std::string::npos);
  EXPECT_NE(props[2].value.find("<vt:lpstr>b</vt:lpstr>"), std::string::npos);
}

}  // namespace
}  // namespace inkwright::docx
