// Sections with headers and footers, footnotes and endnotes, comments.
#include <gtest/gtest.h>

#include "read_body_support_test.h"

namespace inkwright::docx {
namespace {

using testing::DocxBuilder;
using testing::para;
using Obj = doc::InlineObject;

std::string hdr(const char* type, const char* id, bool footer = false) {
  return std::string("<w:") + (footer ? "footerReference" : "headerReference") + " w:type=\"" + type +
         "\" r:id=\"" + id + "\"/>";
}

TEST(ReadBodyStory, SectionsShareHeaderParts) {
  DocxBuilder b;
  b.part("rIdH1", "header", "header1.xml", "w:hdr", R"(<w:p><w:r><w:t>Head</w:t></w:r></w:p>)");
  b.part("rIdF1", "footer", "footer1.xml", "w:ftr", R"(<w:p><w:r><w:t>Foot</w:t></w:r></w:p>)");
  b.doc_rels.push_back({"rIdX", "header", "http://example.com/h.xml", true});
  b.body("<w:p><w:pPr><w:sectPr>" + hdr("default", "rIdH1") + hdr("first", "rIdX") + "</w:sectPr></w:pPr></w:p>" +
         "<w:p/><w:sectPr>" + hdr("even", "rIdH1") + hdr("odd", "rIdF1", true) + hdr("default", "rIdNope") +
         "</w:sectPr>");
  doc::Document d = b.read();
  testing::expect_invariants(d);
  const doc::Paragraph& first = para(d.body, 0);
  ASSERT_TRUE(first.section);
  ASSERT_TRUE(first.section->headers.default_);
  EXPECT_FALSE(first.section->headers.first);  // external relationship
  std::uint32_t header = *first.section->headers.default_;
  EXPECT_EQ(d.lastSection.headers.even, header);
  EXPECT_FALSE(d.lastSection.headers.default_);  // unknown id
  ASSERT_TRUE(d.lastSection.footers.default_);   // unknown type fills the default slot
  ASSERT_EQ(d.parts.size(), 2u);
  EXPECT_EQ(d.parts.at(header).kind, doc::PartKind::Header);
  EXPECT_EQ(para(d.parts.at(header).blocks, 0).text, "Head");
  EXPECT_EQ(para(d.parts.at(*d.lastSection.footers.default_).blocks, 0).text, "Foot");
}

TEST(ReadBodyStory, FootnotesEndnotesAndSeparators) {
  DocxBuilder b;
  b.part("rIdFn", "footnotes", "footnotes.xml", "w:footnotes",
         R"(<w:footnote w:type="separator" w:id="-1"><w:p><w:r><w:separator/></w:r></w:p></w:footnote>)"
         R"(<w:footnote w:type="continuationSeparator" w:id="0"/>)"
         R"(<w:footnote w:id="1"><w:p><w:r><w:footnoteRef/></w:r><w:r><w:t>Note one</w:t></w:r></w:p></w:footnote>)"
         R"(<w:footnote w:id="x"><w:p><w:r><w:t>skipped</w:t></w:r></w:p></w:footnote>)");
  b.part("rIdEn", "endnotes", "endnotes.xml", "w:endnotes",
         R"(<w:endnote w:id="3"><w:p><w:r><w:footnoteRef/><w:t>End</w:t></w:r></w:p></w:endnote>)");
  b.body(R"(<w:p><w:r><w:t>a</w:t><w:footnoteReference w:id="1"/><w:endnoteReference w:id="3"/></w:r>)"
         R"(<w:r><w:footnoteReference w:customMarkFollows="1" w:id="1"/><w:t>*</w:t></w:r>)"
         R"(<w:r><w:footnoteReference w:id="99"/></w:r></w:p>)");
  doc::Document d = b.read();
  testing::expect_invariants(d);
  ASSERT_TRUE(d.footnoteSeparators.separator);
  ASSERT_EQ(para(*d.footnoteSeparators.separator, 0).objects.size(), 1u);
  EXPECT_TRUE(para(*d.footnoteSeparators.separator, 0).objects[0].is<Obj::Opaque>());
  ASSERT_TRUE(d.footnoteSeparators.continuationSeparator);  // empty story: one empty paragraph
  EXPECT_EQ(d.footnoteSeparators.continuationSeparator->size(), 1u);

  const doc::Paragraph& p = para(d.body, 0);
  ASSERT_EQ(p.objects.size(), 3u);
  auto* foot = p.objects[0].get<Obj::NoteRef>();
  auto* end = p.objects[1].get<Obj::NoteRef>();
  auto* custom = p.objects[2].get<Obj::NoteRef>();
  ASSERT_TRUE(foot && end && custom);
  EXPECT_EQ(foot->kind, doc::NoteKind::Footnote);
  EXPECT_EQ(end->kind, doc::NoteKind::Endnote);
  EXPECT_EQ(custom->custom, "*");
  EXPECT_EQ(doc::text_without_anchors(p.text), "a");
  const doc::Part& note = d.parts.at(foot->id);
  EXPECT_EQ(note.kind, doc::PartKind::Footnote);
  const doc::Paragraph& np = para(note.blocks, 0);
  ASSERT_EQ(np.objects.size(), 1u);
  EXPECT_EQ(np.objects[0].get<Obj::NoteRef>()->id, foot->id);
  // A footnote mark inside an endnote writes nothing.
  EXPECT_TRUE(para(d.parts.at(end->id).blocks, 0).objects.empty());
  EXPECT_EQ(d.parts.size(), 2u);
}

TEST(ReadBodyStory, CommentsWithRangesAndThreads) {
  DocxBuilder b;
  b.part("rIdC", "comments", "comments.xml", "w:comments",
         R"(<w:comment w:id="5" w:author="Ann" w:initials="A" w:date="2021-02-03T00:00:00Z">)"
         R"(<w:p w14:paraId="0000AAAA"><w:r><w:t>Fix this</w:t></w:r></w:p></w:comment>)"
         R"(<w:comment w:id="5" w:author="Dup"><w:p/></w:comment>)"
         R"(<w:comment w:id="abc" w:author="Bob"><w:p w14:paraId="0000BBBB"/></w:comment>)");
  b.part("rIdCx", "http://schemas.microsoft.com/office/2011/relationships/commentsExtended", "commentsExtended.xml",
         "w15:commentsEx",
         R"(<w15:commentEx w15:paraId="0000AAAA" w15:done="1"/>)"
         R"(<w15:commentEx w15:paraId="0000BBBB" w15:paraIdParent="0000AAAA" w15:done="on"/>)");
  b.body(R"(<w:p><w:commentRangeStart w:id="5"/><w:r><w:t>text</w:t></w:r><w:commentRangeEnd w:id="5"/>)"
         R"(<w:r><w:commentReference w:id="5"/></w:r><w:r><w:commentReference w:id="abc"/></w:r></w:p>)");
  doc::Document d = b.read();
  testing::expect_invariants(d);
  ASSERT_EQ(d.comments.size(), 2u);
  ASSERT_TRUE(d.comments.contains(5));
  const doc::Comment& c = d.comments.at(5);
  EXPECT_EQ(c.author, "Ann");
  EXPECT_EQ(c.initials, "A");
  EXPECT_TRUE(c.resolved);
  EXPECT_EQ(para(d.parts.at(c.part).blocks, 0).text, "Fix this");
  // "abc" is not a number: the lowest free number.
  ASSERT_TRUE(d.comments.contains(0));
  EXPECT_EQ(d.comments.at(0).parent, 5u);
  EXPECT_FALSE(d.comments.at(0).resolved);

  const doc::Paragraph& p = para(d.body, 0);
  // Range start, range end, and the end of the comment without a range at its reference.
  ASSERT_EQ(p.objects.size(), 3u);
  EXPECT_EQ(p.objects[0].get<Obj::CommentStart>()->id, 5u);
  EXPECT_EQ(p.objects[1].get<Obj::CommentEnd>()->id, 5u);
  EXPECT_EQ(p.objects[2].get<Obj::CommentEnd>()->id, 0u);
}

TEST(ReadBodyStory, UnreadableNotesPartWarnsAndReadGoesOn) {
  std::vector<std::string> warnings;
  auto previous = set_warning_sink([&](std::string_view, std::string_view m) { warnings.emplace_back(m); });
  DocxBuilder b;
  b.doc_rels.push_back({"rIdFn", "footnotes", "footnotes.xml"});
  b.parts["word/footnotes.xml"] = "<w:footnotes";
  b.body(R"(<w:p><w:r><w:t>ok</w:t></w:r></w:p>)");
  doc::Document d = b.read();
  set_warning_sink(previous);
  EXPECT_EQ(para(d.body, 0).text, "ok");
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_TRUE(warnings[0].starts_with("docx: ignoring unreadable footnotes: ")) << warnings[0];
}

}  // namespace
}  // namespace inkwright::docx

