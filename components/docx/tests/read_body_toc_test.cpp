// Table-of-contents clean-ups and the glossary document.
#include <gtest/gtest.h>

#include "docx/glossary.h"
#include "docx/passthrough.h"
#include "docx/toc_fixups.h"
#include "read_body_support_test.h"

namespace inkwright::docx {
namespace {

using testing::DocxBuilder;
using testing::para;
using Obj = doc::InlineObject;

doc::Paragraph styled(std::string style, std::vector<Obj> leading, std::string text, std::vector<Obj> trailing = {}) {
  doc::Paragraph p = doc::paragraph_new();
  p.props.style = std::move(style);
  for (Obj& o : leading) EXPECT_TRUE(doc::para_insert_object(p, p.text.size(), std::move(o), {}).has_value());
  doc::CharProps bold;
  bold.bold = true;
  EXPECT_TRUE(doc::para_insert_text(p, p.text.size(), text, bold).has_value());
  for (Obj& o : trailing) EXPECT_TRUE(doc::para_insert_object(p, p.text.size(), std::move(o), {}).has_value());
  return p;
}

doc::BlockList list(std::vector<doc::Paragraph> ps) {
  doc::BlockList out;
  for (auto& p : ps) out.push_back(doc::make_block(std::move(p)));
  return out;
}

TEST(ReadBodyToc, ComplexTocMovesToHeading) {
  doc::BlockList blocks = list({styled("TOCHeading", {}, "Contents"),
                                styled("TOC1", {Obj::FieldStart{" toc \\o \"1-3\"", false, true}}, "One"),
                                styled("TOC2", {Obj::FieldStart{"PAGEREF a"}}, "Two", {Obj::FieldEnd{}}),
                                styled("TOC1", {}, "Three", {Obj::FieldEnd{}}), styled("Normal", {}, "after")});
  normalize_toc_headings(blocks);
  const doc::Paragraph& head = para(blocks, 0);
  ASSERT_EQ(head.objects.size(), 1u);
  EXPECT_EQ(head.objects[0].get<Obj::Field>()->instr, " toc \\o \"1-3\"");
  EXPECT_TRUE(head.objects[0].get<Obj::Field>()->dirty);
  EXPECT_EQ(para(blocks, 1).text, "One");
  EXPECT_EQ(para(blocks, 3).text, "Three");
  testing::expect_invariants(blocks);
}

TEST(ReadBodyToc, NoChangeCases) {
  struct Case {
    const char* name;
    std::vector<doc::Paragraph> paras;
  };
  std::vector<Case> cases;
  cases.push_back({"heading already has a toc",
                   {styled("TOCHeading", {Obj::Field{"TOC", "", false, false, false, {}}}, "C"),
                    styled("TOC1", {Obj::FieldStart{"TOC"}}, "x", {Obj::FieldEnd{}})}});
  cases.push_back({"word runs into a switch",
                   {styled("TOCHeading", {}, "C"), styled("TOC1", {Obj::FieldStart{"TOC\\o"}}, "x", {Obj::FieldEnd{}})}});
  cases.push_back({"simple field with a result",
                   {styled("TOCHeading", {}, "C"), styled("TOC1", {Obj::Field{"TOC", "r", false, false, false, {}}}, "x")}});
  cases.push_back({"end not last",
                   {styled("TOCHeading", {}, "C"),
                    styled("TOC1", {Obj::FieldStart{"TOC"}}, "x", {Obj::FieldEnd{}, Obj::BookmarkStart{"b"}})}});
  cases.push_back({"other style inside",
                   {styled("TOCHeading", {}, "C"), styled("TOC1", {Obj::FieldStart{"TOC"}}, "x"),
                    styled("TOCHeading", {}, "y", {Obj::FieldEnd{}})}});
  cases.push_back({"entry after the end",
                   {styled("TOCHeading", {}, "C"), styled("TOC1", {Obj::FieldStart{"TOC"}}, "x", {Obj::FieldEnd{}}),
                    styled("TOC2", {}, "more")}});
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    doc::BlockList blocks = list(std::move(c.paras));
    doc::BlockList before;
    for (const auto& b : blocks) before.push_back(std::make_shared<doc::Block>(*b));
    normalize_toc_headings(blocks);
    EXPECT_TRUE(doc::blocks_equal(blocks, before));
  }
}

TEST(ReadBodyToc, OneParagraphToc) {
  doc::BlockList blocks =
      list({styled("TOCHeading", {}, "C"), styled("TOC1", {Obj::FieldStart{"TOC"}}, "x", {Obj::FieldEnd{}})});
  normalize_toc_field(blocks, 1);
  EXPECT_EQ(para(blocks, 1).text, "x");
  EXPECT_TRUE(para(blocks, 1).objects.empty());
  EXPECT_EQ(para(blocks, 0).objects.size(), 1u);
}

std::string fld(const char* type) { return std::string("<w:r><w:fldChar w:fldCharType=\"") + type + "\"/></w:r>"; }

TEST(ReadBodyToc, GalleryControlAroundTocDisappears) {
  DocxBuilder b;
  b.body(R"(<w:sdt><w:sdtPr><w:docPartObj><w:docPartGallery w:val="Table of Contents"/></w:docPartObj></w:sdtPr>)"
         R"(<w:sdtContent><w:p><w:pPr><w:pStyle w:val="TOCHeading"/></w:pPr><w:r><w:t>Contents</w:t></w:r></w:p>)"
         R"(<w:p><w:pPr><w:pStyle w:val="TOC1"/></w:pPr>)" +
         fld("begin") + R"(<w:r><w:instrText> TOC \o </w:instrText></w:r>)" + fld("separate") +
         R"(<w:r><w:t>Entry</w:t></w:r></w:p><w:p><w:pPr><w:pStyle w:val="TOC1"/></w:pPr>)" + fld("end") +
         R"(</w:p></w:sdtContent></w:sdt><w:p/>)");
  doc::Document d = b.read();
  testing::expect_invariants(d);
  bool control = false;
  bool toc = false;
  for (const auto& blk : d.body) {
    for (const Obj& o : blk->paragraph()->objects) {
      control |= o.is<Obj::ControlStart>() || o.is<Obj::ControlEnd>();
      if (auto* f = o.get<Obj::Field>()) toc |= is_toc_instruction(f->instr);
      if (auto* f = o.get<Obj::FieldStart>()) toc |= is_toc_instruction(f->instr);
    }
  }
  EXPECT_FALSE(control);
  EXPECT_TRUE(toc);
}

TEST(ReadBodyToc, Glossary) {
  DocxBuilder b;
  b.body(R"(<w:p><w:commentRangeStart w:id="0"/><w:r><w:t>x</w:t></w:r></w:p>)");
  b.part("rIdC", "comments", "comments.xml", "w:comments", R"(<w:comment w:id="0"><w:p/></w:comment>)");
  std::string long_name(1100, 'n');
  b.part("rIdG", "glossaryDocument", "glossary/document.xml", "w:glossaryDocument",
         R"(<w:docParts><w:docPart><w:docPartPr><w:name w:val=")" + long_name +
             R"("/><w:category><w:name w:val="General"/><w:gallery w:val="placeholder"/></w:category>)"
             R"(<w:types><w:type w:val="normal"/><w:type w:val="xyz"/><w:type w:val="normal"/></w:types></w:docPartPr>)"
             R"(<w:docPartBody><w:p><w:commentRangeStart w:id="0"/></w:p></w:docPartBody></w:docPart>)"
             R"(<w:docPart><w:docPartPr><w:name w:val="nobody"/></w:docPartPr></w:docPart></w:docParts>)");
  b.parts["[Content_Types].xml"] =
      R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
      R"(<Default Extension="xml" ContentType="application/xml"/><Override PartName="/word/glossary/document.xml")"
      R"( ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.document.glossary+xml"/></Types>)";
  doc::Document d = b.read();
  ASSERT_EQ(d.glossary.size(), 1u);
  const doc::BuildingBlock& e = d.glossary[0];
  EXPECT_EQ(e.name.size(), 1024u);
  EXPECT_EQ(e.gallery, "placeholder");
  EXPECT_EQ(e.category, "General");
  EXPECT_EQ(e.types, std::vector<std::string>{"normal"});
  // The comment range inside the entry does not reach the main document's comment.
  EXPECT_TRUE(para(e.blocks, 0).objects.empty());
  EXPECT_EQ(para(d.body, 0).objects.size(), 1u);
  auto it = d.passthrough.find(std::string(kKeyGlossaryRead));
  ASSERT_NE(it, d.passthrough.end());
  EXPECT_EQ(std::string(it->second->begin(), it->second->end()), glossary_fingerprint(d.glossary));
  EXPECT_NE(glossary_fingerprint(d.glossary), glossary_fingerprint({}));
}

