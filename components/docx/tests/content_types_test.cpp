// Content types: keys normalised, first entry wins, lookups by override then extension.
#include <gtest/gtest.h>

#include "docx/content_types.h"

namespace inkwright::docx {
namespace {

PartMap with_content_types(std::string_view xml) {
  PartMap parts;
  parts["[Content_Types].xml"] = make_shared_bytes(Bytes(xml.begin(), xml.end()));
  return parts;
}

class WarningCapture {
 public:
  WarningCapture() {
    m_previous = set_warning_sink([this](std::string_view target, std::string_view message) {
      m_lines.push_back(std::string(target) + " | " + std::string(message));
    });
  }
  ~WarningCapture() { set_warning_sink(std::move(m_previous)); }
  const std::vector<std::string>& lines() const { return m_lines; }

 private:
  WarningSink m_previous;
  std::vector<std::string> m_lines;
};

TEST(ContentTypes, LookupTable) {
  const auto parts = with_content_types(
      "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
      "<Default Extension=\"XML\" ContentType=\"application/xml\"/>"
      "<Default Extension=\"rels\" ContentType=\"rels-type\"/>"
      "<Override PartName=\"/WORD/Document.xml\" ContentType=\"x\"/>"
      "<Override PartName=\"/word/document.xml\" ContentType=\"second\"/>"
      "<Override PartName=\"/word/styles.xml\"/>"
      "<Override ContentType=\"no-key\"/>"
      "<Override Extension=\"bin\" ContentType=\"override-by-extension\"/>"
      "<Default PartName=\"/a.png\" Extension=\"png\" ContentType=\"by-part-name\"/>"
      "<Whatever Extension=\"jpeg\" ContentType=\"image/jpeg\"/>"
      "<Override PartName=\"/folder.v2/file\" ContentType=\"named\"/>"
      "</Types>");
  const ContentTypes types = read_content_types(parts);
  struct Case {
    std::string_view name;
    std::optional<std::string_view> type;
  };
  const Case cases[] = {
      {"word/document.xml", "x"},
      {"/word/document.xml", "x"},
      {"WORD/DOCUMENT.XML", "x"},
      {"word/styles.xml", "application/xml"},  // its override lacks a content type
      {"a.Xml", "application/xml"},
      {"_rels/.rels", "rels-type"},
      {"bin", "override-by-extension"},
      {"x.bin", std::nullopt},
      {"a.png", std::nullopt},  // a Default keyed by its part name is never reached
      {"photo.JPEG", "image/jpeg"},
      {"folder.v2/file", "named"},
      {"folder.v2/other", std::nullopt},
      {"noextension", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(content_type_of(types, c.name), c.type);
  }
  EXPECT_EQ(types.defaults.at("a.png"), "by-part-name");
}

TEST(ContentTypes, DotInFolderNameCountsForDefaults) {
  const auto parts = with_content_types(
      "<Types><Default Extension=\"v2/file\" ContentType=\"odd\"/></Types>");
  const ContentTypes types = read_content_types(parts);
  EXPECT_EQ(content_type_of(types, "folder.v2/file"), "odd");
}

TEST(ContentTypes, MissingOrMalformedGiveEmptyRecords) {
  {
    WarningCapture warnings;
    const ContentTypes types = read_content_types(PartMap{});
    EXPECT_TRUE(types.overrides.empty() && types.defaults.empty());
    EXPECT_TRUE(warnings.lines().empty());
  }
  {
    WarningCapture warnings;
    const ContentTypes types = read_content_types(with_content_types("<Types><Default"));
    EXPECT_TRUE(types.overrides.empty() && types.defaults.empty());
    EXPECT_EQ(warnings.lines(),
              (std::vector<std::string>{"inkwright_docx::package | docx: ignoring unreadable [Content_Types].xml: "
                                        "malformed XML: unexpected end of input in a tag at byte 7"}));
  }
  {
    // Found through the case-insensitive fallback.
    PartMap parts;
    const std::string_view xml = "<Types><Override PartName=\"/a\" ContentType=\"t\"/></Types>";
    parts["[content_types].XML"] = make_shared_bytes(Bytes(xml.begin(), xml.end()));
    EXPECT_EQ(content_type_of(read_content_types(parts), "a"), "t");
  }
}

}  // namespace
}  // namespace inkwright::docx
