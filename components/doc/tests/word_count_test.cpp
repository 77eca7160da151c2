// Word counts of texts, list labels, nested tables and linked stories.
#include <doc/word_count.h>

#include <gtest/gtest.h>

#include <doc/walks.h>

#include "walk_fixtures.h"

namespace inkwright::doc {
namespace {

using testing::doc_of;
using testing::nested_tables;
using testing::note_ref;
using testing::one_cell_table;
using testing::para_of;
using testing::pblock;
using testing::put_part;
using testing::text_box_shape;

TEST(CountWords, Text) {
  struct Case {
    std::string_view text;
    std::uint64_t words;
  };
  const Case cases[] = {
      {"", 0},
      {" \t\n\r\v\f", 0},
      {"one  two", 2},
      {"one\xEF\xBF\xBCtwo", 2},            // joined only by an object placeholder
      {"\xE2\x80\x94", 0},                  // em dash
      {"'", 0},
      {"_", 0},
      {"-- -- \xE2\x80\xA2", 0},            // dashes and a bullet
      {"caf\xC3\xA9", 1},                   // accented Latin letter
      {"\xEF\xBC\x91\xEF\xBC\x92", 1},      // full-width digits
      {"3.14 well-known don't", 3},
      {"a\xC2\xA0" "b\xE3\x80\x80" "c\xE2\x80\xAF" "d", 4},  // no-break, ideographic, narrow spaces
      {"\xE2\x85\xAB", 1},                  // Roman numeral twelve (Nl)
      {"\xC2\xBD", 1},                      // vulgar fraction one half (No)
      {"(a)", 1},
      {"  lead and trail  ", 3},
      {"\xE4\xB8\xAD\xE6\x96\x87", 1},      // CJK without spaces is one run
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(count_words(c.text), c.words);
  }
}

Numbering two_level_list() {
  Numbering n;
  AbstractNum a;
  a.id = 1;
  Level decimal;
  decimal.format = NumFormat::Decimal;
  decimal.text = "%1.";
  Level bullet;
  bullet.format = NumFormat::Bullet;
  bullet.text = "\xE2\x80\xA2";
  Level letter;
  letter.format = NumFormat::LowerLetter;
  letter.text = "(%3)";
  a.levels = {decimal, bullet, letter};
  n.abstracts.push_back(a);
  n.nums.push_back(Num{1, 1, {}, {}});
  return n;
}

Paragraph numbered(std::string_view text, std::uint32_t num, std::uint8_t level) {
  Paragraph p = para_of(text);
  p.props.numbering = NumRef{num, level};
  return p;
}

TEST(BlocksWordCount, ListLabels) {
  Style listed;
  listed.id = "Listed";
  listed.para.numbering = NumRef{1, 0};
  Paragraph styled = para_of("word");
  styled.props.style = "Listed";
  struct Case {
    const char* name;
    Paragraph para;
    std::uint64_t words;
  };
  const Case cases[] = {
      {"number label", numbered("word", 1, 0), 2},
      {"bullet label", numbered("word", 1, 1), 1},
      {"letter label in parentheses", numbered("word", 1, 2), 2},
      {"num 0 has no label", numbered("word", 0, 0), 1},
      {"missing list", numbered("word", 7, 0), 1},
      {"label through the style chain", styled, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Document doc = doc_of({make_block(c.para)});
    doc.numbering = two_level_list();
    doc.styles.styles.push_back(listed);
    EXPECT_EQ(story_word_count(doc, StoryRef::body()), c.words);
  }
}

TEST(BlocksWordCount, CountersAdvanceThroughTablesInOrder) {
  const Numbering numbering = two_level_list();
  BlockList blocks{make_block(numbered("a", 1, 0)), one_cell_table({make_block(numbered("b", 1, 0))}),
                   make_block(numbered("c", 1, 0))};
  ListCounters counters;
  EXPECT_EQ(blocks_word_count(blocks, numbering, StyleSheet{}, counters, 0), 6u);
  const auto counts = list_counters_for_num(counters, numbering, 1);
  ASSERT_TRUE(counts.has_value());
  EXPECT_EQ((*counts)[0], 3u);
}

TEST(BlocksWordCount, EachStoryRestartsItsLists) {
  Document doc = doc_of({make_block(numbered("a", 1, 0))});
  doc.numbering = two_level_list();
  put_part(doc, 4, PartKind::Footnote, {make_block(numbered("b", 1, 0))});
  // A shared pass would have moved on; each story counts its label afresh.
  EXPECT_EQ(story_word_count(doc, StoryRef::body()), 2u);
  EXPECT_EQ(story_word_count(doc, StoryRef::of_part(4)), 2u);
  EXPECT_EQ(story_word_count(doc, StoryRef::of_part(5)), 0u);
}

TEST(BlocksWordCount, DepthLimitAndObjectTexts) {
  InlineObject::Field field;
  field.result = "two words";
  InlineObject::Equation eq;
  eq.linear = "x+y";
  struct Case {
    const char* name;
    BlockList body;
    std::uint64_t words;
  };
  const Case cases[] = {
      {"sixteen tables deep are counted", {nested_tables(16, {pblock("deep")})}, 1},
      {"the seventeenth table's cells are not", {nested_tables(17, {pblock("deep")})}, 0},
      {"field result and equation text", {pblock("a | b |", {field, eq})}, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(story_word_count(doc_of(c.body), StoryRef::body()), c.words);
  }
}

TEST(DocumentWordCount, CountsEachReachableStoryOnce) {
  // Body refers twice to footnote 2; footnote 2 holds text box 3; header 5
  // refers to footnote 6, which is not reachable from the body; footnote 2 as
  // an endnote reference still counts; comment 7 is never a note.
  Document doc = doc_of({pblock("body text |and |again |", {note_ref(2), note_ref(2), note_ref(7)})});
  put_part(doc, 2, PartKind::Endnote, {pblock("note words |", {text_box_shape(3)})});
  put_part(doc, 3, PartKind::TextBox, {pblock("boxed")});
  put_part(doc, 5, PartKind::Header, {pblock("header |", {note_ref(6)})});
  put_part(doc, 6, PartKind::Footnote, {pblock("only from header")});
  put_part(doc, 7, PartKind::Comment, {pblock("comment")});
  EXPECT_EQ(document_word_count(doc), 4u + 2u + 1u);

  const auto stories = collect_linked_stories(doc, {StoryRef::body()}, object_story_links);
  const std::vector<StoryRef> expected{StoryRef::body(), StoryRef::of_part(2), StoryRef::of_part(3)};
  EXPECT_EQ(stories, expected);
}

TEST(CollectLinkedStories, RootsKeptBreadthFirstAndMissingPartsStay) {
  Document doc = doc_of({pblock("|x|", {text_box_shape(10), note_ref(11)})});
  put_part(doc, 10, PartKind::TextBox, {pblock("|", {note_ref(12)})});
  put_part(doc, 11, PartKind::Footnote, {pblock("n")});
  put_part(doc, 12, PartKind::Footnote, {pblock("m")});
  const std::vector<StoryRef> roots{StoryRef::body(), StoryRef::of_part(99), StoryRef::body()};
  const std::vector<StoryRef> expected{StoryRef::body(),     StoryRef::of_part(99), StoryRef::body(),
                                       StoryRef::of_part(10), StoryRef::of_part(11), StoryRef::of_part(12)};
  EXPECT_EQ(collect_linked_stories(doc, roots, object_story_links), expected);
  const std::vector<StoryRef> boxes_only{StoryRef::body(), StoryRef::of_part(10)};
  EXPECT_EQ(collect_linked_stories(doc, {StoryRef::body()}, object_text_box_links), boxes_only);
}

}  // namespace
}  // namespace inkwright::doc