TEST(ReadBodyToc, GlossaryPointingAtMainPartIsEmpty) {
  DocxBuilder b;
  b.body("<w:p/>");
  b.doc_rels.push_back({"rIdG", "glossaryDocument", "document.xml"});
  doc::Document d = b.read();
  EXPECT_TRUE(d.glossary.empty());
  auto it = d.passthrough.find(std::string(kKeyGlossaryRead));
  ASSERT_NE(it, d.passthrough.end());
  EXPECT_EQ(std::string(it->second->begin(), it->second->end()), glossary_fingerprint({}));
}

}  // namespace
}  // namespace inkwright::docx

namespace inkwright::docx {
namespace {

TEST(ReadBodyToc, GlossaryWithOrdinaryContentTypeIsNotRead) {
  testing::DocxBuilder b;
  b.body("<w:p/>");
  b.part("rIdG", "glossaryDocument", "glossary/document.xml", "w:glossaryDocument",
         R"(<w:docParts><w:docPart><w:docPartPr><w:name w:val="a"/></w:docPartPr>)"
         R"(<w:docPartBody><w:p/></w:docPartBody></w:docPart></w:docParts>)");
  doc::Document d = b.read();
  EXPECT_TRUE(d.glossary.empty());
}

}  // namespace
}  // namespace inkwright::docx
