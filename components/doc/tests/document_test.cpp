// Document construction, parts, media, sections, note properties and the
// copy-on-write sharing of story blocks.
#include <doc/document.h>
#include <doc/story.h>

#include <gtest/gtest.h>

#include <limits>

#include "test_helpers.h"

namespace inkwright::doc {
namespace {

using testing::grid_table;
using testing::para_block;

TEST(DocumentNew, Defaults) {
  const Document doc = document_new();
  ASSERT_EQ(doc.body.size(), 1u);
  const Paragraph* p = doc.body[0]->paragraph();
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(p->text.empty());
  EXPECT_TRUE(p->runs.empty());
  EXPECT_GT(p->rev, 0u);
  EXPECT_EQ(doc.lastSection.page_w, 612.0f);
  EXPECT_EQ(doc.lastSection.page_h, 792.0f);
  EXPECT_EQ(doc.lastSection.margin_left, 72.0f);
  EXPECT_EQ(doc.lastSection.margin_top, 72.0f);
  EXPECT_TRUE(doc.parts.empty());
  EXPECT_TRUE(doc.media.empty());
  EXPECT_TRUE(doc.footnoteSeparators.empty());
  EXPECT_TRUE(doc.endnoteSeparators.empty());
  EXPECT_TRUE(doc.settings.trackMoves);
  EXPECT_TRUE(doc.settings.hyphenateCaps);
  EXPECT_EQ(doc.settings.defaultTab, 36.0f);
  EXPECT_EQ(doc.settings.compatMode, 15u);
  EXPECT_EQ(doc.settings.endnoteFormat, NumFmt::LowerRoman);
  EXPECT_EQ(doc.settings.themeColors.size(), 12u);
  EXPECT_EQ(doc.settings.themeColors[4], (Rgb{0x15, 0x60, 0x82}));
  EXPECT_EQ(doc.core, CoreProps{});
  // The built-in sheet, not an empty one.
  EXPECT_EQ(doc.styles, default_style_sheet());
  EXPECT_FALSE(doc.styles.styles.empty());
}

TEST(DocumentFromPlainText, SplitsLines) {
  struct Case {
    std::string_view text;
    std::vector<std::string> paragraphs;
  };
  const Case cases[] = {
      {"a\r\nb\n", {"a", "b", ""}},
      {"", {""}},
      {"x\r\r", {"x"}},
      {"one\ntwo", {"one", "two"}},
      {"a\xEF\xBF\xBC" "b", {"ab"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text));
    const Document doc = document_from_plain_text(c.text);
    ASSERT_EQ(doc.body.size(), c.paragraphs.size());
    for (std::size_t i = 0; i < c.paragraphs.size(); ++i) EXPECT_EQ(doc.body[i]->paragraph()->text, c.paragraphs[i]);
  }
}

TEST(DocumentFromBlocks, CopiesWithoutFixUp) {
  const std::vector<Block> blocks = {Block(grid_table(1, 1))};
  const Document doc = document_from_blocks(blocks);
  ASSERT_EQ(doc.body.size(), 1u);  // ends with a table: no paragraph added
  EXPECT_EQ(*doc.body[0], blocks[0]);
  EXPECT_TRUE(document_from_blocks({}).body.empty());
}

TEST(AddPart, Ids) {
  constexpr std::uint32_t kMax = std::numeric_limits<std::uint32_t>::max();
  struct Case {
    std::vector<std::uint32_t> existing;
    std::uint32_t expected;
  };
  const Case cases[] = {
      {{}, 1}, {{2, 5}, 6}, {{1, 2, kMax}, 3}, {{0, 1, 2, kMax}, 4}, {{kMax}, 1},
  };
  for (const auto& c : cases) {
    Document doc = document_new();
    for (auto id : c.existing) doc.parts[id] = Part{};
    auto id = add_part(doc, PartKind::Header, {});
    ASSERT_TRUE(id.has_value());
    EXPECT_EQ(*id, c.expected);
    ASSERT_EQ(doc.parts.at(*id).blocks.size(), 1u);  // never starts empty
    EXPECT_NE(doc.parts.at(*id).blocks[0]->paragraph(), nullptr);
  }
}

TEST(AddMedia, DeduplicatesAndNames) {
  Document doc = document_new();
  const std::string k1 = add_media(doc, Bytes{1, 2, 3}, "png");
  const std::string k2 = add_media(doc, Bytes{1, 2, 3}, "png");
  EXPECT_EQ(k1, "image1.png");
  EXPECT_EQ(k1, k2);
  EXPECT_EQ(doc.media.size(), 1u);

  Document gap = document_new();
  gap.media["image1.png"] = SharedBytes(Bytes{1});
  gap.media["image3.png"] = SharedBytes(Bytes{3});
  EXPECT_EQ(add_media(gap, Bytes{9}, "jpeg"), "image3.jpeg");
  EXPECT_EQ(add_media(gap, Bytes{8}, "png"), "image4.png");
}

Document three_paragraphs_with_break() {
  Document doc = document_new();
  doc.body = {para_block("a"), para_block("b"), para_block("c")};
  SectionProps s;
  s.page_w = 500;
  s.headers.default_ = 7;
  doc.body[1]->paragraph()->section = s;
  return doc;
}

TEST(Sections, ListAndLookup) {
  Document doc = three_paragraphs_with_break();
  const auto sections = document_sections(doc);
  ASSERT_EQ(sections.size(), 2u);
  EXPECT_EQ(sections[0].last_block, 1u);
  EXPECT_EQ(sections[0].props->page_w, 500.0f);
  EXPECT_EQ(sections[1].last_block, 2u);
  EXPECT_EQ(sections[1].props, &doc.lastSection);

  EXPECT_EQ(section_for_block(doc, 0).page_w, 500.0f);
  EXPECT_EQ(&section_for_block(doc, 1), &*doc.body[1]->paragraph()->section);
  EXPECT_EQ(&section_for_block(doc, 2), &doc.lastSection);
  EXPECT_EQ(&section_for_block(doc, 9), &doc.lastSection);
  EXPECT_EQ(section_index_for_block(doc, 0), 0u);
  EXPECT_EQ(section_index_for_block(doc, 2), 1u);
  EXPECT_EQ(section_index_for_block(doc, 9), 0u);
}

TEST(Sections, ChangingASharedSectionCopiesTheBlock) {
  Document doc = three_paragraphs_with_break();
  const Document snapshot = doc;
  section_for_block(doc, 0).page_w = 300;
  EXPECT_EQ(snapshot.body[1]->paragraph()->section->page_w, 500.0f);
  EXPECT_NE(snapshot.body[1], doc.body[1]);
  EXPECT_EQ(snapshot.body[0], doc.body[0]);
}

TEST(Sections, RemoveBreakCarriesHeaderReferences) {
  Document doc = three_paragraphs_with_break();
  EXPECT_TRUE(remove_section_break(doc, 1));
  EXPECT_FALSE(doc.body[1]->paragraph()->section.has_value());
  EXPECT_EQ(doc.lastSection.headers.default_, 7u);
  EXPECT_FALSE(remove_section_break(doc, 1));

  Document own = three_paragraphs_with_break();
  own.lastSection.headers.default_ = 3;
  EXPECT_TRUE(remove_section_break(own, 1));
  EXPECT_EQ(own.lastSection.headers.default_, 3u);
  EXPECT_EQ(own.lastSection.page_w, 612.0f);  // nothing else carried over
  EXPECT_FALSE(remove_section_break(own, 99));
}

TEST(EffectiveNoteProps, Fallbacks) {
  Document doc = document_new();
  SectionProps s;
  auto e = effective_note_props(doc, s, true);
  EXPECT_EQ(e, (EffectiveNoteProps{1, NumFmt::LowerRoman, 3, 0}));
  auto f = effective_note_props(doc, s, false);
  EXPECT_EQ(f, (EffectiveNoteProps{1, NumFmt::Decimal, 0, 0}));

  struct Case {
    std::uint32_t start;
    std::uint32_t expected;
  };
  for (const auto& c : {Case{0, 1}, Case{40000, 32767}, Case{12, 12}}) {
    s.endnote_pr.num_start = c.start;
    EXPECT_EQ(effective_note_props(doc, s, true).start, c.expected);
  }
  // A footnote position outside its pair falls back to the page bottom.
  s.footnote_pr.pos = NotePos::DocEnd;
  EXPECT_EQ(effective_note_props(doc, s, false).pos, 0);
  doc.settings.endnotePr.pos = NotePos::SectEnd;
  EXPECT_EQ(effective_note_props(doc, s, true).pos, 2);
}

TEST(CustomProps, ReplaceIgnoringAsciiCase) {
  Document doc = document_new();
  doc.customProps.push_back({"TITLE", "i4", "1"});
  set_custom_prop(doc, "Title", "x");
  ASSERT_EQ(doc.customProps.size(), 1u);
  EXPECT_EQ(doc.customProps[0], (CustomProp{"TITLE", "lpwstr", "x"}));
  set_custom_prop(doc, "Other", "y");
  EXPECT_EQ(doc.customProps.size(), 2u);
}

TEST(CopyOnWrite, EditingOneCellLeavesEveryOtherBlockShared) {
  Document doc = document_new();
  doc.body = {para_block("before"), make_block(grid_table(2, 2)), para_block("after")};
  const Document snapshot = doc;

  auto para = locate_paragraph(doc, StoryRef::body(), Path{1, 1, 0, 0});
  ASSERT_TRUE(para.has_value());
  ASSERT_TRUE(para_insert_text(**para, 0, "x", CharProps{}).has_value());

  // The snapshot is untouched.
  EXPECT_EQ(paragraph_at(snapshot, StoryRef::body(), Path{1, 1, 0, 0})->text, "1,0");
  EXPECT_EQ(paragraph_at(doc, StoryRef::body(), Path{1, 1, 0, 0})->text, "x1,0");
  // Untouched top-level blocks are the same objects.
  EXPECT_EQ(doc.body[0], snapshot.body[0]);
  EXPECT_EQ(doc.body[2], snapshot.body[2]);
  // The table on the path was copied; its other cells still share blocks.
  EXPECT_NE(doc.body[1], snapshot.body[1]);
  const Table& now = *doc.body[1]->table();
  const Table& before = *snapshot.body[1]->table();
  EXPECT_EQ(now.rows[0].cells[0].blocks[0], before.rows[0].cells[0].blocks[0]);
  EXPECT_EQ(now.rows[0].cells[1].blocks[0], before.rows[0].cells[1].blocks[0]);
  EXPECT_EQ(now.rows[1].cells[1].blocks[0], before.rows[1].cells[1].blocks[0]);
  EXPECT_NE(now.rows[1].cells[0].blocks[0], before.rows[1].cells[0].blocks[0]);
}

TEST(CopyOnWrite, UniqueBlocksAreChangedInPlace) {
  Document doc = document_new();
  doc.body = {make_block(grid_table(1, 1))};
  const Block* table_before = doc.body[0].get();
  auto para = locate_paragraph(doc, StoryRef::body(), Path{0, 0, 0, 0});
  ASSERT_TRUE(para.has_value());
  EXPECT_EQ(doc.body[0].get(), table_before);
}

TEST(CopyOnWrite, ReadOnlyLookupsNeverCopy) {
  Document doc = document_new();
  doc.body = {make_block(grid_table(1, 1))};
  const Document snapshot = doc;
  EXPECT_NE(paragraph_at(doc, StoryRef::body(), Path{0, 0, 0, 0}), nullptr);
  EXPECT_NE(table_at(doc, StoryRef::body(), Path{0}), nullptr);
  (void)clamp_position(doc, Pos{StoryRef::body(), Path{0, 0, 0, 0}, 9});
  EXPECT_EQ(doc.body[0], snapshot.body[0]);
}

TEST(CopyOnWrite, FailedLookupLeavesContentEqual) {
  Document doc = document_new();
  doc.body = {make_block(grid_table(1, 1))};
  const Document snapshot = doc;
  auto bad = locate_paragraph(doc, StoryRef::body(), Path{0, 0, 5, 0});
  ASSERT_FALSE(bad.has_value());
  EXPECT_EQ(bad.error().message(), "no paragraph at 0/0/5/0");
  EXPECT_TRUE(blocks_equal(doc.body, snapshot.body));
  EXPECT_EQ(doc, snapshot);
}

TEST(DocumentEquality, ByContent) {
  Document a = document_new();
  Document b = a;
  b.body.set(0, make_block(*b.body[0]->paragraph()));  // equal content, another block
  EXPECT_EQ(a, b);
  b.media["image1.png"] = SharedBytes(Bytes{1});
  EXPECT_NE(a, b);
  a.media["image1.png"] = SharedBytes(Bytes{1});
  EXPECT_EQ(a, b);
  ASSERT_TRUE(para_insert_text(*b.body.mut_block(0).paragraph(), 0, "x", CharProps{}).has_value());
  EXPECT_NE(a, b);
}

}  // namespace
}  // namespace inkwright::doc
