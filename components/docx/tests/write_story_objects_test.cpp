// Inline objects and fields as the story writer writes them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include <doc/enclosed.h>

#include "write_story_support_test.h"

namespace inkwright::docx {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using testing::StoryWrite;
using Obj = doc::InlineObject;

TEST(WriteStoryObjects, BookmarkNumbersFollowFirstMeeting) {
  doc::Document d = doc::document_new();
  StoryWrite w(d);
  w.object(Obj::BookmarkEnd{"late"});
  w.object(Obj::BookmarkStart{"x"});
  w.object(Obj::BookmarkStart{"x"});
  w.object(Obj::BookmarkStart{"y"});
  w.object(Obj::BookmarkStart{"late"});
  EXPECT_EQ(w.out,
            "<w:bookmarkEnd w:id=\"0\"/><w:bookmarkStart w:id=\"1\" w:name=\"x\"/>"
            "<w:bookmarkStart w:id=\"1\" w:name=\"x\"/><w:bookmarkStart w:id=\"2\" w:name=\"y\"/>"
            "<w:bookmarkStart w:id=\"0\" w:name=\"late\"/>");
}

TEST(WriteStoryObjects, CommentsAndPermissions) {
  doc::Document d = doc::document_new();
  d.comments[7] = doc::Comment{};
  StoryWrite w(d);
  w.object(Obj::CommentStart{3});
  w.object(Obj::CommentEnd{3});
  EXPECT_EQ(w.out, "");
  w.object(Obj::CommentStart{7});
  w.object(Obj::CommentEnd{7});
  w.object(Obj::PermStart{4, "", "ann"});
  w.object(Obj::PermStart{5, "everyone", ""});
  w.object(Obj::PermEnd{4});
  EXPECT_EQ(w.out,
            "<w:commentRangeStart w:id=\"7\"/><w:commentRangeEnd w:id=\"7\"/><w:r><w:rPr>"
            "<w:rStyle w:val=\"CommentReference\"/></w:rPr><w:commentReference w:id=\"7\"/></w:r>"
            "<w:permStart w:id=\"4\" w:ed=\"ann\"/><w:permStart w:id=\"5\" w:edGrp=\"everyone\"/>"
            "<w:permEnd w:id=\"4\"/>");
}

TEST(WriteStoryObjects, NoteReferencesNumberedInFirstReferenceOrder) {
  doc::Document d = doc::document_new();
  StoryWrite w(d);
  w.object(Obj::NoteRef{doc::NoteKind::Footnote, 40, ""});
  w.object(Obj::NoteRef{doc::NoteKind::Footnote, 41, "*"});
  w.object(Obj::NoteRef{doc::NoteKind::Footnote, 40, ""});
  EXPECT_EQ(w.state.footnote_refs, (std::vector<std::uint32_t>{40, 41}));
  EXPECT_EQ(w.out,
            "<w:r><w:rPr><w:vertAlign w:val=\"superscript\"/></w:rPr><w:footnoteReference w:id=\"1\"/></w:r>"
            "<w:r><w:rPr><w:vertAlign w:val=\"superscript\"/></w:rPr>"
            "<w:footnoteReference w:customMarkFollows=\"1\" w:id=\"2\"/><w:t xml:space=\"preserve\">*</w:t></w:r>"
            "<w:r><w:rPr><w:vertAlign w:val=\"superscript\"/></w:rPr><w:footnoteReference w:id=\"1\"/></w:r>");

  doc::Document with_notice = doc::document_new();
  with_notice.endnoteSeparators.continuationNotice = doc::BlockList{};
  StoryWrite e(with_notice);
  doc::CharProps styled;
  styled.style = "EndnoteReference";
  e.object(Obj::NoteRef{doc::NoteKind::Endnote, 3, ""}, styled);
  EXPECT_EQ(e.out, "<w:r><w:rPr><w:rStyle w:val=\"EndnoteReference\"/></w:rPr><w:endnoteReference w:id=\"2\"/></w:r>");
}

TEST(WriteStoryObjects, OwnNoteMarkWrittenOnce) {
  doc::Document d = doc::document_new();
  StoryWrite w(d);
  w.state.note_kind = doc::NoteKind::Footnote;
  w.state.note_id = 9;
  w.state.note_ref_mark = "w:footnoteRef";
  w.object(Obj::NoteRef{doc::NoteKind::Footnote, 9, ""});
  w.object(Obj::NoteRef{doc::NoteKind::Footnote, 9, ""});
  EXPECT_EQ(w.out, "<w:r><w:rPr><w:vertAlign w:val=\"superscript\"/></w:rPr><w:footnoteRef/></w:r>");
  EXPECT_TRUE(w.state.footnote_refs.empty());
}

TEST(WriteStoryObjects, NoteMarkBeforeContentUnlessParagraphHoldsIt) {
  doc::Document d = testing::doc_with({doc::paragraph_with_text("n", {})});
  StoryWrite w(d);
  w.state.note_kind = doc::NoteKind::Endnote;
  w.state.note_id = 2;
  w.state.note_ref_mark = "w:endnoteRef";
  EXPECT_EQ(w.blocks(d.body, false),
            "<w:p><w:r><w:rPr><w:vertAlign w:val=\"superscript\"/></w:rPr><w:endnoteRef/></w:r>"
            "<w:r><w:t xml:space=\"preserve\">n</w:t></w:r></w:p>");
  EXPECT_TRUE(w.state.note_ref_mark.empty());
}

TEST(WriteStoryObjects, RubyNumbers) {
  struct Case {
    float size, raise;
    std::string_view lang;
    std::string_view expected;
  };
  const Case cases[] = {
      {NAN, 1, "", R"(<w:rubyAlign w:val="center"/><w:hps w:val="10"/><w:hpsRaise w:val="2"/><w:hpsBaseText w:val="21"/><w:lid w:val="ja-JP"/>)"},
      {2000, -3, "zh-CN", R"(<w:hps w:val="3168"/><w:hpsRaise w:val="0"/><w:hpsBaseText w:val="21"/><w:lid w:val="zh-CN"/>)"},
  };
  for (const Case& c : cases) {
    doc::Document d = doc::document_new();
    StoryWrite w(d);
    Obj::Ruby ruby;
    ruby.base = "漢";
    ruby.ruby = "かん";
    ruby.size = c.size;
    ruby.raise = c.raise;
    ruby.lang = std::string(c.lang);
    w.object(ruby);
    EXPECT_THAT(w.out, HasSubstr(std::string(c.expected)));
    EXPECT_THAT(w.out, HasSubstr("<w:rubyBase><w:r><w:t xml:space=\"preserve\">漢</w:t></w:r></w:rubyBase></w:ruby></w:r>"));
  }
}

TEST(WriteStoryObjects, PositionalTabAndOpaque) {
  doc::Document d = doc::document_new();
  StoryWrite w(d);
  w.object(Obj::PositionalTab{doc::PtabAlign::Right, doc::PtabRelative::Indent, doc::TabLeader::Dot});
  EXPECT_EQ(w.out, R"(<w:r><w:ptab w:relativeTo="indent" w:alignment="right" w:leader="dot"/></w:r>)");

  const std::string kept = R"(<w:r xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"><w:separator/></w:r>)";
  struct Case {
    std::string format, xml, text, expected;
  };
  const Case cases[] = {
      {"docx", kept, "t", kept},
      {"docx", "<w:r><w:x", "t", R"(<w:r><w:t xml:space="preserve">t</w:t></w:r>)"},
      {"docx", "<w:r><w:separator/></w:r>", "", "<w:r><w:separator/></w:r>"},
      // Markup the lenient parser would repair must not reach the part as is.
      {"docx", "<w:r><w:t>x</w:r>", "x", R"(<w:r><w:t xml:space="preserve">x</w:t></w:r>)"},
      {"docx", "<w:r><w:t>x</w:t>", "", ""},
      {"docx", "<w:r><w:t>&bogus;</w:t></w:r>", "", ""},
      {"docx", "<w:r><w:t>&amp;&#x41;&#66;</w:t></w:r>", "", "<w:r><w:t>&amp;&#x41;&#66;</w:t></w:r>"},
      {"docx", "<!DOCTYPE x [<!ENTITY e \"y\">]><w:r/>", "", ""},
      {"DOCX", kept, "", ""},
      {"odt", "", "", ""},
  };
  for (const Case& c : cases) {
    StoryWrite o(d);
    o.object(Obj::Opaque{c.format, c.xml, c.text});
    EXPECT_EQ(o.out, c.expected) << c.format << " " << c.xml;
  }
}

