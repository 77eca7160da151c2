// Story plain text, paragraph paths between positions, stepping by paragraph,
// and the reading-order visit of the body with its text boxes.
#include <doc/story_text.h>

#include <gtest/gtest.h>

#include <doc/walks.h>

#include "walk_fixtures.h"

namespace inkwright::doc {
namespace {

using testing::doc_of;
using testing::field_end;
using testing::nested_tables;
using testing::note_ref;
using testing::one_cell_table;
using testing::para_of;
using testing::pblock;
using testing::put_part;
using testing::text_box_shape;

BlockPtr two_cell_row(BlockList first, BlockList second) {
  Table t;
  Row row;
  Cell a, b;
  a.blocks = std::move(first);
  b.blocks = std::move(second);
  row.cells = {std::move(a), std::move(b)};
  t.rows.push_back(std::move(row));
  return make_block(std::move(t));
}

TEST(StoryPlainText, Layouts) {
  InlineObject::Field field;
  field.result = "42";
  InlineObject::Ruby ruby;
  ruby.base = "kan";
  InlineObject::Opaque opaque;
  opaque.text = "[x]";
  struct Case {
    const char* name;
    BlockList body;
    std::string text;
  };
  const Case cases[] = {
      {"empty paragraph between", {pblock("a"), pblock(""), pblock("b")}, "a\n\nb"},
      {"table row then empty paragraph",
       {two_cell_row({pblock("x")}, {pblock("y"), pblock("z")}), pblock("")},
       "x\ty z\n"},
      {"trailing newlines of a cell dropped", {two_cell_row({pblock("x"), pblock("")}, {pblock("")})}, "x\t"},
      {"object texts",
       {pblock("p|q|r|s|t|u", {field, ruby, InlineObject::PositionalTab{}, opaque, note_ref(3)})},
       "p42qkanr\ts[x]tu"},
      // The two-cell table is the seventeenth in the chain: its cells are
      // empty but still give their tab.
      {"cells of the seventeenth nested table are empty",
       {nested_tables(16, {two_cell_row({pblock("deep")}, {pblock("er")})})}, "\t"},
      {"sixteen nested tables still give text", {nested_tables(15, {two_cell_row({pblock("deep")}, {pblock("er")})})},
       "deep\ter"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(story_plain_text(doc_of(c.body), StoryRef::body(), TextMode::Plain), c.text);
  }
}

TEST(StoryPlainText, Modes) {
  Paragraph p = para_of("keepgonekept");
  CharProps deleted;
  deleted.del = 0;
  CharProps symbol;
  symbol.font = "Symbol";
  p.runs = {doc::Run{4, CharProps{}}, doc::Run{4, deleted}, doc::Run{4, symbol}};
  Document doc = doc_of({make_block(p)});
  doc.revisions.resize(1);
  EXPECT_EQ(story_plain_text(doc, StoryRef::body(), TextMode::Plain), "keepgonekept");
  EXPECT_EQ(story_plain_text(doc, StoryRef::body(), TextMode::WithoutDeletions), "keepkept");
  // Symbol's "a" shows a Greek alpha.
  EXPECT_EQ(story_plain_text(doc, StoryRef::body(), TextMode::SymbolsMapped),
            "keepgone\xCE\xBA\xCE\xB5\xCF\x80\xCF\x84");
  EXPECT_EQ(story_plain_text(doc, StoryRef::of_part(9), TextMode::Plain), "");
}

Pos at(Path path, std::uint64_t off) { return Pos{StoryRef::body(), std::move(path), off}; }

// 0 "p0", 1 table [[("a"), (nested [[("n")]], "b")]], 2 "p2", 3 "p3"
Document walk_doc() {
  return doc_of({pblock("p0"), two_cell_row({pblock("a")}, {one_cell_table({pblock("n")}), pblock("b")}),
                 pblock("p2"), pblock("p3")});
}

TEST(ParagraphPaths, InRangeAndSelected) {
  const Document doc = walk_doc();
  struct Case {
    const char* name;
    Pos a, b;
    std::vector<Path> in_range;
    std::vector<Path> selected;
  };
  const Case cases[] = {
      {"caret", at({2}, 1), at({2}, 1), {{2}}, {{2}}},
      {"ends reversed, to the start of p3", at({3}, 0), at({0}, 1), {{0}, {1, 0, 0, 0}, {1, 0, 1, 0, 0, 0, 0}, {1, 0, 1, 1}, {2}, {3}},
       {{0}, {1, 0, 0, 0}, {1, 0, 1, 0, 0, 0, 0}, {1, 0, 1, 1}, {2}}},
      {"inside the second cell", at({1, 0, 1, 0, 0, 0, 0}, 0), at({1, 0, 1, 1}, 1), {{1, 0, 1, 0, 0, 0, 0}, {1, 0, 1, 1}},
       {{1, 0, 1, 0, 0, 0, 0}, {1, 0, 1, 1}}},
      {"from a cell to the body", at({1, 0, 1, 1}, 1), at({2}, 0), {{1, 0, 1, 1}, {2}}, {{1, 0, 1, 1}}},
      {"other story", at({0}, 0), Pos{StoryRef::of_part(1), {0}, 0}, {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(paragraph_paths_in_range(doc, c.a, c.b), c.in_range);
    EXPECT_EQ(selected_paragraph_paths(doc, c.a, c.b), c.selected);
  }
}

TEST(ParagraphPaths, SteppingAndSmallConstructors) {
  const Document doc = walk_doc();
  const StoryRef body = StoryRef::body();
  EXPECT_EQ(next_paragraph_path(doc, body, {1, 0, 0, 0}), (Path{1, 0, 1, 0, 0, 0, 0}));
  EXPECT_EQ(previous_paragraph_path(doc, body, {2}), (Path{1, 0, 1, 1}));
  EXPECT_EQ(next_paragraph_path(doc, body, {3}), std::nullopt);
  EXPECT_EQ(previous_paragraph_path(doc, body, {0}), std::nullopt);
  EXPECT_EQ(next_paragraph_path(doc, body, {1}), std::nullopt);  // a table, not a paragraph
  EXPECT_EQ(next_paragraph_path(doc, StoryRef::of_part(4), {0}), std::nullopt);

  EXPECT_EQ(enclosing_cell({4}), std::nullopt);
  EXPECT_EQ(enclosing_cell({2, 1, 0, 3}), (CellAddress{{2}, 1, 0}));
  EXPECT_EQ(sibling_path({1, 0, 2, 5}, 7), (Path{1, 0, 2, 7}));
  EXPECT_EQ(sibling_path({}, 7), Path{});
  EXPECT_EQ(top_level_path(3), Path{3});
  EXPECT_EQ(body_position(3, 5), at({3}, 5));
}

TEST(SkipFieldEnds, MovesOnlyPastFieldEnds) {
  const Document doc = doc_of({pblock("ab|||c", {field_end(), field_end(), note_ref(1)})});
  struct Case {
    std::uint64_t off;
    std::uint64_t expected;
  };
  const Case cases[] = {{2, 8}, {5, 8}, {8, 8}, {0, 0}, {11, 11}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.off);
    EXPECT_EQ(skip_field_ends(doc, at({0}, c.off)).off, c.expected);
  }
  EXPECT_EQ(skip_field_ends(doc, at({5}, 2)), at({5}, 2));
}

TEST(VisitBodyParagraphs, EntersTextBoxesOnRequestUnderTheGuard) {
  // Body block 1 shows box 10, which shows itself and box 11; box 11 refers
  // to footnote 7.
  Document doc = doc_of({pblock("x"), pblock("|", {text_box_shape(10)})});
  put_part(doc, 10, PartKind::TextBox, {pblock("||", {text_box_shape(10), text_box_shape(11)})});
  put_part(doc, 11, PartKind::TextBox, {pblock("|", {note_ref(7)})});
  put_part(doc, 12, PartKind::Header, {pblock("|", {note_ref(8)})});

  std::vector<std::pair<std::size_t, std::size_t>> seen;
  visit_body_paragraphs(doc, [&](std::size_t block, const Paragraph& p, std::size_t j) {
    seen.emplace_back(block, p.objects.size() * 10 + j);
    return true;
  });
  // (block, objects*10 + index): the body shape, box 10's two shapes, box 11's note.
  const std::vector<std::pair<std::size_t, std::size_t>> expected{{1, 10}, {1, 20}, {1, 21}, {1, 10}};
  EXPECT_EQ(seen, expected);

  std::size_t calls = 0;
  visit_body_paragraphs(doc, [&](std::size_t, const Paragraph&, std::size_t) { return ++calls, false; });
  EXPECT_EQ(calls, 1u);

  StoryGuard guard;
  EXPECT_EQ(text_box_note_refs(doc, 10, guard), std::vector<std::uint32_t>{7});
  EXPECT_TRUE(guard.entered.empty());
  EXPECT_TRUE(text_box_note_refs(doc, 12, guard).empty());  // a header, not a text box
}

}  // namespace
}  // namespace inkwright::doc
