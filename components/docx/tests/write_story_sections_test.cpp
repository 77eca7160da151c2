// Section breaks: header and footer references, their part names and
// relationships, the watermark header, and tracked section changes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "write_story_support_test.h"

namespace inkwright::docx {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using testing::StoryWrite;

std::string refs_of(const std::string& sect_pr) {
  std::string out;
  for (auto p = sect_pr.find("<w:"); p != std::string::npos; p = sect_pr.find("<w:", p + 1)) {
    auto e = sect_pr.find("/>", p);
    std::string_view tag(sect_pr.data() + p, e - p + 2);
    if (tag.starts_with("<w:headerReference") || tag.starts_with("<w:footerReference")) out += tag;
  }
  return out;
}

doc::Document doc_with_parts() {
  doc::Document d = doc::document_new();
  d.parts[1] = doc::Part{doc::PartKind::Header, {}, {}};
  d.parts[2] = doc::Part{doc::PartKind::Header, {}, {}};
  d.parts[3] = doc::Part{doc::PartKind::Footer, {}, {}};
  d.parts[4] = doc::Part{doc::PartKind::Comment, {}, {}};
  return d;
}

TEST(WriteStorySections, ReferencesNamesAndRelationships) {
  doc::Document d = doc_with_parts();
  StoryWrite w(d);
  doc::SectionProps a;
  a.headers.default_ = 1;
  a.headers.first = 2;
  a.headers.even = 99;  // no such part
  a.footers.default_ = 3;
  a.footers.first = 4;  // a comment is no header
  doc::SectionProps b;
  b.headers.default_ = 2;
  b.footers.even = 1;  // either kind serves either slot
  std::string first, second;
  write_sect_pr(w.state, first, a, w.rels);
  write_sect_pr(w.state, second, b, w.rels);
  EXPECT_EQ(refs_of(first),
            R"(<w:headerReference w:type="default" r:id="rId1"/><w:headerReference w:type="first" r:id="rId2"/>)"
            R"(<w:footerReference w:type="default" r:id="rId3"/>)");
  EXPECT_EQ(refs_of(second),
            R"(<w:headerReference w:type="default" r:id="rId2"/><w:footerReference w:type="even" r:id="rId4"/>)");
  ASSERT_EQ(w.state.header_footer_files.size(), 4u);
  EXPECT_EQ(w.state.header_footer_files[0].file_name, "header1.xml");
  EXPECT_EQ(w.state.header_footer_files[1].file_name, "header2.xml");
  EXPECT_EQ(w.state.header_footer_files[2].file_name, "footer1.xml");
  EXPECT_EQ(w.state.header_footer_files[3].file_name, "footer2.xml");
  EXPECT_EQ(w.state.header_footer_files[3].part_id, 1u);
  EXPECT_EQ(w.rels.items[3].target, "footer2.xml");
  EXPECT_THAT(first, ::testing::StartsWith("<w:sectPr><w:headerReference"));
  EXPECT_THAT(first, ::testing::EndsWith("</w:sectPr>"));
}

TEST(WriteStorySections, WatermarkFillsEmptyHeaderSlotsOnce) {
  struct Case {
    std::string text;
    bool title_page, even_odd;
    std::string expected_first, expected_second;
  };
  const std::string def = R"(<w:headerReference w:type="default" r:id="rId1"/>)";
  const std::string first = R"(<w:headerReference w:type="first" r:id="rId1"/>)";
  const std::string even = R"(<w:headerReference w:type="even" r:id="rId1"/>)";
  const Case cases[] = {
      {"DRAFT", false, false, def, ""},
      {"DRAFT", true, true, def + first + even, ""},
      {" \t\xE3\x80\x80 ", false, false, "", ""},  // blank text: no watermark
      {std::string(200, ' ') + "late", false, false, "", ""},
  };
  for (const Case& c : cases) {
    doc::Document d = doc::document_new();
    d.settings.watermark = doc::Watermark{};
    d.settings.watermark->text = c.text;
    d.settings.evenOddHeaders = c.even_odd;
    StoryWrite w(d);
    w.state.watermark_header_id = 0xFFFFFFF0u;
    doc::SectionProps s;
    s.title_page = c.title_page;
    std::string one, two;
    write_sect_pr(w.state, one, s, w.rels);
    write_sect_pr(w.state, two, s, w.rels);
    EXPECT_EQ(refs_of(one), c.expected_first) << c.text;
    EXPECT_EQ(refs_of(two), c.expected_second) << c.text;
    if (!c.expected_first.empty()) {
      ASSERT_FALSE(w.state.header_footer_files.empty());
      EXPECT_EQ(w.state.header_footer_files[0].part_id, 0xFFFFFFF0u);
    }
  }
}

TEST(WriteStorySections, TrackedSectionChange) {
  doc::Document d = doc::document_new();
  d.revisions = {{doc::RevisionKind::Format, "Ann", "", std::nullopt}};
  StoryWrite w(d);
  doc::SectionProps s;
  s.fmt_change = doc::PropChange<doc::SectionProps>{0, doc::SectionProps{}};
  std::string out;
  write_sect_pr(w.state, out, s, w.rels);
  EXPECT_THAT(out, HasSubstr(R"(<w:sectPrChange w:id="1" w:author="Ann"><w:sectPr>)"));
  EXPECT_THAT(out, ::testing::EndsWith("</w:sectPr></w:sectPrChange></w:sectPr>"));
}

}  // namespace
}  // namespace inkwright::docx