TEST(WriteStoryFields, FieldRuns) {
  doc::Document d = doc::document_new();
  StoryWrite w(d);
  w.object(Obj::Field{"  PAGE  ", "1", false, false, false, ""});
  EXPECT_EQ(w.out,
            "<w:r><w:fldChar w:fldCharType=\"begin\"/></w:r>"
            "<w:r><w:instrText xml:space=\"preserve\"> PAGE </w:instrText></w:r>"
            "<w:r><w:fldChar w:fldCharType=\"separate\"/></w:r>"
            "<w:r><w:t xml:space=\"preserve\">1</w:t></w:r>"
            "<w:r><w:fldChar w:fldCharType=\"end\"/></w:r>");

  StoryWrite locked(d);
  locked.object(Obj::Field{"DATE", "", true, true, false, "<w:ffData><w:name w:val=\"a\"/></w:ffData>"});
  EXPECT_EQ(locked.out,
            "<w:r><w:fldChar w:fldCharType=\"begin\" w:fldLock=\"1\" w:dirty=\"true\"><w:ffData><w:name w:val=\"a\"/>"
            "</w:ffData></w:fldChar></w:r><w:r><w:instrText xml:space=\"preserve\"> DATE </w:instrText></w:r>"
            "<w:r><w:fldChar w:fldCharType=\"separate\"/></w:r><w:r><w:fldChar w:fldCharType=\"end\"/></w:r>");

  StoryWrite blank(d);
  blank.object(Obj::Field{" \t ", "a\tb\nc", false, false, false, ""});
  EXPECT_THAT(blank.out, HasSubstr("<w:instrText xml:space=\"preserve\">  </w:instrText>"));
  EXPECT_THAT(blank.out, HasSubstr("<w:r><w:t xml:space=\"preserve\">a</w:t><w:tab/><w:t xml:space=\"preserve\">b</w:t>"
                                   "<w:br/><w:t xml:space=\"preserve\">c</w:t></w:r>"));
}

