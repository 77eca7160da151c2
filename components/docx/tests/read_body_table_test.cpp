// Tables: grids, merged cells, wrapped rows and cells, markers inside cells.
#include <gtest/gtest.h>

#include "read_body_support_test.h"

namespace inkwright::docx {
namespace {

using testing::DocxBuilder;
using testing::para;

const doc::Table& first_table(const doc::Document& d) {
  static const doc::Table empty;
  for (const auto& b : d.body) {
    if (const doc::Table* t = b->table()) return *t;
  }
  ADD_FAILURE() << "no table";
  return empty;
}

TEST(ReadBodyTable, HorizontalMergeFoldsIntoPreviousCell) {
  DocxBuilder b;
  b.body(R"(<w:tbl><w:tblGrid><w:gridCol w:w="1440"/><w:gridCol w:w="400000"/><w:gridCol w:w="x"/></w:tblGrid>)"
         R"(<w:tr><w:tc><w:tcPr><w:hMerge w:val="restart"/></w:tcPr><w:p><w:r><w:t>a</w:t></w:r></w:p></w:tc>)"
         R"(<w:tc><w:tcPr><w:hMerge/></w:tcPr><w:p><w:r><w:t>b</w:t></w:r></w:p></w:tc>)"
         R"(<w:tc><w:tcPr><w:hMerge w:val="continue"/></w:tcPr><w:p/></w:tc></w:tr>)"
         R"(<w:tr><w:tc><w:tcPr><w:hMerge/></w:tcPr><w:p/></w:tc><w:tc><w:p/></w:tc></w:tr></w:tbl><w:p/>)");
  doc::Document d = b.read();
  testing::expect_invariants(d);
  const doc::Table& t = first_table(d);
  EXPECT_EQ(t.grid, (std::vector<float>{72.0f, 14400.0f, 0.0f}));
  ASSERT_EQ(t.rows.size(), 2u);
  ASSERT_EQ(t.rows[0].cells.size(), 1u);
  EXPECT_EQ(t.rows[0].cells[0].props.span, 3u);
  EXPECT_EQ(para(t.rows[0].cells[0].blocks, 0).text, "a");
  // A continuation in the first place is an ordinary cell.
  EXPECT_EQ(t.rows[1].cells.size(), 2u);
}

TEST(ReadBodyTable, GridFromWidestRowWhenMissing) {
  DocxBuilder b;
  b.body(R"(<w:tbl><w:tr><w:trPr><w:gridBefore w:val="1"/></w:trPr><w:tc><w:p/></w:tc><w:tc><w:p/></w:tc></w:tr>)"
         R"(<w:tr><w:tc><w:tcPr><w:gridSpan w:val="2"/></w:tcPr><w:p/></w:tc></w:tr></w:tbl>)");
  doc::Document d = b.read();
  const doc::Table& t = first_table(d);
  EXPECT_EQ(t.grid, (std::vector<float>(3, 72.0f)));
  // A table last in the body gets a paragraph after it.
  EXPECT_NE(d.body.back()->paragraph(), nullptr);
}

TEST(ReadBodyTable, TablesWithoutCellsVanish) {
  struct Case {
    const char* name;
    const char* xml;
  };
  const Case cases[] = {
      {"no rows", R"(<w:tbl><w:tblPr><w:tblW w:w="0"/></w:tblPr></w:tbl>)"},
      {"rows without cells", R"(<w:tbl><w:tr><w:trPr/></w:tr></w:tbl>)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DocxBuilder b;
    b.body(std::string(c.xml) + "<w:p/>");
    doc::Document d = b.read();
    ASSERT_EQ(d.body.size(), 1u);
    EXPECT_NE(d.body[0]->paragraph(), nullptr);
  }
}

TEST(ReadBodyTable, CellsFoundThroughRowAndCellControls) {
  DocxBuilder b;
  b.body(R"(<w:tbl><w:sdt><w:sdtPr><w:tag w:val="row"/></w:sdtPr><w:sdtContent><w:tr>)"
         R"(<w:customXml><w:tc><w:p><w:r><w:t>x</w:t></w:r></w:p></w:tc></w:customXml>)"
         R"(<w:sdt><w:sdtPr><w:tag w:val="cell"/></w:sdtPr><w:sdtContent><w:tc><w:p/></w:tc></w:sdtContent></w:sdt>)"
         R"(</w:tr></w:sdtContent></w:sdt></w:tbl><w:p/>)");
  doc::Document d = b.read();
  const doc::Table& t = first_table(d);
  ASSERT_EQ(t.rows.size(), 1u);
  ASSERT_EQ(t.rows[0].controls.open.size(), 1u);
  EXPECT_EQ(t.rows[0].controls.open[0].tag, "row");
  EXPECT_EQ(t.rows[0].controls.close, 1u);
  ASSERT_EQ(t.rows[0].cells.size(), 2u);
  ASSERT_EQ(t.rows[0].cells[1].controls.open.size(), 1u);
  EXPECT_EQ(t.rows[0].cells[1].controls.close, 1u);
}

TEST(ReadBodyTable, SeventyCellsKeepSixtyThree) {
  std::string row;
  for (int i = 0; i < 70; ++i) row += "<w:tc><w:p/></w:tc>";
  DocxBuilder b;
  b.body("<w:tbl><w:tr>" + row + "</w:tr></w:tbl>");
  doc::Document d = b.read();
  EXPECT_EQ(first_table(d).rows.at(0).cells.size(), 63u);
}

TEST(ReadBodyTable, MarkersStayInTheirCell) {
  DocxBuilder b;
  b.body(R"(<w:tbl><w:tr><w:tc><w:p><w:r><w:t>c1</w:t></w:r></w:p><w:bookmarkStart w:id="1" w:name="in"/></w:tc>)"
         R"(<w:tc><w:p><w:r><w:t>c2</w:t></w:r></w:p></w:tc></w:tr></w:tbl>)"
         R"(<w:bookmarkStart w:id="2" w:name="after"/>)");
  doc::Document d = b.read();
  testing::expect_invariants(d);
  const doc::Table& t = first_table(d);
  const doc::Paragraph& c1 = para(t.rows[0].cells[0].blocks, 0);
  ASSERT_EQ(c1.objects.size(), 1u);
  EXPECT_EQ(c1.objects[0].get<doc::InlineObject::BookmarkStart>()->name, "in");
  // After a trailing table, pending markers go to its last cell's last paragraph.
  const doc::Paragraph& c2 = para(t.rows[0].cells[1].blocks, 0);
  ASSERT_EQ(c2.objects.size(), 1u);
  EXPECT_EQ(c2.objects[0].get<doc::InlineObject::BookmarkStart>()->name, "after");
}

TEST(ReadBodyTable, TrackedPropertyChangesBecomeRevisions) {
  DocxBuilder b;
  b.body(R"(<w:tbl><w:tblPr><w:tblPrChange w:id="1" w:author="Ann" w:date="2020-01-01T00:00:00Z"><w:tblPr/>)"
         R"(</w:tblPrChange></w:tblPr><w:tr><w:tc><w:tcPr><w:tcPrChange w:id="2" w:author="Ann")"
         R"( w:date="2020-01-01T00:00:00Z"/></w:tcPr><w:p/></w:tc></w:tr></w:tbl>)");
  doc::Document d = b.read();
  const doc::Table& t = first_table(d);
  ASSERT_TRUE(t.props.fmt_change);
  ASSERT_TRUE(t.rows[0].cells[0].props.fmt_change);
  // Same attribution, one revision record.
  EXPECT_EQ(t.props.fmt_change->rev, t.rows[0].cells[0].props.fmt_change->rev);
  ASSERT_EQ(d.revisions.size(), 1u);
  EXPECT_EQ(d.revisions[0].kind, doc::RevisionKind::Format);
  EXPECT_EQ(d.revisions[0].author, "Ann");
}

}  // namespace
}  // namespace inkwright::docx
