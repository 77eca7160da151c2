// Runs as the story writer writes them: revision marks and their ids, text
// pieces, symbols, hyperlinks, move ranges and inline control boundaries.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "write/story/story_routines.h"
#include "write_story_support_test.h"

namespace inkwright::docx {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using testing::StoryWrite;

doc::Document doc_with_revisions() {
  doc::Document d = doc::document_new();
  d.revisions = {{doc::RevisionKind::Insert, "Ann", "2024-01-02T03:04:05Z", std::nullopt},
                 {doc::RevisionKind::Delete, "Bob", "2024-02-03T00:00:00Z", std::nullopt},
                 {doc::RevisionKind::Format, "", "", std::nullopt},
                 {doc::RevisionKind::Delete, "Cy", "", std::string("move1")},
                 {doc::RevisionKind::Insert, "Cy", "", std::string("move1")}};
  return d;
}

std::string write_paragraph_of(const doc::Document& d, const doc::Paragraph& p, StoryWrite* keep = nullptr) {
  StoryWrite local(d);
  StoryWrite& w = keep ? *keep : local;
  w.blocks(doc::BlockList{doc::make_block(p)}, false, 1);
  return w.out;
}

TEST(WriteStoryRevisions, WrappersIdsAuthorsAndDates) {
  doc::Document d = doc_with_revisions();
  doc::CharProps both;
  both.ins = 0;
  both.del = 1;
  EXPECT_EQ(write_paragraph_of(d, doc::paragraph_with_text("x", both)),
            "<w:p><w:pPr><w:rPr><w:ins w:id=\"1\" w:author=\"Ann\" w:date=\"2024-01-02T03:04:05Z\"/>"
            "<w:del w:id=\"2\" w:author=\"Bob\" w:date=\"2024-02-03T00:00:00Z\"/></w:rPr></w:pPr>"
            "<w:ins w:id=\"3\" w:author=\"Ann\" w:date=\"2024-01-02T03:04:05Z\">"
            "<w:del w:id=\"4\" w:author=\"Bob\" w:date=\"2024-02-03T00:00:00Z\"><w:r>"
            "<w:delText xml:space=\"preserve\">x</w:delText></w:r></w:del></w:ins></w:p>");
}

TEST(WriteStoryRevisions, AuthorAndDateRules) {
  struct Case {
    std::optional<std::uint32_t> del;
    bool remove_personal;
    bool remove_date;
    std::string_view expected;
  };
  const Case cases[] = {
      {1, false, false, R"(<w:del w:id="1" w:author="Bob" w:date="2024-02-03T00:00:00Z">)"},
      {1, true, false, R"(<w:del w:id="1" w:author="Author" w:date="2024-02-03T00:00:00Z">)"},
      {1, false, true, R"(<w:del w:id="1" w:author="Bob">)"},
      {9, false, false, R"(<w:del w:id="1" w:author="Unknown">)"},  // out of range
  };
  for (const Case& c : cases) {
    doc::Document d = doc_with_revisions();
    d.settings.removePersonalInfo = c.remove_personal;
    d.settings.removeDateTime = c.remove_date;
    doc::Paragraph p = doc::paragraph_with_text("x", {});
    p.runs[0].props.del = c.del;
    const std::string out = write_paragraph_of(d, p);
    EXPECT_THAT(out, HasSubstr(std::string(c.expected))) << out;
    EXPECT_THAT(out, HasSubstr("<w:delText xml:space=\"preserve\">x</w:delText>"));
  }
}

TEST(WriteStoryRevisions, EmptyAuthorIsUnknownAndFormatRevisionHasNoWrapper) {
  doc::Document d = doc_with_revisions();
  doc::Paragraph p = doc::paragraph_with_text("x", {});
  p.runs[0].props.ins = 2;  // a format revision: no wrapper, no id taken
  doc::CharProps old;
  old.bold = true;
  p.runs[0].props.fmt_change = doc::PropChange<doc::CharProps>{2, old};
  const std::string out = write_paragraph_of(d, p);
  EXPECT_EQ(out,
            "<w:p><w:r><w:rPr><w:rPrChange w:id=\"1\" w:author=\"Unknown\"><w:rPr><w:b/></w:rPr></w:rPrChange>"
            "</w:rPr><w:t xml:space=\"preserve\">x</w:t></w:r></w:p>");
}

TEST(WriteStoryRevisions, TwoRunsOfOneRevisionGetTheirOwnIds) {
  doc::Document d = doc_with_revisions();
  doc::Paragraph p = doc::paragraph_with_text("ab", {});
  p.runs = {{1, {}}, {1, {}}};
  p.runs[0].props.ins = 0;
  p.runs[1].props.ins = 0;
  p.runs[1].props.bold = true;
  const std::string out = write_paragraph_of(d, p);
  EXPECT_THAT(out, HasSubstr("<w:ins w:id=\"1\""));
  EXPECT_THAT(out, HasSubstr("<w:ins w:id=\"2\""));
}

TEST(WriteStoryRevisions, MovesKeepTextAndOpenNamedRanges) {
  doc::Document d = doc_with_revisions();
  doc::Paragraph p = doc::paragraph_with_text("ab", {});
  p.runs = {{1, {}}, {1, {}}};
  p.runs[0].props.del = 3;
  const std::string out = write_paragraph_of(d, p);
  EXPECT_EQ(out,
            "<w:p><w:moveFromRangeStart w:id=\"1\" w:name=\"move1\" w:author=\"Cy\"/>"
            "<w:moveFrom w:id=\"2\" w:author=\"Cy\"><w:r><w:t xml:space=\"preserve\">a</w:t></w:r></w:moveFrom>"
            "<w:moveFromRangeEnd w:id=\"1\"/><w:r><w:t xml:space=\"preserve\">b</w:t></w:r></w:p>");
}

TEST(WriteStoryRevisions, MoveRangeSpansParagraphsAndClosesAtStoryEnd) {
  doc::Document d = doc_with_revisions();
  doc::CharProps moved;
  moved.ins = 4;
  doc::Document body = testing::doc_with({doc::paragraph_with_text("a", moved), doc::paragraph_with_text("b", moved)});
  body.revisions = d.revisions;
  StoryWrite w(body);
  const std::string& out = w.blocks(body.body);
  EXPECT_EQ(out.find("<w:moveToRangeStart"), out.rfind("<w:moveToRangeStart"));  // opened once
  EXPECT_EQ(out.find("<w:moveToRangeEnd"), out.rfind("<w:moveToRangeEnd"));
  EXPECT_GT(out.find("<w:moveToRangeEnd"), out.rfind("<w:moveTo "));
  EXPECT_TRUE(w.state.open_moves.empty());
}

TEST(WriteStoryContent, TextPiecesInOneRun) {
  doc::Document d = doc::document_new();
  doc::Paragraph p = doc::paragraph_with_text("a\tb\nc\x0C" "d\x0E" "e\xC2\xAD" "f\xE2\x80\x91g", {});
  EXPECT_EQ(write_paragraph_of(d, p),
            "<w:p><w:r><w:t xml:space=\"preserve\">a</w:t><w:tab/><w:t xml:space=\"preserve\">b</w:t><w:br/>"
            "<w:t xml:space=\"preserve\">c</w:t><w:br w:type=\"page\"/><w:t xml:space=\"preserve\">d</w:t>"
            "<w:br w:type=\"column\"/><w:t xml:space=\"preserve\">e</w:t><w:softHyphen/>"
            "<w:t xml:space=\"preserve\">f</w:t><w:noBreakHyphen/><w:t xml:space=\"preserve\">g</w:t></w:r></w:p>");
}

TEST(WriteStoryContent, RightToLeftTextGetsItsOwnRun) {
  doc::Document d = doc::document_new();
  const std::string out = write_paragraph_of(d, doc::paragraph_with_text("ab \xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D", {}));
  EXPECT_THAT(out, HasSubstr("<w:t xml:space=\"preserve\">ab "));
  EXPECT_THAT(out, HasSubstr("<w:rtl/>"));
  std::size_t runs = 0;
  for (auto p = out.find("<w:r>"); p != std::string::npos; p = out.find("<w:r>", p + 1)) ++runs;
  EXPECT_EQ(runs, 2u);
}

TEST(WriteStoryContent, EqualRunsShareOneRun) {
  doc::Document d = doc::document_new();
  doc::CharProps bold;
  bold.bold = true;
  doc::Paragraph p = doc::paragraph_with_text("ab", bold);
  p.runs = {{1, bold}, {1, bold}};
  EXPECT_EQ(write_paragraph_of(d, p),
            "<w:p><w:pPr><w:rPr><w:b/></w:rPr></w:pPr><w:r><w:rPr><w:b/></w:rPr>"
            "<w:t xml:space=\"preserve\">a</w:t><w:t xml:space=\"preserve\">b</w:t></w:r></w:p>");
}

TEST(WriteStoryContent, SymbolsFromSymbolFont) {
  doc::Document d = doc::document_new();
  doc::CharProps sym;
  sym.sym_font = "Wingdings";
  doc::Paragraph p = doc::paragraph_with_text("\xEF\x82\xA7" "A\xF0\x9F\x98\x80", sym);
  p.mark = {};
  const std::string out = write_paragraph_of(d, p);
  EXPECT_THAT(out, HasSubstr(R"(<w:sym w:font="Wingdings" w:char="F0A7"/><w:sym w:font="Wingdings" w:char="0041"/>)"));
  EXPECT_THAT(out, HasSubstr("<w:t xml:space=\"preserve\">\xF0\x9F\x98\x80</w:t>"));
}

TEST(WriteStoryContent, HyperlinksShareRelationshipsAndAnchors) {
  doc::Document d = doc::document_new();
  doc::CharProps link;
  link.link = "https://example.com/a";
  doc::CharProps link_bold = link;
  link_bold.bold = true;
  doc::CharProps anchor;
  anchor.link = "#target";
  doc::Paragraph p = doc::paragraph_with_text("abcd", {});
  p.runs = {{1, link}, {1, link_bold}, {1, anchor}, {1, {}}};
  StoryWrite w(d);
  const std::string out = write_paragraph_of(d, p, &w);
  EXPECT_EQ(w.rels.items.size(), 1u);
  EXPECT_TRUE(w.rels.items[0].external);
  EXPECT_EQ(w.rels.items[0].target, "https://example.com/a");
  EXPECT_THAT(out, HasSubstr("<w:hyperlink r:id=\"rId1\" w:history=\"1\"><w:r>"));
  EXPECT_THAT(out, HasSubstr("</w:r></w:hyperlink><w:hyperlink w:anchor=\"target\" w:history=\"1\">"));
  EXPECT_EQ(out.find("<w:hyperlink r:id"), out.rfind("<w:hyperlink r:id"));
  EXPECT_THAT(out, HasSubstr("</w:hyperlink><w:r><w:t xml:space=\"preserve\">d</w:t></w:r></w:p>"));
}

TEST(WriteStoryContent, ControlBoundariesOnlyAtMarks) {
  doc::Document d = doc::document_new();
  doc::ContentControl control;
  control.tag = "t";
  doc::Paragraph p = testing::para_with_object("a", doc::InlineObject::ControlStart{control}, "b");
  ASSERT_TRUE(doc::para_insert_object(p, p.text.size(), doc::InlineObject::ControlEnd{}, {}).has_value());
  StoryWrite w(d);
  RelationshipList rels;
  std::string skipped;
  write_paragraph_content(w.state, skipped, p, rels, 0, {});
  EXPECT_EQ(skipped, "<w:r><w:t xml:space=\"preserve\">a</w:t></w:r><w:r><w:t xml:space=\"preserve\">b</w:t></w:r>");
  std::string marked;
  write_paragraph_content(w.state, marked, p, rels, 0, {1, 5});
  EXPECT_THAT(marked, HasSubstr("<w:sdt>"));
  EXPECT_THAT(marked, HasSubstr("<w:t xml:space=\"preserve\">b</w:t></w:r></w:sdtContent></w:sdt>"));
}

TEST(WriteStoryRoutines, RunText) {
  struct Case {
    std::string_view text;
    bool deleted;
    std::string_view expected;
  };
  const Case cases[] = {
      {"a\tb", false, R"(<w:t xml:space="preserve">a</w:t><w:tab/><w:t xml:space="preserve">b</w:t>)"},
      {"\ta", false, R"(<w:tab/><w:t xml:space="preserve">a</w:t>)"},
      {"\xEF\xBF\xBC\x01\x1F", false, ""},
      {"a\r\nb", false, R"(<w:t xml:space="preserve">a</w:t><w:br/><w:br/><w:t xml:space="preserve">b</w:t>)"},
      {"a\tb", true, R"(<w:delText xml:space="preserve">a</w:delText><w:tab/><w:delText xml:space="preserve">b</w:delText>)"},
  };
  for (const Case& c : cases) {
    std::string out;
    write_run_text(out, c.text, c.deleted);
    EXPECT_EQ(out, c.expected);
  }
}

TEST(WriteStoryRoutines, Selections) {
  std::vector<doc::Revision> revs = {{doc::RevisionKind::Format, "", "", std::nullopt},
                                     {doc::RevisionKind::Delete, "", "", std::nullopt},
                                     {doc::RevisionKind::Delete, "", "", std::string("m")},
                                     {doc::RevisionKind::Insert, "", "", std::string("m")}};
  EXPECT_EQ(mark_revision_elements(revs, 0, 1), (std::vector<MarkRevisionElement>{{1, "w:del"}}));
  EXPECT_EQ(mark_revision_elements(revs, 3, 2),
            (std::vector<MarkRevisionElement>{{3, "w:moveTo"}, {2, "w:moveFrom"}}));
  EXPECT_TRUE(mark_revision_elements(revs, 4, 4).empty());
  EXPECT_EQ(collect_move_revision_refs(revs, 2, 3), (std::vector<std::pair<std::uint32_t, bool>>{{2, false}, {3, true}}));
  EXPECT_TRUE(collect_move_revision_refs(revs, 4, 1).empty());
  const std::vector<std::uint64_t> offsets{0, 1, 2, 5};
  EXPECT_EQ(offsets_after_first_char(offsets, U'\u00E9'), (std::vector<std::uint64_t>{0, 3}));

  std::vector<Relationship> rels{{"rId1", "hyperlink", "https://x", true}, {"rId2", "image", "media/a.png", false}};
  EXPECT_EQ(internal_rel_targets(rels), (std::vector<std::string_view>{"media/a.png"}));

  std::vector<doc::SmartArtItem> items{{"", 0}, {"", 1}, {"", 1}, {"", 0}, {"", 2}};
  EXPECT_EQ(smartart_top_level_indices(items, 0), (std::vector<std::size_t>{0, 3}));
  std::vector<std::optional<std::size_t>> parents{std::nullopt, 0, 0, std::nullopt, 3};
  EXPECT_EQ(smartart_root_child_indices(parents, 1, 5), (std::vector<std::size_t>{1, 2, 3}));

  EXPECT_EQ(chart_axis_tick_values(0, 0.3, 0.1, 3).size(), 4u);
  EXPECT_EQ(chart_axis_tick_values(0, 1, 0.3, 5).size(), 4u);

  doc::Table t;
  t.rows.resize(3);
  t.rows[0].cells.resize(1);
  t.rows[2].cells.resize(1);
  EXPECT_EQ(rows_with_cells(t.rows).size(), 2u);
}

TEST(WriteStoryRoutines, WrapPolygonAndExtentChildren) {
  EXPECT_FALSE(wrap_polygon_from_outline({{0, 0}, {1, 1}}).has_value());
  EXPECT_FALSE(wrap_polygon_from_outline({{0, 0}, {1, 1}, {NAN, 0}}).has_value());
  auto poly = wrap_polygon_from_outline({{0.5f, 1.0f}, {4.0f, -4.0f}, {0, 0}});
  ASSERT_TRUE(poly.has_value());
  EXPECT_EQ(poly->points[0], (std::pair<std::int32_t, std::int32_t>{10800, 21600}));
  EXPECT_EQ(poly->points[1], (std::pair<std::int32_t, std::int32_t>{86400, -86400}));
  EXPECT_FALSE(poly->edited);
  std::vector<std::pair<float, float>> many(2000, {0.1f, 0.2f});
  EXPECT_EQ(wrap_polygon_from_outline(many)->points.size(), 1024u);

  XmlElement parent;
  parent.children.emplace_back(std::string("t"));
  parent.children.emplace_back(XmlElement{"wp:extent", {}, {}});
  parent.children.emplace_back(XmlElement{"wp:docPr", {}, {}});
  EXPECT_EQ(find_extent_child(parent.children), std::optional<std::size_t>(1));
  EXPECT_FALSE(has_effect_extent_child(parent.children));
  XmlElement other;
  other.children.emplace_back(XmlElement{"wp:extentX", {}, {}});
  other.children.emplace_back(XmlElement{"a:extent", {}, {}});
  EXPECT_FALSE(find_extent_child(other.children).has_value());
  XmlElement e = xml_element_with_attrs("a:off", {"x", "1"}, {"y", "2"});
  EXPECT_EQ(e.attrs.size(), 2u);
  EXPECT_EQ(e.attrs[0].name, "x");
}

TEST(WriteStoryRoutines, KeptMarkupIsGraphic) {
  const std::string ns = R"( xmlns:mc="http://schemas.openxmlformats.org/markup-compatibility/2006")"
                         R"( xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main")"
                         R"( xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main")";
  EXPECT_TRUE(xml_is_graphic("<a:graphic" + ns + "/>"));
  EXPECT_TRUE(xml_is_graphic("<mc:AlternateContent" + ns +
                             "><mc:Choice><w:drawing><x><a:graphic/></x></w:drawing></mc:Choice></mc:AlternateContent>"));
  EXPECT_FALSE(xml_is_graphic("<mc:AlternateContent" + ns +
                              "><mc:Choice/><mc:Choice><w:drawing><a:graphic/></w:drawing></mc:Choice></mc:AlternateContent>"));
  EXPECT_FALSE(xml_is_graphic(""));
  EXPECT_FALSE(xml_is_graphic("<w:p" + ns + "/>"));
}

}  // namespace
}  // namespace inkwright::docx