TEST(WriteStoryFields, DeletedAndMovedFields) {
  doc::Document d = doc::document_new();
  d.revisions = {{doc::RevisionKind::Delete, "a", "", std::nullopt},
                 {doc::RevisionKind::Delete, "a", "", std::string("m")}};
  struct Case {
    std::uint32_t del;
    bool deleted_text;
  };
  for (Case c : {Case{0, true}, Case{1, false}, Case{5, true}}) {
    StoryWrite w(d);
    doc::CharProps props;
    props.del = c.del;
    w.object(Obj::Field{"PAGE", "3", false, false, false, ""}, props);
    EXPECT_EQ(w.out.find("w:delInstrText") != std::string::npos, c.deleted_text) << w.out;
    EXPECT_EQ(w.out.find("w:delText") != std::string::npos, c.deleted_text) << w.out;
    EXPECT_THAT(w.out, HasSubstr(c.del == 1 ? "<w:moveFrom " : "<w:del "));
  }
}

TEST(WriteStoryFields, FieldStartAndEnd) {
  doc::Document d = doc::document_new();
  StoryWrite w(d);
  w.object(Obj::FieldStart{"REF x", false, false});
  w.object(Obj::FieldEnd{});
  EXPECT_EQ(w.out,
            "<w:r><w:fldChar w:fldCharType=\"begin\"/></w:r><w:r><w:instrText xml:space=\"preserve\"> REF x "
            "</w:instrText></w:r><w:r><w:fldChar w:fldCharType=\"separate\"/></w:r>"
            "<w:r><w:fldChar w:fldCharType=\"end\"/></w:r>");
}

TEST(WriteStoryFields, TocFieldHeldBackOnceWhileInTocHead) {
  doc::Document d = doc::document_new();
  StoryWrite w(d);
  w.state.in_toc_head = true;
  w.object(Obj::Field{" TOC \\o ", "", false, true, false, ""});
  EXPECT_EQ(w.out, "");
  ASSERT_NE(w.state.deferred_field, nullptr);
  EXPECT_EQ(w.state.deferred_field->instr, " TOC \\o ");
  EXPECT_TRUE(w.state.deferred_field->dirty);
  EXPECT_FALSE(w.state.in_toc_head);
  w.object(Obj::Field{"Toc", "", false, false, false, ""});
  EXPECT_THAT(w.out, HasSubstr("> Toc <"));

  StoryWrite x(d);
  x.state.in_toc_head = true;
  x.object(Obj::Field{"TOCX", "", false, false, false, ""});
  EXPECT_THAT(x.out, HasSubstr("> TOCX <"));
  EXPECT_EQ(x.state.deferred_field, nullptr);
}

TEST(WriteStoryFields, EnclosedCharacterSizes) {
  doc::Document d = doc::document_new();
  doc::CharProps props;
  props.size = 10.5f;
  for (bool enlarge : {false, true}) {
    doc::EnclosedChars chars{"A", enlarge, doc::EnclosureShape::Circle};
    StoryWrite w(d);
    w.object(Obj::Field{doc::enclosure_field_instr(chars), "ignored", false, false, false, ""}, props);
    SCOPED_TRACE(w.out);
    EXPECT_THAT(w.out, Not(HasSubstr("ignored")));
    EXPECT_THAT(w.out, Not(HasSubstr("separate")));
    EXPECT_THAT(w.out, HasSubstr("<w:instrText xml:space=\"preserve\">,</w:instrText>"));
    EXPECT_THAT(w.out, HasSubstr("<w:instrText xml:space=\"preserve\">)</w:instrText>"));
    if (enlarge) {
      EXPECT_THAT(w.out, HasSubstr("<w:sz w:val=\"32\"/>"));
      EXPECT_THAT(w.out, HasSubstr("<w:position w:val=\"-4\"/>"));
    } else {
      EXPECT_THAT(w.out, HasSubstr("<w:sz w:val=\"15\"/>"));
      EXPECT_THAT(w.out, HasSubstr("<w:position w:val=\"2\"/>"));
      EXPECT_THAT(w.out, HasSubstr(">A</w:instrText>"));
    }
    EXPECT_EQ(doc::parse_enclosure_field(doc::enclosure_field_instr(chars)), chars);
  }
}

}  // namespace
}  // namespace inkwright::docx
