// STYLEREF over a small document: heading numbers and names, the search order
// of each scope, relative answers, list numbers and the paragraph signature.
#include <gtest/gtest.h>

#include <doc/block.h>
#include <doc/document.h>
#include <doc/paragraph.h>

#include "layout/styleref.h"

namespace inkwright::layout {
namespace {

doc::Paragraph styled(std::string_view text, std::string style) {
  return doc::paragraph_with_style(doc::paragraph_with_text(text, doc::CharProps{}), std::move(style));
}

class StyleRef : public ::testing::Test {
 protected:
  void SetUp() override {
    std::vector<doc::Block> blocks;
    blocks.emplace_back(styled("Intro", "Heading1"));           // 0
    blocks.emplace_back(styled("text a", "Normal"));            // 1
    blocks.emplace_back(styled("Methods\t ", "Heading1"));      // 2
    blocks.emplace_back(styled("text b", "Normal"));            // 3
    blocks.emplace_back(styled("Results", "Heading1"));         // 4
    m_doc = doc::document_from_blocks(blocks);
    m_index = build_field_index(m_doc);
  }
  doc::Document m_doc;
  FieldIndex m_index;
};

TEST_F(StyleRef, SearchOrderByScope) {
  using K = StyleRefScope::Kind;
  struct Case {
    std::string_view instr;
    StyleRefScope scope;
    std::string want;
  };
  const Case cases[] = {
      {"STYLEREF 1", {K::PageRange, 1, 3}, "Methods"},
      {"STYLEREF 1 \\l", {K::PageRange, 1, 3}, "Methods"},
      {"STYLEREF 1 \\l", {K::PageRange, 0, 4}, "Results"},
      {"STYLEREF 1", {K::PageRange, 3, 3}, "Methods"},          // nothing on the page: above first
      {"STYLEREF \"Heading 1\"", {K::InParagraph, 3, 0}, "Methods"},  // by display name
      {"STYLEREF \"heading 1\"", {K::InParagraph, 3, 0}, std::string(kStyleRefError)},
      {"STYLEREF Heading1", {K::BeforeParagraph, 0, 0}, "Intro"},
      {"STYLEREF 1 \\p", {K::InParagraph, 3, 0}, "above"},
      {"STYLEREF 1 \\p", {K::BeforeParagraph, 0, 0}, "below"},
      {"STYLEREF 007", {K::PageRange, 0, 4}, std::string(kStyleRefError)},
      {"STYLEREF 0", {K::PageRange, 0, 4}, std::string(kStyleRefError)},
      {"STYLEREF 10", {K::PageRange, 0, 4}, std::string(kStyleRefError)},
      {"STYLEREF", {K::PageRange, 0, 4}, std::string(kStyleRefError)},
      {"STYLEREF 300", {K::PageRange, 0, 4}, std::string(kStyleRefError)},
      {"STYLEREF Normal \\n", {K::InParagraph, 3, 0}, "2"},  // unnumbered: its ordinal
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.instr));
    EXPECT_EQ(evaluate_styleref(m_index, c.instr, c.scope), c.want);
  }
}

TEST_F(StyleRef, IndexAndScopes) {
  ASSERT_EQ(m_index.entries.size(), 5u);
  EXPECT_EQ(m_index.entries[2].text, "Methods");
  EXPECT_EQ(m_index.entries[3].ordinal, 2u);
  EXPECT_EQ(page_styleref_scope(m_index, {{1}, {3}}, 0), (StyleRefScope{StyleRefScope::Kind::PageRange, 1, 3}));
  EXPECT_EQ(page_styleref_scope(m_index, {}, 2), (StyleRefScope{StyleRefScope::Kind::BeforeParagraph, 2, 0}));
  EXPECT_EQ(clean_field_text("\t a\nb \u0085"), "a b");
  const auto args = parse_styleref_args("STYLEREF Heading 1 \\* MERGEFORMAT \\n \\p");
  EXPECT_EQ(args.style, "Heading 1");
  EXPECT_EQ(args.mode, 1);
  EXPECT_TRUE(args.relative);
  EXPECT_EQ(parse_styleref_args("STYLEREF \"My \\\"q\\\" style\"").style, "My \"q\" style");
}

TEST_F(StyleRef, FieldsAndSignatures) {
  FieldContext ctx;
  ctx.index = std::make_shared<const FieldIndex>(m_index);
  auto p = doc::paragraph_with_text("x", doc::CharProps{});
  doc::object::Field f;
  f.instr = "STYLEREF 1";
  f.result = "stale";
  ASSERT_TRUE(doc::para_insert_object(p, 0, doc::InlineObject(f), doc::CharProps{}));
  EXPECT_TRUE(paragraph_has_styleref(p));
  EXPECT_EQ(styleref_signature(ctx, p), 0u);
  EXPECT_EQ(evaluate_field(f.instr, f.result, ctx, 1).text, "stale");
  ctx.scope = StyleRefScope{StyleRefScope::Kind::PageRange, 1, 3};
  const auto r = evaluate_field(f.instr, f.result, ctx, 1);
  EXPECT_EQ(r.text, "Methods");
  EXPECT_TRUE(r.page_dependent);
  const auto a = styleref_signature(ctx, p);
  ctx.scope = StyleRefScope{StyleRefScope::Kind::PageRange, 3, 3};
  EXPECT_EQ(styleref_signature(ctx, p), a);  // same answer, same signature
  ctx.scope = StyleRefScope{StyleRefScope::Kind::PageRange, 4, 4};
  EXPECT_NE(styleref_signature(ctx, p), a);
  EXPECT_FALSE(parts_have_styleref(m_doc));
}

}  // namespace
}  // namespace inkwright::layout
