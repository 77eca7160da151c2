// Relationships: part names, target resolution, external targets, lookups by type.
#include <gtest/gtest.h>

#include "docx/part_lookup.h"
#include "docx/relationships.h"

namespace inkwright::docx {
namespace {

void put(PartMap& parts, std::string name, std::string_view xml) {
  parts[std::move(name)] = make_shared_bytes(Bytes(xml.begin(), xml.end()));
}

TEST(Relationships, PartNameOfSource) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"word/document.xml", "word/_rels/document.xml.rels"},
      {"/word/document.xml", "word/_rels/document.xml.rels"},
      {"a/b/c.xml", "a/b/_rels/c.xml.rels"},
      {"", "_rels/.rels"},
      {"root.xml", "_rels/root.xml.rels"},
  };
  for (const auto& [source, expected] : cases) {
    SCOPED_TRACE(source);
    EXPECT_EQ(relationships_part_name(source), expected);
  }
}

TEST(Relationships, TargetResolution) {
  struct Case {
    std::string_view source;
    std::string_view target;
    std::string_view expected;
  };
  const Case cases[] = {
      {"word/document.xml", "media/image1.png", "word/media/image1.png"},
      {"word/document.xml", "../customXml/item1.xml", "customXml/item1.xml"},
      {"word/document.xml", "/word/styles.xml", "word/styles.xml"},
      {"word/document.xml", "./a//b.xml", "word/a/b.xml"},
      {"word/document.xml", "styles.xml#top", "word/styles.xml"},
      {"word/document.xml", "../../x.xml", "x.xml"},
      {"word/document.xml", "", "word"},
      {"word/document.xml", "a%20b\\c.xml", "word/a%20b\\c.xml"},
      {"", "word/document.xml", "/word/document.xml"},
      {"", "/word/document.xml", "word/document.xml"},
      {"", "../word/document.xml", "word/document.xml"},
      {"/word/document.xml", "media/x.png", "word/media/x.png"},
      {"a//b/c.xml", "d.xml", "a//b/d.xml"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.source) + " + " + std::string(c.target));
    EXPECT_EQ(resolve_relationship_target(c.source, c.target), c.expected);
  }
}

TEST(Relationships, ReadsListInDocumentOrder) {
  PartMap parts;
  put(parts, "word/_rels/document.xml.rels",
      "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
      "<Relationship Id=\"rId1\" Type=\"T/styles\" Target=\"styles.xml\"/>"
      "<Relationship Id=\"rId2\" Type=\"T/hyperlink\" Target=\"https://example.com/a#frag\" TargetMode=\"EXTERNAL\"/>"
      "<Relationship Id=\"rId3\" Target=\"media/image1.png\" TargetMode=\"Internal\"/>"
      "<Relationship Id=\"rId4\" Target=\"x.xml\" TargetMode=\"externally\"/>"
      "<relationship Id=\"rId5\" Target=\"lower.xml\"/>"
      "<Relationship Target=\"noid.xml\"/>"
      "<Relationship Id=\"rId6\"/>"
      "<p:Relationship xmlns:p=\"urn:other\" Id=\"rId7\" Target=\"prefixed.xml\"/>"
      "<Relationship Id=\"rId1\" Target=\"duplicate.xml\"/>"
      "</Relationships>");
  const auto rels = read_relationships(parts, "word/document.xml");
  const std::vector<Relationship> expected = {
      {"rId1", "T/styles", "word/styles.xml", false},
      {"rId2", "T/hyperlink", "https://example.com/a#frag", true},
      {"rId3", "", "word/media/image1.png", false},
      {"rId4", "", "word/x.xml", false},
      {"rId7", "", "word/prefixed.xml", false},
      {"rId1", "", "word/duplicate.xml", false},
  };
  EXPECT_EQ(rels, expected);
  EXPECT_EQ(find_relationship(rels, "rId1")->target, "word/styles.xml");
  EXPECT_EQ(find_relationship(rels, "RID1"), std::nullopt);
}

TEST(Relationships, MissingOrMalformedGiveEmptyLists) {
  std::vector<std::string> lines;
  auto previous = set_warning_sink([&](std::string_view target, std::string_view message) {
    lines.push_back(std::string(target) + " | " + std::string(message));
  });
  PartMap parts;
  put(parts, "_rels/.rels", "<Relationships><Relationship Id=\"a\" Target=\"b\"/>");  // closed at the end
  put(parts, "word/_rels/document.xml.rels", "</Relationships>");
  EXPECT_TRUE(read_relationships(parts, "word/other.xml").empty());
  EXPECT_EQ(read_relationships(parts, "").size(), 1u);
  EXPECT_TRUE(read_relationships(parts, "word/document.xml").empty());
  set_warning_sink(std::move(previous));
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "inkwright_docx::package | docx: ignoring unreadable relationships word/_rels/document.xml.rels: "
                       "malformed XML: end tag </Relationships> without an open element at byte 0"}));
}

TEST(PartLookup, TypesMatchByLastSegment) {
  const std::vector<Relationship> rels = {
      {"r1", "http://purl.oclc.org/ooxml/officeDocument/relationships/styles", "word/styles.xml", false},
      {"r2", std::string(rel_type::kTheme), "http://example.com/theme", true},
      {"r3", std::string(rel_type::kTheme), "word/theme/theme1.xml", false},
  };
  EXPECT_EQ(find_part_by_type(rels, rel_type::kStyles), "word/styles.xml");
  EXPECT_EQ(find_part_by_type(rels, rel_type::kTheme), std::nullopt);  // the first match is external
  EXPECT_EQ(find_part_by_type(rels, rel_type::kNumbering), std::nullopt);
  EXPECT_TRUE(part_names_match("a/b", "c/b"));
  EXPECT_FALSE(part_names_match("a/b", "a/c"));
}

}  // namespace
}  // namespace inkwright::docx
