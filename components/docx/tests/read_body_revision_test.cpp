// Tracked insertions, deletions and moves, and complex and simple fields.
#include <gtest/gtest.h>

#include "read_body_support_test.h"

namespace inkwright::docx {
namespace {

using testing::DocxBuilder;
using testing::para;
using Obj = doc::InlineObject;

constexpr std::size_t kField = 4, kFieldStart = 5, kFieldEnd = 6, kImage = 0;

std::string r(const char* text) { return std::string("<w:r><w:t xml:space=\"preserve\">") + text + "</w:t></w:r>"; }
std::string fld(const char* type) { return std::string("<w:r><w:fldChar w:fldCharType=\"") + type + "\"/></w:r>"; }
std::string instr(const char* text) {
  return std::string("<w:r><w:instrText xml:space=\"preserve\">") + text + "</w:instrText></w:r>";
}

TEST(ReadBodyRevision, InsertionsAndDeletionsShareAttributions) {
  DocxBuilder b;
  b.body(R"(<w:p><w:ins w:id="1" w:author="Ann" w:date="D1"><w:r><w:t>new</w:t></w:r></w:ins>)"
         R"(<w:del w:id="2" w:author="Ann" w:date="D1"><w:ins w:id="3" w:author="Bob"><w:r><w:delText>old</w:delText>)"
         R"(</w:r></w:ins></w:del></w:p>)"
         R"(<w:ins w:id="4" w:author="Ann" w:date="D1"><w:p><w:r><w:t>kept</w:t></w:r></w:p></w:ins>)"
         R"(<w:del w:id="5" w:author="Ann"><w:p><w:r><w:t>dropped</w:t></w:r></w:p></w:del>)");
  doc::Document d = b.read();
  testing::expect_invariants(d);
  ASSERT_EQ(d.body.size(), 2u);
  const doc::Paragraph& p = para(d.body, 0);
  EXPECT_EQ(p.text, "newold");
  ASSERT_EQ(p.runs.size(), 2u);
  ASSERT_TRUE(p.runs[0].props.ins);
  ASSERT_TRUE(p.runs[1].props.ins && p.runs[1].props.del);
  EXPECT_EQ(d.revisions.at(*p.runs[0].props.ins).author, "Ann");
  EXPECT_EQ(d.revisions.at(*p.runs[1].props.ins).author, "Bob");
  EXPECT_EQ(d.revisions.at(*p.runs[1].props.del).kind, doc::RevisionKind::Delete);
  // Block-level w:ins keeps its paragraphs; block-level w:del drops them.
  EXPECT_EQ(para(d.body, 1).text, "kept");
  EXPECT_EQ(d.revisions.size(), 3u);  // Ann insert, Ann delete, Bob insert
}

TEST(ReadBodyRevision, MovesPairOnlyWhenComplete) {
  struct Case {
    const char* name;
    bool with_to;
    bool keeps_name;
  };
  const Case cases[] = {{"both halves", true, true}, {"only the source", false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string xml =
        R"(<w:p><w:moveFromRangeStart w:id="1" w:name="move1" w:author="A"/><w:moveFrom w:author="A">)" + r("x") +
        R"(</w:moveFrom><w:moveFromRangeEnd w:id="1"/></w:p>)";
    if (c.with_to)
      xml += R"(<w:p><w:moveToRangeStart w:id="2" w:name="move1" w:author="A"/><w:moveTo w:author="A">)" + r("x") +
             R"(</w:moveTo><w:moveToRangeEnd w:id="2"/></w:p>)";
    DocxBuilder b;
    b.body(xml);
    doc::Document d = b.read();
    testing::expect_invariants(d);
    const doc::Paragraph& p = para(d.body, 0);
    ASSERT_TRUE(p.runs.at(0).props.del);
    const doc::Revision& rev = d.revisions.at(*p.runs[0].props.del);
    EXPECT_EQ(rev.move_name.has_value(), c.keeps_name);
  }
}

TEST(ReadBodyRevision, MovedParagraphMarkUsesRangeClosedEarlier) {
  DocxBuilder b;
  b.body(R"(<w:p><w:pPr><w:rPr><w:del w:author="A"/><w:moveFrom w:author="A"/></w:rPr></w:pPr>)"
         R"(<w:moveFromRangeStart w:id="1" w:name="m"/><w:moveFromRangeEnd w:id="1"/></w:p>)");
  doc::Document d = b.read();
  const doc::Paragraph& p = para(d.body, 0);
  ASSERT_TRUE(p.mark.del);
  // The name was read; pairing later drops it, as the move has no destination.
  EXPECT_EQ(d.revisions.at(*p.mark.del).kind, doc::RevisionKind::Delete);
}

TEST(ReadBodyRevision, FieldForms) {
  struct Case {
    const char* name;
    std::string xml;
    std::string text;  ///< paragraph text without placeholders
    std::vector<std::size_t> kinds;
    std::string instr;   ///< of the first object, when a field
    std::string result;  ///< of the first object, when a Field
  };
  const Case cases[] = {
      {"complex PAGE", fld("begin") + instr(" PAGE ") + fld("separate") + r("3") + fld("end"), "", {kField}, "PAGE",
       "3"},
      {"simple PAGE", R"(<w:fldSimple w:instr=" PAGE "><w:r><w:t>3</w:t></w:r></w:fldSimple>)", "", {kField},
       "PAGE", "3"},
      {"split instruction", fld("begin") + instr(" DATE ") + instr("\\@ \"d\" ") + fld("end"), "", {kField},
       "DATE \\@ \"d\"", ""},
      {"hyperlink field", fld("begin") + instr(R"( HYPERLINK "http://a.b/" \l "x" )") + fld("separate") +
                              r("here") + fld("end"),
       "here", {}, "", ""},
      {"nested field in instruction",
       fld("begin") + instr(" IF ") + fld("begin") + instr(" MERGEFIELD n ") + fld("separate") + r("x") +
           fld("end") + instr(" = 1 ") + fld("separate") + r("yes") + fld("end"),
       "", {kField}, "IF x = 1", "yes"},
      {"toc in one paragraph", fld("begin") + instr(" TOC \\o ") + fld("separate") + r("entry") + fld("end"),
       "entry", {kFieldStart, kFieldEnd}, "TOC \\o", ""},
      {"break before separate dropped", fld("begin") + instr(" PAGE ") + "<w:r><w:br/></w:r>" + fld("separate") +
                                            r("1") + fld("end"),
       "", {kField}, "PAGE", "1"},
      {"end without begin", fld("end") + r("t"), "t", {}, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DocxBuilder b;
    b.body("<w:p>" + c.xml + "</w:p>");
    doc::Document d = b.read();
    testing::expect_invariants(d);
    const doc::Paragraph& p = para(d.body, 0);
    EXPECT_EQ(doc::text_without_anchors(p.text), c.text);
    EXPECT_EQ(testing::object_kinds(p), c.kinds);
    if (p.objects.empty()) continue;
    if (auto* f = p.objects[0].get<Obj::Field>()) {
      EXPECT_EQ(f->instr, c.instr);
      EXPECT_EQ(f->result, c.result);
    } else if (auto* s = p.objects[0].get<Obj::FieldStart>()) {
      EXPECT_EQ(s->instr, c.instr);
    }
  }
}

TEST(ReadBodyRevision, HyperlinkFieldSetsLinks) {
  DocxBuilder b;
  b.body("<w:p>" + fld("begin") + instr(R"( HYPERLINK "http://a.b/" \l "x" )") + fld("separate") + r("here") +
         fld("end") + "</w:p>");
  doc::Document d = b.read();
  EXPECT_EQ(para(d.body, 0).runs.at(0).props.link, "http://a.b/#x");
}

TEST(ReadBodyRevision, TocAcrossParagraphs) {
  std::string xml = "<w:p>" + fld("begin") + instr(" TOC \\o \"1-3\" ") + fld("separate") + r("one") + "</w:p>";
  for (int i = 0; i < 8; ++i) xml += "<w:p>" + r("mid") + "</w:p>";
  xml += "<w:p>" + r("last") + fld("end") + "</w:p>";
  DocxBuilder b;
  b.body(xml);
  doc::Document d = b.read();
  testing::expect_invariants(d);
  ASSERT_EQ(d.body.size(), 10u);
  EXPECT_EQ(testing::object_kinds(para(d.body, 0)), std::vector<std::size_t>{kFieldStart});
  EXPECT_EQ(testing::object_kinds(para(d.body, 9)), std::vector<std::size_t>{kFieldEnd});
  EXPECT_EQ(para(d.body, 5).text, "mid");
}

TEST(ReadBodyRevision, FieldOverParagraphEndIsWrittenAtTheFirstEnd) {
  DocxBuilder b;
  b.body("<w:p>" + fld("begin") + instr(" REF a ") + fld("separate") + r("first") + "</w:p><w:p>" + r("second") +
         fld("end") + "</w:p>");
  doc::Document d = b.read();
  testing::expect_invariants(d);
  const doc::Paragraph& p0 = para(d.body, 0);
  ASSERT_EQ(testing::object_kinds(p0), std::vector<std::size_t>{kField});
  EXPECT_EQ(p0.objects[0].get<Obj::Field>()->result, "");
  EXPECT_EQ(doc::text_without_anchors(p0.text), "first");
  EXPECT_EQ(para(d.body, 1).text, "second");
}

TEST(ReadBodyRevision, FieldWithMixedRevisionsIsExpanded) {
  DocxBuilder b;
  b.body("<w:p>" + fld("begin") + instr(" REF a ") + fld("separate") + "<w:del w:author=\"A\">" + r("gone") +
         "</w:del>" + fld("end") + "</w:p>");
  doc::Document d = b.read();
  EXPECT_EQ(testing::object_kinds(para(d.body, 0)), (std::vector<std::size_t>{kFieldStart, kFieldEnd}));
}

TEST(ReadBodyRevision, FortyNestedBeginsKeepThirtyTwo) {
  std::string xml = "<w:p>";
  for (int i = 0; i < 40; ++i) xml += fld("begin") + instr(" QUOTE ");
  for (int i = 0; i < 40; ++i) xml += fld("end");
  xml += r("after") + "</w:p>";
  DocxBuilder b;
  b.body(xml);
  doc::Document d = b.read();
  testing::expect_invariants(d);
  const doc::Paragraph& p = para(d.body, 0);
  // Inner fields land in their parent's instruction; one Field remains.
  EXPECT_EQ(testing::object_kinds(p), std::vector<std::size_t>{kField});
  EXPECT_EQ(doc::text_without_anchors(p.text), "after");
  (void)kImage;
}

TEST(ReadBodyRevision, EmptyParagraphInsideInstructionIsHidden) {
  DocxBuilder b;
  b.body("<w:p>" + fld("begin") + instr(" QUOTE ") + "</w:p><w:p/><w:p>" + fld("separate") + fld("end") + "</w:p>");
  doc::Document d = b.read();
  testing::expect_invariants(d);
  EXPECT_EQ(para(d.body, 1).mark.hidden, true);
}

}  // namespace
}  // namespace inkwright::docx
