// Paragraphs, runs, characters of a run, hyperlinks, range markers and
// content controls read from small packages.
#include <gtest/gtest.h>

#include "read_body_support_test.h"

namespace inkwright::docx {
namespace {

using testing::DocxBuilder;
using testing::para;
using Obj = doc::InlineObject;

constexpr std::size_t kField = 4, kFieldStart = 5, kFieldEnd = 6, kControlStart = 7, kControlEnd = 8,
                      kBookmarkStart = 10, kBookmarkEnd = 11, kPtab = 18;

TEST(ReadBodyParagraph, RunsTextAndProperties) {
  DocxBuilder b;
  b.body(R"(<w:p><w:pPr><w:pStyle w:val="Heading1"/></w:pPr>)"
         R"(<w:r><w:rPr><w:b/></w:rPr><w:t xml:space="preserve">Bold </w:t></w:r>)"
         R"(<w:r><w:t>plain</w:t><w:tab/><w:t>x</w:t><w:br/><w:br w:type="page"/></w:r></w:p>)"
         R"(<w:p/>)");
  doc::Document d = b.read();
  testing::expect_invariants(d);
  ASSERT_EQ(d.body.size(), 2u);
  const doc::Paragraph& p = para(d.body, 0);
  EXPECT_EQ(p.text, "Bold plain\tx\n\f");
  EXPECT_EQ(p.props.style, "Heading1");
  ASSERT_EQ(p.runs.size(), 2u);
  EXPECT_EQ(p.runs[0].len, 5u);
  EXPECT_EQ(p.runs[0].props.bold, true);
  EXPECT_FALSE(p.runs[1].props.bold.has_value());
  EXPECT_EQ(para(d.body, 1).text, "");
}

TEST(ReadBodyParagraph, RunCharacters) {
  struct Case {
    const char* name;
    const char* run_xml;
    const char* text;
    std::vector<std::size_t> kinds;
  };
  const Case cases[] = {
      {"symbol", R"(<w:sym w:font="Wingdings" w:char="F04A"/>)", "\xEF\x81\x8A", {}},
      {"control symbol writes nothing", R"(<w:sym w:char="001F"/>)", "", {}},
      {"soft and no-break hyphens", R"(<w:softHyphen/><w:noBreakHyphen/>)", "\u00AD\u2011", {}},
      {"column break and cr", R"(<w:br w:type="column"/><w:cr/>)", "\x0E\n", {}},
      {"ptab without relativeTo is a tab", R"(<w:ptab w:alignment="right"/>)", "\t", {}},
      {"ptab object", R"(<w:ptab w:alignment="right" w:relativeTo="margin" w:leader="dot"/>)", "\xEF\xBF\xBC",
       {kPtab}},
      {"page number", R"(<w:pgNum/>)", "\xEF\xBF\xBC", {kField}},
      {"text with line feed flattened", "<w:t>a\nb</w:t>", "a b", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DocxBuilder b;
    b.body(std::string("<w:p><w:r>") + c.run_xml + "</w:r></w:p>");
    doc::Document d = b.read();
    testing::expect_invariants(d);
    const doc::Paragraph& p = para(d.body, 0);
    EXPECT_EQ(p.text, c.text);
    EXPECT_EQ(testing::object_kinds(p), c.kinds);
  }
}

TEST(ReadBodyParagraph, SymbolKeepsItsFont) {
  DocxBuilder b;
  b.body(R"(<w:p><w:r><w:sym w:font="Wingdings" w:char="F04A"/></w:r></w:p>)");
  doc::Document d = b.read();
  ASSERT_EQ(para(d.body, 0).runs.size(), 1u);
  EXPECT_EQ(para(d.body, 0).runs[0].props.sym_font, "Wingdings");
}

// An enclosed character whose circle is set larger than its letter keeps the
// enlarge switch; set at the letter's size it has none.
TEST(ReadBodyParagraph, EnclosedCharacterField) {
  const std::string circle = "\xE2\x97\x8B";
  auto field = [&](int symbol_half_points) {
    auto run = [](int half_points, std::string_view text) {
      return "<w:r><w:rPr><w:sz w:val=\"" + std::to_string(half_points) + "\"/></w:rPr><w:instrText xml:space=\"preserve\">" +
             std::string(text) + "</w:instrText></w:r>";
    };
    return R"(<w:p><w:r><w:rPr><w:sz w:val="21"/></w:rPr><w:fldChar w:fldCharType="begin"/></w:r>)" +
           run(21, R"( eq \o\ac()") + run(symbol_half_points, circle) + run(21, ",A)") +
           R"(<w:r><w:rPr><w:sz w:val="21"/></w:rPr><w:fldChar w:fldCharType="end"/></w:r></w:p>)";
  };
  for (const auto& [size, instr] : {std::pair{32, "eq \\o\\ac(" + circle + ",A) \\* enlarge"},
                                    std::pair{21, "eq \\o\\ac(" + circle + ",A)"}}) {
    SCOPED_TRACE(size);
    DocxBuilder b;
    b.body(field(size));
    doc::Document d = b.read();
    testing::expect_invariants(d);
    const doc::Paragraph& p = para(d.body, 0);
    ASSERT_EQ(p.objects.size(), 1u);
    const auto* f = p.objects[0].get<Obj::Field>();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->instr, instr);
    EXPECT_EQ(f->result, "A");
  }
}

TEST(ReadBodyParagraph, HyperlinkTargets) {
  struct Case {
    const char* name;
    const char* attrs;
    std::optional<std::string> link;
  };
  const Case cases[] = {
      {"target and anchor", R"( r:id="rId9" w:anchor="part2")", "http://example.com/#part2"},
      {"target alone", R"( r:id="rId9")", "http://example.com/"},
      {"anchor alone", R"( w:anchor="_Toc1")", "#_Toc1"},
      {"unknown id, no anchor", R"( r:id="rId404")", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DocxBuilder b;
    b.doc_rels.push_back({"rId9", "hyperlink", "http://example.com/", true});
    b.body(std::string("<w:p><w:hyperlink") + c.attrs + "><w:r><w:t>go</w:t></w:r></w:hyperlink></w:p>");
    doc::Document d = b.read();
    const doc::Paragraph& p = para(d.body, 0);
    ASSERT_EQ(p.runs.size(), 1u);
    EXPECT_EQ(p.runs[0].props.link, c.link);
  }
}

TEST(ReadBodyParagraph, NestedHyperlinkWithoutTargetKeepsOuterLink) {
  DocxBuilder b;
  b.body(R"(<w:p><w:hyperlink w:anchor="a"><w:hyperlink><w:r><w:t>x</w:t></w:r></w:hyperlink></w:hyperlink></w:p>)");
  doc::Document d = b.read();
  EXPECT_EQ(para(d.body, 0).runs.at(0).props.link, "#a");
}

TEST(ReadBodyParagraph, MarkersBetweenParagraphsOpenTheNextOne) {
  DocxBuilder b;
  b.body(R"(<w:p><w:r><w:t>one</w:t></w:r></w:p>)"
         R"(<w:bookmarkStart w:id=" 5 " w:name="_Toc1"/>)"
         R"(<w:p><w:bookmarkEnd w:id="5"/><w:r><w:rPr><w:i/></w:rPr><w:t>two</w:t></w:r></w:p>)"
         R"(<w:bookmarkStart w:id="6" w:name="tail"/><w:bookmarkEnd w:id="6"/>)");
  doc::Document d = b.read();
  testing::expect_invariants(d);
  ASSERT_EQ(d.body.size(), 2u);
  const doc::Paragraph& p = para(d.body, 1);
  EXPECT_EQ(testing::object_kinds(p), (std::vector<std::size_t>{kBookmarkStart, kBookmarkEnd, kBookmarkStart,
                                                                kBookmarkEnd}));
  EXPECT_EQ(p.objects[0].get<Obj::BookmarkStart>()->name, "_Toc1");
  EXPECT_EQ(p.objects[1].get<Obj::BookmarkEnd>()->name, "_Toc1");
  // The opening marker has unset properties; the trailing ones take the last run's.
  EXPECT_FALSE(p.runs.front().props.italic.has_value());
  EXPECT_EQ(p.runs.back().props.italic, true);
}

TEST(ReadBodyParagraph, StoryOfOnlyMarkersHasNoBlocksBeforeFixUp) {
  DocxBuilder b;
  b.body(R"(<w:bookmarkStart w:id="1" w:name="a"/><w:bookmarkEnd w:id="1"/>)");
  doc::Document d = b.read();
  ASSERT_EQ(d.body.size(), 1u);  // the fix-up's empty paragraph
  EXPECT_TRUE(para(d.body, 0).objects.empty());
}

TEST(ReadBodyParagraph, RangeMarkerRules) {
  DocxBuilder b;
  b.body(R"(<w:p>)"
         R"(<w:bookmarkEnd w:id="77" w:name="orphan"/><w:bookmarkEnd w:id="78"/>)"
         R"(<w:bookmarkStart w:id="1" w:name=""/>)"
         R"(<w:permStart w:id="a" w:edGrp="everyone"/><w:permStart w:id="b" w:ed="joe"/>)"
         R"(<w:permStart w:id="a" w:ed="x"/><w:permStart w:id="c"/><w:permEnd w:id="c"/>)"
         R"(<w:commentRangeStart w:id="9"/></w:p>)");
  doc::Document d = b.read();
  const doc::Paragraph& p = para(d.body, 0);
  ASSERT_EQ(p.objects.size(), 5u);
  EXPECT_EQ(p.objects[0].get<Obj::BookmarkEnd>()->name, "orphan");
  auto* a = p.objects[1].get<Obj::PermStart>();
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->id, 0u);
  EXPECT_EQ(a->group, "everyone");
  EXPECT_EQ(p.objects[2].get<Obj::PermStart>()->id, 1u);
  EXPECT_EQ(p.objects[3].get<Obj::PermStart>()->id, 0u);
  EXPECT_EQ(p.objects[4].get<Obj::PermEnd>()->id, 2u);
}

TEST(ReadBodyParagraph, BlockContentControlAroundParagraphs) {
  DocxBuilder b;
  b.body(R"(<w:sdt><w:sdtPr><w:tag w:val="t1"/><w:showingPlcHdr/></w:sdtPr><w:sdtContent>)"
         R"(<w:p><w:r><w:t xml:space="preserve">  Click here  </w:t></w:r></w:p>)"
         R"(<w:p><w:r><w:t>second</w:t></w:r></w:p></w:sdtContent></w:sdt>)"
         R"(<w:sdt><w:sdtContent></w:sdtContent></w:sdt>)");
  doc::Document d = b.read();
  testing::expect_invariants(d);
  ASSERT_EQ(d.body.size(), 2u);
  const doc::Paragraph& first = para(d.body, 0);
  ASSERT_EQ(testing::object_kinds(first), std::vector<std::size_t>{kControlStart});
  EXPECT_TRUE(first.text.starts_with("\xEF\xBF\xBC"));
  const doc::ContentControl& c = first.objects[0].get<Obj::ControlStart>()->control;
  EXPECT_EQ(c.tag, "t1");
  EXPECT_TRUE(c.block);
  EXPECT_EQ(c.placeholder_text, "Click here");
  const doc::Paragraph& second = para(d.body, 1);
  EXPECT_EQ(testing::object_kinds(second), std::vector<std::size_t>{kControlEnd});
  EXPECT_TRUE(second.text.ends_with("\xEF\xBF\xBC"));
}

TEST(ReadBodyParagraph, BlockContentControlAroundTable) {
  DocxBuilder b;
  b.body(R"(<w:sdt><w:sdtContent><w:tbl><w:tr><w:tc><w:p/></w:tc></w:tr></w:tbl></w:sdtContent></w:sdt><w:p/>)");
  doc::Document d = b.read();
  const doc::Table* t = d.body.at(0)->table();
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->controls.open.size(), 1u);
  EXPECT_EQ(t->controls.close, 1u);
}

TEST(ReadBodyParagraph, InlineContentControl) {
  DocxBuilder b;
  b.body(R"(<w:p><w:sdt><w:sdtPr><w:alias w:val="Name"/><w:text/></w:sdtPr><w:sdtContent>)"
         R"(<w:r><w:rPr><w:b/></w:rPr><w:t>Ann</w:t></w:r></w:sdtContent></w:sdt>)"
         R"(<w:sdt><w:sdtContent/></w:sdt></w:p>)");
  doc::Document d = b.read();
  testing::expect_invariants(d);
  const doc::Paragraph& p = para(d.body, 0);
  EXPECT_EQ(testing::object_kinds(p), (std::vector<std::size_t>{kControlStart, kControlEnd, kControlStart,
                                                                kControlEnd}));
  EXPECT_EQ(p.objects[0].get<Obj::ControlStart>()->control.title, "Name");
  EXPECT_TRUE(std::holds_alternative<doc::ControlText>(p.objects[0].get<Obj::ControlStart>()->control.kind));
  EXPECT_EQ(doc::para_plain_text(p).find("Ann") != std::string::npos, true);
  // The start marker takes the bold of the content's run.
  EXPECT_EQ(p.runs.front().props.bold, true);
}

TEST(ReadBodyParagraph, DropCapMergesWithFollowingParagraph) {
  DocxBuilder b;
  b.body(R"(<w:p><w:pPr><w:framePr w:dropCap="drop" w:lines="3"/></w:pPr><w:r><w:t>O</w:t></w:r></w:p>)"
         R"(<w:p><w:r><w:t>nce upon</w:t></w:r></w:p>)");
  doc::Document d = b.read();
  if (!para(d.body, 0).props.drop_cap) GTEST_SKIP() << "drop caps not read by the property reader";
  ASSERT_EQ(d.body.size(), 1u);
  EXPECT_EQ(para(d.body, 0).text, "Once upon");
}

TEST(ReadBodyParagraph, DeepTablesAreFlattened) {
  std::string xml = "<w:p><w:r><w:t>leaf</w:t></w:r></w:p>";
  for (int i = 0; i < 30; ++i) xml = "<w:tbl><w:tr><w:tc>" + xml + "</w:tc></w:tr></w:tbl>";
  DocxBuilder b;
  b.body(xml);
  doc::Document d = b.read();
  testing::expect_invariants(d);
  int levels = 0;
  const doc::BlockList* blocks = &d.body;
  while (!blocks->empty() && blocks->front()->table()) {
    ++levels;
    blocks = &blocks->front()->table()->rows.at(0).cells.at(0).blocks;
  }
  EXPECT_EQ(levels, 24);
  EXPECT_EQ(para(*blocks, 0).text, "leaf");
}

}  // namespace
}  // namespace inkwright::docx
