// Case mapping, the capitals test, grid metrics and the proofing text.
#include <gtest/gtest.h>

#include <doc/document.h>
#include <doc/paragraph.h>

#include "layout/text_transform.h"

namespace inkwright::layout {
namespace {

TEST(TextTransform, Capitals) {
  const std::pair<std::string_view, bool> cases[] = {
      {"NATO", true}, {"B2B", true}, {"", true}, {"Ä-Ö", true}, {"NaTO", false}, {"ΑΒγ", false}, {"שלום", false}};
  for (const auto& [text, want] : cases) {
    SCOPED_TRACE(std::string(text));
    EXPECT_EQ(is_all_capitals(text), want);
  }
}

TEST(TextTransform, CaseMapping) {
  doc::EffectiveCharFormat small;
  small.small_caps = true;
  EXPECT_EQ(case_mapped_text("aB1ä", small), "AB1Ä");
  doc::EffectiveCharFormat caps;
  caps.caps = true;
  EXPECT_EQ(case_mapped_text("ß", caps), "S");
  EXPECT_EQ(case_mapped_text("\u0131", caps), "I");
  EXPECT_EQ(case_mapped_text_same_lengths("\u0131", caps), "\u0131");
  EXPECT_EQ(case_mapped_text("abc", doc::EffectiveCharFormat{}), "abc");
  EXPECT_EQ(blank_control_chars("a\tb\n\u0085\u00A0"), "a b  \u00A0");
}

TEST(TextTransform, GridMetrics) {
  const auto document = doc::document_new();
  doc::SectionProps s;
  EXPECT_FALSE(doc_grid_metrics(document, s).present);
  s.doc_grid = doc::DocGrid{doc::DocGridType::Lines, 0, 0};
  auto m = doc_grid_metrics(document, s);
  EXPECT_TRUE(m.present);
  EXPECT_FLOAT_EQ(m.line_pitch, 1);
  EXPECT_FALSE(m.char_grid);
  s.doc_grid = doc::DocGrid{doc::DocGridType::LinesAndChars, 18, 4096};
  m = doc_grid_metrics(document, s);
  EXPECT_TRUE(m.char_grid);
  EXPECT_FLOAT_EQ(m.char_pitch, m.char_base_size + 1);
}

TEST(TextTransform, ProofingTextBlanksDeletionsAndObjects) {
  auto p = doc::paragraph_with_text("abcd", doc::CharProps{});
  ASSERT_TRUE(doc::para_insert_object(p, 2, doc::InlineObject(doc::object::BookmarkStart{"x"}), doc::CharProps{}));
  ASSERT_TRUE(doc::para_format_range_with(p, 1, 2, [](doc::CharProps& c) { c.del = 0; }));
  EXPECT_EQ(proofing_text(p), std::string("a\x01\x01\x01\x01" "cd"));
}

}  // namespace
}  // namespace inkwright::layout
