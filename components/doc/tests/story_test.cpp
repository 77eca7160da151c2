// Story and cell-path lookups, position clamping, story ends, fix-up and the
// text-box nesting guard.
#include <doc/story.h>

#include <gtest/gtest.h>

#include "test_helpers.h"

namespace inkwright::doc {
namespace {

using testing::grid_table;
using testing::para_block;

Document body_with_table() {
  // 0: "a", 1: table 2x2 (cell 1,1 holds a nested 1x1 table), 2: "abc"
  Document doc = document_new();
  Table t = grid_table(2, 2);
  t.rows[1].cells[1].blocks.push_back(make_block(grid_table(1, 1)));
  doc.body = {para_block("a"), make_block(std::move(t)), para_block("abc")};
  return doc;
}

TEST(Locate, ErrorTexts) {
  struct Case {
    StoryRef story;
    Path path;
    std::string message;
  };
  const Case cases[] = {
      {StoryRef::body(), {0, 1}, "no paragraph at 0/1"},
      {StoryRef::body(), {0, 1, 2}, "no paragraph at 0/1/2"},
      {StoryRef::body(), {5}, "no paragraph at 5"},
      {StoryRef::body(), {1}, "no paragraph at 1"},            // a table, not a paragraph
      {StoryRef::body(), {0, 0, 0, 0}, "no paragraph at 0/0/0/0"},  // block 0 is no table
      {StoryRef::body(), {1, 2, 0, 0}, "no paragraph at 1/2/0/0"},  // row past the end
      {StoryRef::body(), {1, 0, 2, 0}, "no paragraph at 1/0/2/0"},  // cell past the end
      {StoryRef::body(), {1, 0, 0, 1}, "no paragraph at 1/0/0/1"},  // final index past the end
      {StoryRef::of_part(12), {0}, "no story Part(12)"},
      {StoryRef::of_part(7), {}, "no story Part(7)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    Document doc = body_with_table();
    auto p = locate_paragraph(doc, c.story, c.path);
    ASSERT_FALSE(p.has_value());
    EXPECT_EQ(p.error().message(), c.message);
    EXPECT_EQ(paragraph_at(doc, c.story, c.path), nullptr);
  }
}

TEST(Locate, FindsNestedParagraphsAndTables) {
  Document doc = body_with_table();
  struct Case {
    Path path;
    std::string text;
  };
  const Case cases[] = {
      {{}, "a"}, {{0}, "a"}, {{2}, "abc"}, {{1, 0, 1, 0}, "0,1"}, {{1, 1, 1, 1, 0, 0, 0}, "0,0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(path_display(c.path));
    auto p = locate_paragraph(doc, StoryRef::body(), c.path);
    ASSERT_TRUE(p.has_value());
    EXPECT_EQ((*p)->text, c.text);
    ASSERT_NE(paragraph_at(doc, StoryRef::body(), c.path), nullptr);
    EXPECT_EQ(paragraph_at(doc, StoryRef::body(), c.path)->text, c.text);
  }
  auto t = locate_table(doc, StoryRef::body(), Path{1, 1, 1, 1});
  ASSERT_TRUE(t.has_value());
  EXPECT_EQ((*t)->rows.size(), 1u);
  auto not_table = locate_table(doc, StoryRef::body(), Path{0});
  ASSERT_FALSE(not_table.has_value());
  EXPECT_EQ(not_table.error().message(), "no paragraph at 0");
  // blocks_at_path gives the story list itself for short paths.
  EXPECT_EQ(blocks_at_path(doc, StoryRef::body(), Path{}), &doc.body);
  EXPECT_EQ(blocks_at_path(doc, StoryRef::body(), Path{42}), &doc.body);
}

TEST(EditErrorText, Variants) {
  EXPECT_EQ(EditError::not_char_boundary(7).message(), "offset 7 is not a character boundary in the paragraph");
  EXPECT_EQ(EditError::no_paragraph(Path{2, 0, 1, 0}).message(), "no paragraph at 2/0/1/0");
  EXPECT_EQ(EditError::no_story(StoryRef::body()).message(), "no story Body");
  EXPECT_EQ(EditError::no_story(StoryRef::of_part(7)).message(), "no story Part(7)");
  EXPECT_EQ(EditError::message("no free part id").message(), "no free part id");
}

TEST(ClampPosition, Cases) {
  Document doc = document_new();
  doc.body = {para_block("one"), para_block("h\xC3\xA9llo"), para_block("xy")};
  const auto part_id = add_part_id(doc, PartKind::Footer, {para_block("footer text")});
  struct Case {
    const char* name;
    Pos in;
    Pos out;
  };
  const Case cases[] = {
      {"past the end", {StoryRef::body(), {1}, 10}, {StoryRef::body(), {1}, 6}},
      {"inside a character", {StoryRef::body(), {1}, 2}, {StoryRef::body(), {1}, 1}},
      {"valid stays", {StoryRef::body(), {1}, 3}, {StoryRef::body(), {1}, 3}},
      {"missing paragraph", {StoryRef::body(), {7}, 1}, {StoryRef::body(), {2}, 1}},
      {"deleted part", {StoryRef::of_part(99), {1}, 9}, {StoryRef::body(), {1}, 6}},
      {"part kept", {StoryRef::of_part(part_id), {3}, 4}, {StoryRef::of_part(part_id), {0}, 4}},
      {"bad path shape", {StoryRef::body(), {0, 1}, 9}, {StoryRef::body(), {0}, 3}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(clamp_position(doc, c.in), c.out);
  }
}

TEST(ClampPosition, PathBeforeEveryParagraphTakesTheFirst) {
  Document doc = document_new();
  Table t = grid_table(1, 1);
  doc.body = {make_block(std::move(t)), para_block("z")};
  // [0] lies before [0,0,0,0] in path order.
  EXPECT_EQ(clamp_position(doc, Pos{StoryRef::body(), {0}, 5}), (Pos{StoryRef::body(), {0, 0, 0, 0}, 3}));
}

TEST(StoryEnds, StartAndEnd) {
  Document doc = body_with_table();
  EXPECT_EQ(story_start_pos(doc, StoryRef::body()), (Pos{StoryRef::body(), {0}, 0}));
  EXPECT_EQ(story_end_pos(doc, StoryRef::body()), (Pos{StoryRef::body(), {2}, 3}));
  EXPECT_EQ(story_end_pos(doc, StoryRef::of_part(4)), (Pos{StoryRef::of_part(4), {0}, 0}));
  const auto paths = story_paragraph_paths(doc, StoryRef::body());
  const std::vector<Path> expected = {{0}, {1, 0, 0, 0}, {1, 0, 1, 0}, {1, 1, 0, 0}, {1, 1, 1, 0},
                                      {1, 1, 1, 1, 0, 0, 0}, {2}};
  EXPECT_EQ(paths, expected);
}

TEST(FixUp, AddsMissingParagraphs) {
  Document doc = document_new();
  Table outer = grid_table(1, 2);
  outer.rows[0].cells[0].blocks.clear();                                // empty cell
  outer.rows[0].cells[1].blocks.push_back(make_block(grid_table(1, 1)));  // ends with a table
  Table nested = grid_table(1, 1);
  nested.rows[0].cells[0].blocks.clear();
  outer.rows[0].cells[1].blocks.push_back(make_block(std::move(nested)));
  doc.body = {make_block(std::move(outer))};
  doc.parts[3] = Part{PartKind::Header, {}, {}};

  fix_up_blocks(doc);
  ASSERT_EQ(doc.body.size(), 2u);
  EXPECT_NE(doc.body[1]->paragraph(), nullptr);
  const Table& t = *doc.body[0]->table();
  ASSERT_EQ(t.rows[0].cells[0].blocks.size(), 1u);
  ASSERT_EQ(t.rows[0].cells[1].blocks.size(), 4u);
  EXPECT_NE(t.rows[0].cells[1].blocks.back()->paragraph(), nullptr);
  // Nested tables are not visited.
  EXPECT_TRUE(t.rows[0].cells[1].blocks[2]->table()->rows[0].cells[0].blocks.empty());
  EXPECT_EQ(doc.parts[3].blocks.size(), 1u);

  // A well-formed document is left alone, blocks still shared.
  const Document snapshot = doc;
  fix_up_blocks(doc);
  EXPECT_EQ(doc.body, snapshot.body);
}

TEST(FixUp, EmptyBodyGetsAParagraph) {
  Document doc = document_new();
  doc.body.clear();
  fix_up_blocks(doc);
  ASSERT_EQ(doc.body.size(), 1u);
  EXPECT_NE(doc.body[0]->paragraph(), nullptr);
}

TEST(StoryGuard, Limits) {
  StoryGuard g;
  EXPECT_TRUE(story_guard_enter(g, 1));
  EXPECT_FALSE(story_guard_enter(g, 1));  // never the same box twice
  EXPECT_TRUE(story_guard_enter(g, 2));
  EXPECT_TRUE(story_guard_enter(g, 3));
  EXPECT_TRUE(story_guard_enter(g, 4));
  EXPECT_FALSE(story_guard_enter(g, 5));  // a fifth level
  story_guard_exit(g);
  story_guard_exit(g);
  story_guard_exit(g);
  // 3 nested entries so far; 61 more reach 64.
  for (int i = 0; i < 61; ++i) {
    ASSERT_TRUE(story_guard_enter(g, 100 + i)) << i;
    story_guard_exit(g);
  }
  EXPECT_FALSE(story_guard_enter(g, 500));
  story_guard_exit(g);  // leaves the outermost
  EXPECT_TRUE(g.entered.empty());
  EXPECT_TRUE(story_guard_enter(g, 9));
  EXPECT_TRUE(story_guard_enter(g, 10));
  story_guard_exit(g);
  story_guard_exit(g);
  story_guard_exit(g);  // exit on an empty guard is harmless
}

TEST(PositionOrder, Cases) {
  const Pos a{StoryRef::body(), {1, 0, 0, 0}, 5};
  const Pos b{StoryRef::body(), {2}, 0};
  const Pos c{StoryRef::body(), {1}, 9};
  const Pos part{StoryRef::of_part(1), {0}, 0};
  EXPECT_LT(a, b);
  EXPECT_LT(c, a);
  EXPECT_LT(b, part);
  EXPECT_LT(part, (Pos{StoryRef::of_part(2), {0}, 0}));
  auto [first, second] = order_positions(b, a);
  EXPECT_EQ(first, a);
  EXPECT_EQ(second, b);
  const Pos same{StoryRef::body(), {2}, 0};
  auto [x, y] = order_positions(b, same);
  EXPECT_EQ(&x != &y, true);
  EXPECT_EQ(x, b);
}

}  // namespace
}  // namespace inkwright::doc
