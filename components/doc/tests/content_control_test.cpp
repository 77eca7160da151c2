// Content-control records, mark pairing, spans, strays and the innermost
// control at a position.
#include <doc/controls.h>

#include <gtest/gtest.h>

#include "test_helpers.h"

namespace inkwright::doc {
namespace {

using testing::grid_table;
using testing::para_block;

ContentControl control(std::string tag, ControlLock lock = ControlLock::Unlocked) {
  ContentControl c = new_content_control(ControlRichText{});
  c.tag = std::move(tag);
  c.lock = lock;
  return c;
}

// Builds a paragraph from a pattern: '[' a start of the next tag, ']' an end,
// other bytes plain text.
Paragraph marked(std::string_view pattern, std::vector<std::string> tags = {}) {
  Paragraph p = paragraph_new();
  std::size_t next = 0;
  for (char ch : pattern) {
    const auto at = p.text.size();
    if (ch == '[') {
      EXPECT_TRUE(para_insert_object(p, at, InlineObject::ControlStart{control(tags.at(next++))}, {}).has_value());
    } else if (ch == ']') {
      EXPECT_TRUE(para_insert_object(p, at, InlineObject::ControlEnd{}, {}).has_value());
    } else {
      EXPECT_TRUE(para_insert_text(p, at, std::string(1, ch), {}).has_value());
    }
  }
  return p;
}

TEST(NewContentControl, PlaceholderTexts) {
  struct Case {
    ControlKind kind;
    std::string text;
  };
  const Case cases[] = {
      {ControlRichText{}, "Type here."},      {ControlText{}, "Type here."},  {ControlGallery{}, "Type here."},
      {ControlDropDown{}, "Pick an option."}, {ControlComboBox{}, "Pick an option."},
      {ControlDate{}, "Pick a date."},        {ControlCheckBox{}, ""},       {ControlPicture{}, ""},
      {ControlRepeatingSection{}, ""},        {ControlRepeatingSectionItem{}, ""},
  };
  for (const auto& c : cases) {
    const ContentControl cc = new_content_control(c.kind);
    EXPECT_EQ(cc.placeholder_text, c.text) << c.kind.index();
    EXPECT_EQ(cc.lock, ControlLock::Unlocked);
    EXPECT_FALSE(cc.id.has_value());
    EXPECT_FALSE(cc.block);
  }
}

TEST(Controls, SpanAcrossParagraphs) {
  Document doc = document_new();
  doc.body = {make_block(marked("a[b", {"x"})), make_block(marked("c]d"))};
  const auto spans = story_content_controls(doc, StoryRef::body());
  ASSERT_EQ(spans.size(), 1u);
  EXPECT_EQ(spans[0].control.tag, "x");
  EXPECT_EQ(spans[0].start, (Pos{StoryRef::body(), {0}, 1}));
  EXPECT_EQ(spans[0].end, (Pos{StoryRef::body(), {1}, 1}));
  EXPECT_EQ(spans[0].depth, 0u);
  EXPECT_EQ(control_inner_start(spans[0]), (Pos{StoryRef::body(), {0}, 4}));
}

TEST(Controls, NestedInnerFirst) {
  Document doc = document_new();
  doc.body = {make_block(marked("[a[b]c]", {"outer", "inner"}))};
  const auto spans = story_content_controls(doc, StoryRef::body());
  ASSERT_EQ(spans.size(), 2u);
  EXPECT_EQ(spans[0].control.tag, "inner");
  EXPECT_EQ(spans[0].depth, 1u);
  EXPECT_EQ(spans[1].control.tag, "outer");
  EXPECT_EQ(spans[1].depth, 0u);
}

TEST(Controls, StraysAreReported) {
  Document doc = document_new();
  doc.body = {make_block(marked("]a[", {"open"}))};
  EXPECT_TRUE(story_content_controls(doc, StoryRef::body()).empty());
  std::vector<InlineStray> inline_strays;
  std::vector<BlockStray> block_strays;
  find_stray_control_marks(doc.body, Path{}, 0, inline_strays, block_strays);
  EXPECT_EQ(inline_strays, (std::vector<InlineStray>{{{0}, 0}, {{0}, 4}}));
  EXPECT_TRUE(block_strays.empty());

  Table t = grid_table(1, 1);
  t.controls.open = {control("a"), control("b")};
  BlockList blocks = {para_block("x"), make_block(std::move(t))};
  inline_strays.clear();
  find_stray_control_marks(blocks, Path{}, 0, inline_strays, block_strays);
  EXPECT_EQ(block_strays, (std::vector<BlockStray>{{{1}, 0, true}, {{1}, 1, true}}));
}

TEST(Controls, PairingMixesBlockAndInline) {
  std::vector<ControlMark> marks = {
      {ControlMark::Kind::BlockStart, 0, 0, nullptr},
      {ControlMark::Kind::InlineEnd, 1, 0, nullptr},
      {ControlMark::Kind::InlineEnd, 1, 3, nullptr},
      {ControlMark::Kind::InlineStart, 2, 0, nullptr},
  };
  const auto pairing = pair_control_marks(marks);
  EXPECT_EQ(pairing.pairs, (std::vector<ControlPair>{{0, 1, 0}}));
  EXPECT_EQ(pairing.unmatched, (std::vector<std::size_t>{2, 3}));
}

TEST(Controls, DepthLimitAndVisitor) {
  // A control inside a table nested 17 deep is neither listed nor visited.
  Table t = grid_table(1, 1);
  t.rows[0].cells[0].blocks = {make_block(marked("[x]", {"deep"}))};
  for (int i = 1; i < 17; ++i) {
    Table outer = grid_table(1, 1);
    outer.rows[0].cells[0].blocks = {make_block(std::move(t))};
    t = std::move(outer);
  }
  Document doc = document_new();
  doc.body = {make_block(std::move(t)), make_block(marked("[y]", {"top"}))};
  const auto spans = story_content_controls(doc, StoryRef::body());
  ASSERT_EQ(spans.size(), 1u);
  EXPECT_EQ(spans[0].control.tag, "top");
  std::vector<std::string> seen;
  for_each_content_control(doc.body, [&](const ContentControl& c) { seen.push_back(c.tag); }, 0);
  EXPECT_EQ(seen, (std::vector<std::string>{"top"}));
}

TEST(Controls, VisitorOrderAndEditableCount) {
  Table t = grid_table(1, 1);
  t.controls.open = {control("table")};
  t.rows[0].controls.open = {control("row")};
  t.rows[0].cells[0].controls.open = {control("cell")};
  t.rows[0].cells[0].blocks = {make_block(marked("[a]", {"in-cell"}))};
  Document doc = document_new();
  doc.body = {make_block(std::move(t)), make_block(marked("[a][b][c][d]", {"u", "s", "c", "sc"}))};
  auto& p = *doc.body[1]->paragraph();
  p.objects[2].get<InlineObject::ControlStart>()->control.lock = ControlLock::SdtLocked;
  p.objects[4].get<InlineObject::ControlStart>()->control.lock = ControlLock::ContentLocked;
  p.objects[6].get<InlineObject::ControlStart>()->control.lock = ControlLock::SdtContentLocked;
  std::vector<std::string> seen;
  for_each_content_control(doc.body, [&](const ContentControl& c) { seen.push_back(c.tag); }, 0);
  EXPECT_EQ(seen, (std::vector<std::string>{"table", "row", "cell", "in-cell", "u", "s", "c", "sc"}));
  const StoryRef body[] = {StoryRef::body()};
  // in-cell and u are unlocked, s is sdtLocked.
  EXPECT_EQ(count_editable_controls(body, doc, 10), 13u);
}

TEST(Controls, InnermostAtPosition) {
  // Start placeholder at 10 and end placeholder at 20 of one paragraph.
  Document doc = document_new();
  doc.body = {make_block(marked("0123456789[abcdefg]xy", {"c"}))};
  ASSERT_EQ(object_char_offsets(doc.body[0]->paragraph()->text), (std::vector<std::uint64_t>{10, 20}));
  struct Case {
    std::uint64_t off;
    bool inside;
  };
  for (const auto& c : {Case{10, false}, Case{13, true}, Case{20, true}, Case{23, false}}) {
    SCOPED_TRACE(c.off);
    EXPECT_EQ(content_control_at(doc, Pos{StoryRef::body(), {0}, c.off}).has_value(), c.inside);
  }

  Document nested = document_new();
  nested.body = {make_block(marked("[a[b]c]", {"A", "B"}))};
  // Placeholders of A at 0 and 12, of B at 4 and 8.
  auto inner = content_control_at(nested, Pos{StoryRef::body(), {0}, 8});
  ASSERT_TRUE(inner.has_value());
  EXPECT_EQ(inner->control.tag, "B");
  auto outer = content_control_at(nested, Pos{StoryRef::body(), {0}, 11});
  ASSERT_TRUE(outer.has_value());
  EXPECT_EQ(outer->control.tag, "A");
  EXPECT_FALSE(content_control_at(nested, Pos{StoryRef::of_part(3), {0}, 1}).has_value());
  EXPECT_FALSE(content_control_at(nested, Pos{StoryRef::body(), {4}, 1}).has_value());
}

}  // namespace
}  // namespace inkwright::doc