namespace inkwright::docx {
namespace {

TEST(ReadBodyStory, PageBackground) {
  testing::DocxBuilder b;
  b.doc_rels.push_back({"rIdImg", "image", "media/bg.PNG"});
  b.parts["word/media/bg.PNG"] = "png-bytes";
  b.parts["word/document.xml"] =
      std::string("<w:document") + std::string(testing::kNs) +
      R"( xmlns:v="urn:schemas-microsoft-com:vml" xmlns:o="urn:schemas-microsoft-com:office:office">)"
      R"(<w:background w:color="FF0000"><v:background><v:fill r:id="rIdImg" type="tile" o:title="paper"/>)"
      R"(</v:background></w:background><w:body><w:p/></w:body></w:document>)";
  doc::Document d = b.read();
  ASSERT_TRUE(d.settings.pageColor);
  EXPECT_EQ(*d.settings.pageColor, (doc::Rgb{255, 0, 0}));
  ASSERT_TRUE(d.settings.pagePicture);
  EXPECT_EQ(d.settings.pagePicture->fill_type, "tile");
  EXPECT_EQ(d.settings.pagePicture->title, "paper");
  ASSERT_TRUE(d.media.contains(d.settings.pagePicture->media));
  EXPECT_EQ(d.media.at(d.settings.pagePicture->media)->size(), 9u);
}

}  // namespace
}  // namespace inkwright::docx
