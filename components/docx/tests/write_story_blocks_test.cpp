// Block lists, paragraphs and tables as the story writer writes them, and
// bodies written and read back through the DOCX reader.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include <doc/table.h>

#include "write_story_support_test.h"

namespace inkwright::docx {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using testing::StoryWrite;

doc::Table table_of(std::vector<std::vector<std::string>> rows) {
  doc::Table t;
  for (const auto& texts : rows) {
    doc::Row row;
    for (const std::string& text : texts) {
      doc::Cell cell;
      cell.blocks.push_back(doc::make_block(doc::paragraph_with_text(text, {})));
      row.cells.push_back(std::move(cell));
    }
    t.rows.push_back(std::move(row));
  }
  return t;
}

std::string grid_of(const std::string& xml) {
  auto a = xml.find("<w:tblGrid>");
  auto b = xml.find("</w:tblGrid>");
  return a == std::string::npos ? std::string() : xml.substr(a, b - a + 12);
}

std::string cols(std::size_t n, std::string_view width) {
  std::string out = "<w:tblGrid>";
  for (std::size_t i = 0; i < n; ++i) out += "<w:gridCol w:w=\"" + std::string(width) + "\"/>";
  return out + "</w:tblGrid>";
}

TEST(WriteStoryBlocks, EmptyStoriesAndTrailingTables) {
  doc::Document d = testing::doc_with({});
  EXPECT_EQ(StoryWrite(d).blocks(d.body), "<w:p/>");
  doc::Document t = testing::doc_with({table_of({{"a"}})});
  EXPECT_THAT(StoryWrite(t).blocks(t.body), ::testing::EndsWith("</w:tbl><w:p/>"));

  StoryWrite header(t);
  header.state.watermark_run = "<w:r><w:t>W</w:t></w:r>";
  EXPECT_THAT(header.blocks(t.body, false), ::testing::EndsWith("</w:tbl><w:p><w:r><w:t>W</w:t></w:r></w:p>"));
  EXPECT_FALSE(header.state.watermark_run.has_value());
}

TEST(WriteStoryBlocks, WatermarkGoesIntoFirstTopLevelParagraph) {
  doc::Paragraph styled = doc::paragraph_with_text("h", {});
  styled.props.style = "Header";
  doc::Document d = testing::doc_with({styled, doc::paragraph_with_text("i", {})});
  StoryWrite w(d);
  w.state.watermark_run = "<w:r><w:t>W</w:t></w:r>";
  EXPECT_EQ(w.blocks(d.body, false),
            "<w:p><w:pPr><w:pStyle w:val=\"Header\"/></w:pPr><w:r><w:t>W</w:t></w:r>"
            "<w:r><w:t xml:space=\"preserve\">h</w:t></w:r></w:p>"
            "<w:p><w:r><w:t xml:space=\"preserve\">i</w:t></w:r></w:p>");
}

TEST(WriteStoryBlocks, SectionBreakOnlyInBodyParagraphs) {
  doc::Paragraph p = doc::paragraph_with_text("a", {});
  p.section = doc::SectionProps{};
  doc::Document d = testing::doc_with({p});
  EXPECT_THAT(StoryWrite(d).blocks(d.body, true), HasSubstr("<w:p><w:pPr><w:sectPr>"));
  EXPECT_THAT(StoryWrite(d).blocks(d.body, false), Not(HasSubstr("w:sectPr")));
  EXPECT_EQ(StoryWrite(d).blocks(d.body, false), "<w:p><w:r><w:t xml:space=\"preserve\">a</w:t></w:r></w:p>");
}

TEST(WriteStoryBlocks, DepthLimit) {
  doc::Document d = testing::doc_with({doc::paragraph_with_text("deep", {})});
  EXPECT_EQ(StoryWrite(d).blocks(d.body, false, 25), "<w:p/>");
  EXPECT_THAT(StoryWrite(d).blocks(d.body, false, 24), HasSubstr("deep"));

  // A table nested in itself 30 levels: the innermost levels become one empty paragraph.
  doc::Table inner = table_of({{"core"}});
  for (int i = 0; i < 30; ++i) {
    doc::Table outer;
    outer.rows.resize(1);
    outer.rows[0].cells.resize(1);
    outer.rows[0].cells[0].blocks.push_back(doc::make_block(inner));
    inner = std::move(outer);
  }
  doc::Document nested = testing::doc_with({inner});
  const std::string out = StoryWrite(nested).blocks(nested.body);
  EXPECT_THAT(out, Not(HasSubstr("core")));
  std::size_t tables = 0;
  for (auto p = out.find("<w:tbl>"); p != std::string::npos; p = out.find("<w:tbl>", p + 1)) ++tables;
  EXPECT_EQ(tables, 25u);
}

TEST(WriteStoryBlocks, CommentParagraphIds) {
  doc::Document d = testing::doc_with({doc::paragraph_with_text("c", {})});
  StoryWrite w(d);
  w.state.para_ids[(*d.body.begin())->paragraph()] = "10000001";
  EXPECT_THAT(w.blocks(d.body, false), ::testing::StartsWith("<w:p w14:paraId=\"10000001\" w14:textId=\"77777777\">"));

  // With a drop cap the id stays on the paragraph that ends the comment.
  doc::Paragraph capped = doc::paragraph_with_text("Cap", {});
  capped.props.drop_cap = 2;
  doc::Document dc = testing::doc_with({capped});
  StoryWrite c(dc);
  c.state.para_ids[(*dc.body.begin())->paragraph()] = "10000002";
  const std::string out = c.blocks(dc.body, false);
  EXPECT_THAT(out, ::testing::StartsWith("<w:p><w:pPr>"));
  EXPECT_THAT(out, HasSubstr("<w:p w14:paraId=\"10000002\" w14:textId=\"77777777\"><w:r>"));
  EXPECT_EQ(c.state.para_ids.size(), 1u);
}

TEST(WriteStoryBlocks, DropCapSplit) {
  doc::Paragraph p = doc::paragraph_with_text("Abc", {});
  p.props.drop_cap = 3;
  p.props.drop_cap_font = " Old ";
  p.section = doc::SectionProps{};
  doc::Document d = testing::doc_with({p});
  const std::string out = StoryWrite(d).blocks(d.body);
  SCOPED_TRACE(out);
  const auto second = out.find("<w:p>", 1);
  ASSERT_NE(second, std::string::npos);
  const std::string head = out.substr(0, second);
  const std::string tail = out.substr(second);
  EXPECT_THAT(head, HasSubstr("w:dropCap"));
  EXPECT_THAT(head, HasSubstr("Old"));
  EXPECT_THAT(head, HasSubstr(">A</w:t>"));
  EXPECT_THAT(head, Not(HasSubstr("w:sectPr")));
  EXPECT_THAT(tail, Not(HasSubstr("w:dropCap")));
  EXPECT_THAT(tail, HasSubstr(">bc</w:t>"));
  EXPECT_THAT(tail, HasSubstr("w:sectPr"));

  for (std::string_view text : {"A", "\tAb"}) {
    doc::Paragraph one = doc::paragraph_with_text(text, {});
    one.props.drop_cap = 3;
    doc::Document od = testing::doc_with({one});
    const std::string o = StoryWrite(od).blocks(od.body);
    EXPECT_EQ(o.find("<w:p>", 1), std::string::npos) << o;
    EXPECT_THAT(o, Not(HasSubstr("w:dropCap")));
  }
}

TEST(WriteStoryBlocks, ParagraphMarkRevisionsAndPropertyChanges) {
  doc::Paragraph p = doc::paragraph_with_text("a", {});
  p.mark.ins = 0;
  doc::ParaProps old;
  old.style = "Old";
  p.props.fmt_change = doc::PropChange<doc::ParaProps>{0, old};
  doc::Document d = testing::doc_with({p});
  d.revisions = {{doc::RevisionKind::Insert, "Ann", "", std::nullopt}};
  EXPECT_EQ(StoryWrite(d).blocks(d.body, false),
            "<w:p><w:pPr><w:rPr><w:ins w:id=\"1\" w:author=\"Ann\"/></w:rPr>"
            "<w:pPrChange w:id=\"2\" w:author=\"Ann\"><w:pPr><w:pStyle w:val=\"Old\"/></w:pPr></w:pPrChange>"
            "</w:pPr><w:r><w:t xml:space=\"preserve\">a</w:t></w:r></w:p>");
}

TEST(WriteStoryTables, GridWidths) {
  struct Case {
    std::vector<float> grid;
    std::string expected;
  };
  const Case cases[] = {
      {{}, cols(3, "1440")},
      {std::vector<float>(100, 10.0f), cols(63, "200")},
      {{20000, 10, 10}, "<w:tblGrid><w:gridCol w:w=\"288000\"/><w:gridCol w:w=\"200\"/><w:gridCol w:w=\"200\"/></w:tblGrid>"},
      {{NAN, -5, 0.025f}, "<w:tblGrid><w:gridCol w:w=\"0\"/><w:gridCol w:w=\"0\"/><w:gridCol w:w=\"1\"/></w:tblGrid>"},
  };
  for (const Case& c : cases) {
    doc::Table t = table_of({{"a", "b", "c"}});
    t.grid = c.grid;
    doc::Document d = testing::doc_with({t});
    EXPECT_EQ(grid_of(StoryWrite(d).blocks(d.body)), c.expected);
  }
}

TEST(WriteStoryTables, ColumnCountFromSpansAndGridBeforeAfter) {
  struct Case {
    std::uint32_t span0, span1, before, after;
    std::size_t columns;
  };
  const Case cases[] = {{0, 1, 0, 0, 2}, {100, 1, 0, 0, 63}, {1, 1, 2, 1, 5}, {1, 1, 100, 0, 63}};
  for (const Case& c : cases) {
    doc::Table t = table_of({{"a", "b"}});
    t.rows[0].cells[0].props.span = c.span0;
    t.rows[0].cells[1].props.span = c.span1;
    t.rows[0].props.grid_before = c.before;
    t.rows[0].props.grid_after = c.after;
    doc::Document d = testing::doc_with({t});
    const std::string out = StoryWrite(d).blocks(d.body);
    std::size_t n = 0;
    for (auto p = out.find("<w:gridCol "); p != std::string::npos; p = out.find("<w:gridCol ", p + 1)) ++n;
    EXPECT_EQ(n, c.columns) << c.span0 << " " << c.before;
  }
}

TEST(WriteStoryTables, TablesWithoutCellsWriteNothing) {
  doc::Table t;
  t.rows.resize(2);
  doc::Document d = testing::doc_with({t, doc::paragraph_with_text("x", {})});
  EXPECT_EQ(StoryWrite(d).blocks(d.body), "<w:p><w:r><w:t xml:space=\"preserve\">x</w:t></w:r></w:p>");

  doc::Table gap = table_of({{"a"}, {}, {"b"}});
  doc::Document g = testing::doc_with({gap});
  const std::string out = StoryWrite(g).blocks(g.body);
  std::size_t rows = 0;
  for (auto p = out.find("<w:tr>"); p != std::string::npos; p = out.find("<w:tr>", p + 1)) ++rows;
  EXPECT_EQ(rows, 2u);
}

TEST(WriteStoryTables, RowAndCellControlsNestInside) {
  doc::Table t = table_of({{"a", "b"}, {"c"}});
  doc::ContentControl control;
  control.tag = "row";
  t.rows[0].controls.open = {control};
  t.rows[0].controls.close = 0;  // spans into the next row
  t.rows[1].controls.close = 5;  // more than are open
  control.tag = "cell";
  t.rows[0].cells[0].controls.open = {control, control};
  t.rows[0].cells[0].controls.close = 1;
  doc::Document d = testing::doc_with({t});
  const std::string out = StoryWrite(d).blocks(d.body);
  SCOPED_TRACE(out);
  std::size_t opens = 0, closes = 0;
  for (auto p = out.find("<w:sdt>"); p != std::string::npos; p = out.find("<w:sdt>", p + 1)) ++opens;
  for (auto p = out.find("</w:sdt>"); p != std::string::npos; p = out.find("</w:sdt>", p + 1)) ++closes;
  EXPECT_EQ(opens, 3u);
  EXPECT_EQ(closes, 3u);
  // One cell control closes after the first cell, the other before the row ends.
  EXPECT_THAT(out, HasSubstr("</w:tc></w:sdtContent></w:sdt><w:tc>"));
  EXPECT_THAT(out, HasSubstr("</w:tc></w:sdtContent></w:sdt></w:tr><w:tr>"));
  EXPECT_THAT(out, HasSubstr("</w:tr></w:sdtContent></w:sdt></w:tbl>"));
}

doc::Document toc_document() {
  doc::Paragraph head = testing::para_with_object("Contents", doc::InlineObject::Field{" TOC \\o \"1-3\" ", "", false, true, false, ""});
  doc::Paragraph one = doc::paragraph_with_text("Entry one", {});
  one.props.style = "TOC1";
  doc::Paragraph two = doc::paragraph_with_text("Entry two", {});
  two.props.style = "TOC2";
  return testing::doc_with({head, one, two, doc::paragraph_with_text("Body", {})});
}

TEST(WriteStoryBlocks, TableOfContentsWrapper) {
  doc::Document d = toc_document();
  const std::string out = StoryWrite(d).blocks(d.body);
  EXPECT_EQ(out,
            "<w:sdt><w:sdtPr><w:docPartObj><w:docPartGallery w:val=\"Table of Contents\"/><w:docPartUnique/>"
            "</w:docPartObj></w:sdtPr><w:sdtContent>"
            "<w:p><w:r><w:t xml:space=\"preserve\">Contents</w:t></w:r></w:p>"
            "<w:p><w:pPr><w:pStyle w:val=\"TOC1\"/></w:pPr>"
            "<w:r><w:fldChar w:fldCharType=\"begin\" w:dirty=\"true\"/></w:r>"
            "<w:r><w:instrText xml:space=\"preserve\"> TOC \\o &quot;1-3&quot; </w:instrText></w:r>"
            "<w:r><w:fldChar w:fldCharType=\"separate\"/></w:r>"
            "<w:r><w:t xml:space=\"preserve\">Entry one</w:t></w:r></w:p>"
            "<w:p><w:pPr><w:pStyle w:val=\"TOC2\"/></w:pPr><w:r><w:t xml:space=\"preserve\">Entry two</w:t></w:r>"
            "<w:r><w:fldChar w:fldCharType=\"end\"/></w:r></w:p></w:sdtContent></w:sdt>"
            "<w:p><w:r><w:t xml:space=\"preserve\">Body</w:t></w:r></w:p>");
  // Outside the body there is no table-of-contents range.
  EXPECT_THAT(StoryWrite(d).blocks(d.body, false), Not(HasSubstr("Table of Contents")));
}

TEST(WriteStoryObjects, EquationsNumberedAcrossTheWrite) {
  doc::Document d = doc::document_new();
  StoryWrite w(d);
  doc::InlineObject::Equation eq;
  eq.linear = "x";
  w.object(eq);
  EXPECT_THAT(w.out, ::testing::StartsWith("<m:oMath"));
  EXPECT_THAT(w.out, Not(HasSubstr("<w:r>")));
  StoryWrite display(d);
  eq.display = true;
  display.object(eq);
  EXPECT_THAT(display.out, ::testing::StartsWith("<m:oMathPara"));
}

// ---- Round trips through the reader ---------------------------------------

void expect_body_round_trips(const doc::Document& d) {
  doc::Document back = testing::round_trip(d);
  ASSERT_EQ(back.body.size(), d.body.size());
  auto a = d.body.begin();
  auto b = back.body.begin();
  for (; a != d.body.end(); ++a, ++b) EXPECT_EQ(**a, **b);
  EXPECT_EQ(back.revisions, d.revisions);
}

TEST(WriteStoryRoundTrip, FormattedTextAndBreaks) {
  doc::CharProps bold;
  bold.bold = true;
  doc::CharProps red;
  red.color = doc::Color{doc::Color::Kind::Rgb, doc::Rgb{255, 0, 0}};
  red.size = 14;
  doc::Paragraph p = doc::paragraph_with_text("Hello\tworld\nnext", bold);
  doc::para_insert_run(p, 6, 5, red);
  p.mark = {};
  doc::Paragraph q = doc::paragraph_with_text("Second", {});
  q.props.style = "Heading1";
  expect_body_round_trips(testing::doc_with({p, q}));
}

TEST(WriteStoryRoundTrip, HyperlinksBookmarksAndFields) {
  doc::CharProps link;
  link.link = "https://example.com/";
  doc::Paragraph p = doc::paragraph_with_text("see here", {});
  doc::para_insert_run(p, 4, 4, link);
  doc::Paragraph f = testing::para_with_object("Page ", doc::InlineObject::Field{"PAGE", "3", false, false, false, ""});
  ASSERT_TRUE(doc::para_insert_object(f, 0, doc::InlineObject::BookmarkStart{"b1"}, {}).has_value());
  ASSERT_TRUE(doc::para_insert_object(f, f.text.size(), doc::InlineObject::BookmarkEnd{"b1"}, {}).has_value());
  expect_body_round_trips(testing::doc_with({p, f}));
}

TEST(WriteStoryRoundTrip, TrackedChanges) {
  doc::Document d = testing::doc_with({});
  d.revisions = {{doc::RevisionKind::Insert, "Ann", "2024-01-01T00:00:00Z", std::nullopt},
                 {doc::RevisionKind::Delete, "Bob", "2024-01-02T00:00:00Z", std::nullopt}};
  doc::CharProps ins;
  ins.ins = 0;
  doc::CharProps del;
  del.del = 1;
  doc::Paragraph p = doc::paragraph_with_text("keep new old", {});
  doc::para_insert_run(p, 5, 4, ins);
  doc::para_insert_run(p, 9, 3, del);
  p.mark = {};
  d.body.push_back(doc::make_block(p));
  expect_body_round_trips(d);
}

TEST(WriteStoryRoundTrip, Tables) {
  doc::Table t = table_of({{"a", "b"}, {"c", "d"}});
  t.grid = {100, 200};
  doc::Document d = testing::doc_with({t, doc::paragraph_with_text("after", {})});
  doc::Document back = testing::round_trip(d);
  ASSERT_EQ(back.body.size(), 2u);
  const doc::Table* read = (*back.body.begin())->table();
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->grid, t.grid);
  ASSERT_EQ(read->rows.size(), 2u);
  for (std::size_t r = 0; r < 2; ++r)
    for (std::size_t c = 0; c < 2; ++c)
      EXPECT_EQ(*read->rows[r].cells[c].blocks.begin()->get(), *t.rows[r].cells[c].blocks.begin()->get());
}

}  // namespace
}  // namespace inkwright::docx
