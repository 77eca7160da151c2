// Field spans, stray field marks and their repair, content controls seen from
// a position, permission ranges and bookmarks.
#include <doc/fields.h>

#include <gtest/gtest.h>

#include <doc/control_walks.h>
#include <doc/perm_bookmarks.h>

#include "walk_fixtures.h"

namespace inkwright::doc {
namespace {

using testing::doc_of;
using testing::field_end;
using testing::field_start;
using testing::nested_tables;
using testing::one_cell_table;
using testing::para_of;
using testing::pblock;
using testing::put_part;

Pos at(Path path, std::uint64_t off, StoryRef story = StoryRef::body()) { return Pos{story, std::move(path), off}; }

struct SpanShape {
  std::string instr;
  Path start;
  std::uint64_t start_off;
  Path end;
  std::uint64_t end_off;
  std::uint32_t depth;
  friend bool operator==(const SpanShape&, const SpanShape&) = default;
};

std::vector<SpanShape> shapes(const std::vector<FieldSpan>& spans) {
  std::vector<SpanShape> out;
  for (const auto& s : spans) out.push_back({s.instr, s.start.path, s.start.off, s.end.path, s.end.off, s.depth});
  return out;
}

TEST(CollectFields, PairingAndStrayMarks) {
  struct Case {
    const char* name;
    BlockList body;
    std::vector<SpanShape> fields;
    std::vector<UnbalancedMark> stray;
  };
  const Case cases[] = {
      {"nested in one paragraph, outer listed first",
       {pblock("||x||", {field_start("OUT"), field_start("IN"), field_end(), field_end()})},
       {{"OUT", {0}, 0, {0}, 10, 0}, {"IN", {0}, 3, {0}, 7, 1}},
       {}},
      {"across paragraphs",
       {pblock("a|", {field_start("REF")}), pblock("b"), pblock("|", {field_end()})},
       {{"REF", {0}, 1, {2}, 0, 0}},
       {}},
      {"stray end before a start, start never closed",
       {pblock("|a|", {field_end(), field_start()})},
       {},
       {{{0}, 0}, {{0}, 4}}},
      {"start in a cell, end after the table",
       {one_cell_table({pblock("|", {field_start()})}), pblock("x|", {field_end()})},
       {},
       {{{0, 0, 0, 0}, 0}, {{1}, 1}}},
      {"field inside a cell has a cell path",
       {pblock("p"), one_cell_table({pblock("|r|", {field_start("DATE"), field_end()})})},
       {{"DATE", {1, 0, 0, 0}, 0, {1, 0, 0, 0}, 4, 0}},
       {}},
      {"below the depth limit nothing is seen",
       {nested_tables(17, {pblock("|", {field_start()})})},
       {},
       {}},
      {"placeholders without objects are ignored",
       {pblock("|||", {field_start("X"), field_end()})},
       {{"X", {0}, 0, {0}, 3, 0}},
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const FieldCollection got = collect_fields(StoryRef::body(), c.body);
    EXPECT_EQ(shapes(got.fields), c.fields);
    EXPECT_EQ(got.stray, c.stray);
    const Document doc = doc_of(c.body);
    EXPECT_EQ(has_unbalanced_field_marks(doc), !c.stray.empty());
  }
}

TEST(CollectFields, OutOfOrderEndsPairInsideOutAndSortIsStable) {
  // Two starts in the first paragraph, two ends in the second: the inner
  // start closes first.
  const BlockList body{pblock("||", {field_start("A"), field_start("B")}), pblock("||", {field_end(), field_end()})};
  const auto got = collect_fields(StoryRef::of_part(3), body);
  ASSERT_EQ(got.fields.size(), 2u);
  EXPECT_EQ(got.fields[0].instr, "A");
  EXPECT_EQ(got.fields[0].end.off, 3u);
  EXPECT_EQ(got.fields[1].instr, "B");
  EXPECT_EQ(got.fields[1].end.off, 0u);
  EXPECT_EQ(got.fields[0].start.story, StoryRef::of_part(3));
}

TEST(UnbalancedFieldMarks, RemovedLastFirstInEveryStory) {
  Document doc = doc_of({pblock("a|b|c", {field_end(), field_start()}), pblock("|x|", {field_start(), field_end()})});
  put_part(doc, 5, PartKind::Footnote, {pblock("n|", {field_end()})});
  const Document before = doc;
  EXPECT_TRUE(stories_have_stray_fields({StoryRef::of_part(5)}, doc));
  EXPECT_FALSE(stories_have_stray_fields({StoryRef::of_part(6)}, doc));

  EXPECT_EQ(remove_unbalanced_field_marks(doc), 3u);
  EXPECT_EQ(doc.body[0]->paragraph()->text, "abc");
  EXPECT_TRUE(doc.body[0]->paragraph()->objects.empty());
  EXPECT_EQ(doc.body[1], before.body[1]);  // balanced paragraph untouched and shared
  EXPECT_EQ(doc.parts.at(5).blocks[0]->paragraph()->text, "n");
  EXPECT_FALSE(has_unbalanced_field_marks(doc));
  // The copy taken before keeps its marks.
  EXPECT_EQ(before.body[0]->paragraph()->objects.size(), 2u);
  EXPECT_EQ(story_fields(doc, StoryRef::body()).size(), 1u);
  EXPECT_TRUE(story_fields(doc, StoryRef::of_part(8)).empty());
}

InlineObject control_start(std::string tag, bool block = false) {
  InlineObject::ControlStart s;
  s.control.tag = std::move(tag);
  s.control.block = block;
  return s;
}
InlineObject control_end() { return InlineObject::ControlEnd{}; }

TEST(ControlAt, InsideBetweenThePlaceholders) {
  // "a" A[ "bc" B[ "d" ]B ]A "e"
  const Document doc =
      doc_of({pblock("a|bc|d||e", {control_start("A"), control_start("B"), control_end(), control_end()})});
  struct Case {
    std::uint64_t off;
    std::string tag;  // empty: none
  };
  const Case cases[] = {{1, ""}, {4, "A"}, {6, "A"}, {9, "B"}, {10, "B"}, {13, "A"}, {16, ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.off);
    const auto span = control_at(doc, at({0}, c.off));
    EXPECT_EQ(span ? span->control.tag : "", c.tag);
  }
  EXPECT_FALSE(control_at(doc_of({pblock("plain")}), at({0}, 2)).has_value());
}

TEST(CaretInsideBlockControls, MovesPastBlockMarksOnly) {
  const Document doc = doc_of({pblock("||text||", {control_start("A", true), control_start("B", true), control_end(),
                                                    control_end()}),
                               pblock("|x|", {control_start("C"), control_end()})});
  struct Case {
    Path path;
    std::uint64_t off;
    std::uint64_t expected;
  };
  const Case cases[] = {
      {{0}, 0, 6},   // before two block starts
      {{0}, 3, 6},   // between them
      {{0}, 16, 10}, // at the end, after two block ends
      {{0}, 8, 8},   // inside the text
      {{1}, 0, 0},   // an inline control does not move the caret
      {{1}, 7, 7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.off);
    EXPECT_EQ(caret_inside_block_controls(doc, at(c.path, c.off)).off, c.expected);
  }
  EXPECT_EQ(caret_inside_block_controls(doc, at({9}, 4)), at({9}, 4));
}

TEST(ControlText, JoinsParagraphsAndReplacesObjects) {
  InlineObject::Field field;
  field.result = "F";
  struct Case {
    const char* name;
    BlockList body;
    std::string text;
  };
  const Case cases[] = {
      {"three paragraphs with an empty one", {pblock("|a", {control_start("A")}), pblock(""), pblock("b|", {control_end()})},
       "a\n\nb"},
      {"nothing after the start mark", {pblock("x|", {control_start("A")}), pblock("y|", {control_end()})}, "y"},
      {"objects and nested marks", {pblock("|p||q|r|", {control_start("A"), field, control_start("B"), control_end(),
                                                        control_end()})},
       "pFqr"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Document doc = doc_of(c.body);
    const auto spans = story_content_controls(doc, StoryRef::body());
    ASSERT_FALSE(spans.empty());
    EXPECT_EQ(control_text(doc, spans.back()), c.text);
  }
}

TEST(ControlAtMut, ChangesOnlyTheCopyAndRestamps) {
  Document doc = doc_of({pblock("x|y|", {control_start("A"), control_end()})});
  const Document before = doc;
  EXPECT_EQ(control_at_mut(doc, at({0}, 0)), nullptr);
  ContentControl* c = control_at_mut(doc, at({0}, 1));
  ASSERT_NE(c, nullptr);
  c->tag = "changed";
  EXPECT_EQ(before.body[0]->paragraph()->objects[0].get<InlineObject::ControlStart>()->control.tag, "A");
  EXPECT_NE(doc.body[0]->paragraph()->rev, before.body[0]->paragraph()->rev);
  EXPECT_EQ(control_at_mut(doc, at({3}, 0)), nullptr);
}

InlineObject perm_start(std::uint32_t id, std::string group = "") {
  InlineObject::PermStart p;
  p.id = id;
  p.group = std::move(group);
  return p;
}
InlineObject perm_end(std::uint32_t id) { return InlineObject::PermEnd{id}; }

TEST(PermRanges, PairByIdAcrossStories) {
  Document doc = doc_of({pblock("|a|b|c|", {perm_start(1, "Everyone"), perm_start(2), perm_end(1), perm_end(3)}),
                         pblock("d|e", {perm_end(2)})});
  put_part(doc, 9, PartKind::Header, {pblock("|h", {perm_start(4)})});
  put_part(doc, 2, PartKind::Footer, {pblock("f|", {perm_start(5)}), pblock("last")});
  const auto ranges = collect_perm_ranges(doc);
  struct Expect {
    std::uint32_t id;
    Pos start, end;
  };
  const Expect expected[] = {
      {1, at({0}, 3), at({0}, 8)},
      {2, at({0}, 7), at({1}, 1)},
      {5, at({0}, 4, StoryRef::of_part(2)), at({1}, 4, StoryRef::of_part(2))},  // never closed: story end
      {4, at({0}, 3, StoryRef::of_part(9)), at({0}, 4, StoryRef::of_part(9))},
  };
  ASSERT_EQ(ranges.size(), std::size(expected));
  for (std::size_t i = 0; i < ranges.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(ranges[i].id, expected[i].id);
    EXPECT_EQ(ranges[i].start, expected[i].start);
    EXPECT_EQ(ranges[i].end, expected[i].end);
  }
  EXPECT_TRUE(is_everyone_group(ranges[0].group));
  EXPECT_FALSE(is_everyone_group("everyone "));
  EXPECT_FALSE(is_everyone_group(""));
}

TEST(PermRanges, EndClosesInnermostOpenRangeOfItsId) {
  // Two open ranges with id 1 and one with id 2 between them: the end of 1
  // closes the later one, leaving the others open.
  const Document doc = doc_of({pblock("|||x|", {perm_start(1), perm_start(2), perm_start(1), perm_end(1)})});
  const auto ranges = collect_perm_ranges(doc);
  ASSERT_EQ(ranges.size(), 3u);
  EXPECT_EQ(ranges[2].end, at({0}, 10));
  EXPECT_EQ(ranges[0].end, at({0}, 13));
  EXPECT_EQ(ranges[1].end, at({0}, 13));
}

TEST(StoryBookmarks, BodyOnlyInDocumentOrder) {
  Document doc = doc_of({pblock("a|", {InlineObject::BookmarkStart{"one"}}),
                         one_cell_table({pblock("|x|", {InlineObject::BookmarkStart{"two"}, InlineObject::BookmarkEnd{"two"}})}),
                         pblock("|", {InlineObject::BookmarkStart{"one"}})});
  put_part(doc, 1, PartKind::Header, {pblock("|", {InlineObject::BookmarkStart{"head"}})});
  const std::vector<BookmarkEntry> expected{
      {"one", at({0}, 1)}, {"two", at({1, 0, 0, 0}, 0)}, {"one", at({2}, 0)}};
  EXPECT_EQ(story_bookmarks(doc), expected);
}

}  // namespace
}  // namespace inkwright::doc
