// Block insertion and removal, copying ranges into fragments and pasting them
// back (text boxes included), and fragments from and to plain text.
#include <doc/fragments.h>

#include <gtest/gtest.h>

#include <doc/block_tree.h>
#include <doc/story.h>

#include "test_helpers.h"

namespace inkwright::doc {
namespace {

using testing::grid_table;
using testing::para_block;

Pos at(Path path, std::uint64_t off) { return Pos{StoryRef::body(), std::move(path), off}; }

Document doc_of(BlockList blocks) {
  Document d = document_new();
  d.body = std::move(blocks);
  return d;
}

std::vector<std::string> texts(const std::vector<Block>& blocks) {
  std::vector<std::string> out;
  for (const Block& b : blocks) out.push_back(b.paragraph() ? b.paragraph()->text : "<table>");
  return out;
}

std::vector<std::string> texts(const BlockList& blocks) {
  std::vector<std::string> out;
  for (const BlockPtr& b : blocks) out.push_back(b->paragraph() ? b->paragraph()->text : "<table>");
  return out;
}

/// A table nested `depth` levels deep (counting itself).
Table nested_table(std::size_t depth) {
  Table t = grid_table(1, 1);
  if (depth > 1) {
    t.rows[0].cells[0].blocks.insert(t.rows[0].cells[0].blocks.begin(), make_block(nested_table(depth - 1)));
  }
  return t;
}

InlineObject shape_with_story(std::uint32_t id) {
  InlineObject::Shape s;
  s.story = id;
  return s;
}

Paragraph para_with_object(std::string_view before, InlineObject obj) {
  Paragraph p = paragraph_with_text(before, CharProps{});
  EXPECT_TRUE(para_insert_object(p, p.text.size(), std::move(obj), CharProps{}));
  return p;
}

std::optional<std::uint32_t> first_shape_story(const Paragraph& p) {
  for (const InlineObject& o : p.objects) {
    if (const auto* s = o.get<InlineObject::Shape>()) return s->story;
  }
  return std::nullopt;
}

TEST(InsertBlock, NestingLimit) {
  struct Case {
    std::size_t outer_levels;
    std::size_t table_depth;
    bool ok;
  };
  const Case cases[] = {{0, 24, true}, {0, 25, false}, {1, 23, true}, {1, 24, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.outer_levels) + "+" + std::to_string(c.table_depth));
    Document d = doc_of({make_block(grid_table(1, 1))});
    const Path path = c.outer_levels == 0 ? Path{0} : Path{0, 0, 0, 0};
    auto r = insert_block(d, StoryRef::body(), path, Block(nested_table(c.table_depth)));
    EXPECT_EQ(r.has_value(), c.ok);
    if (!r) {
      EXPECT_EQ(r.error().message(), "tables can't nest more than 24 deep");
    }
  }
}

TEST(InsertBlock, IndexBounds) {
  Document d = doc_of({para_block("a"), para_block("b")});
  ASSERT_TRUE(insert_block(d, StoryRef::body(), {2}, Block(paragraph_with_text("c", CharProps{}))));
  EXPECT_EQ(texts(d.body), (std::vector<std::string>{"a", "b", "c"}));
  auto r = insert_block(d, StoryRef::body(), {4}, Block(paragraph_new()));
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().message(), "no paragraph at 4");
  auto missing = insert_block(d, StoryRef::of_part(9), {0}, Block(paragraph_new()));
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error(), EditError::no_story(StoryRef::of_part(9)));
}

TEST(RemoveBlock, KeepsStoriesWellFormed) {
  Document only = doc_of({para_block("a")});
  auto r = remove_block(only, StoryRef::body(), {0});
  ASSERT_TRUE(r);
  EXPECT_EQ(texts(only.body), (std::vector<std::string>{""}));

  Document after_table = doc_of({para_block("a"), make_block(grid_table(1, 1)), para_block("z")});
  const Document snapshot = after_table;
  auto z = remove_block(after_table, StoryRef::body(), {2});
  ASSERT_TRUE(z);
  EXPECT_EQ(texts(after_table.body), (std::vector<std::string>{"a", "<table>", ""}));
  // The snapshot still holds the block: the result is an independent copy.
  ASSERT_TRUE(z->paragraph());
  z->paragraph()->text = "changed";
  EXPECT_EQ(snapshot.body[2]->paragraph()->text, "z");

  EXPECT_FALSE(remove_block(after_table, StoryRef::body(), {3}));
}

TEST(ReplaceStoryBlocks, EmptyAndMissing) {
  Document d = doc_of({para_block("a"), para_block("b")});
  ASSERT_TRUE(replace_story_blocks(d, StoryRef::body(), {}));
  EXPECT_EQ(texts(d.body), (std::vector<std::string>{""}));
  auto r = replace_story_blocks(d, StoryRef::of_part(2), {para_block("x")});
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().message(), "no story Part(2)");
}

TEST(CopyRange, Shapes) {
  Paragraph first = paragraph_with_text("Hello world", CharProps{});
  Paragraph last = paragraph_with_text("Good night", CharProps{});
  last.section = SectionProps{};
  const Document d = doc_of({make_block(std::move(first)), make_block(grid_table(2, 2)), make_block(std::move(last))});
  struct Case {
    const char* name;
    Pos a, b;
    std::vector<std::string> want;
    bool last_has_section;
  };
  const Case cases[] = {
      {"inside one paragraph", at({0}, 6), at({0}, 9), {"wor"}, false},
      {"reaching the end keeps the section", at({2}, 5), at({2}, 10), {"night"}, true},
      {"over a table", at({2}, 4), at({0}, 6), {"world", "<table>", "Good"}, false},
      {"into a table", at({0}, 6), at({1, 0, 1, 0}, 2), {"world", "0,0", "0,"}, false},
      {"different stories", at({0}, 0), Pos{StoryRef::of_part(1), {0}, 0}, {}, false},
      {"missing list", at({7, 0, 0, 0}, 0), at({7, 0, 0, 1}, 0), {}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const BlockFragment f = copy_range(d, c.a, c.b);
    EXPECT_EQ(texts(f.blocks), c.want);
    if (!f.blocks.empty() && f.blocks.back().paragraph()) {
      EXPECT_EQ(f.blocks.back().paragraph()->section.has_value(), c.last_has_section);
    }
  }
  // The source is untouched.
  EXPECT_EQ(d.body[0]->paragraph()->text, "Hello world");
}

TEST(CopyRange, DropsHalfControls) {
  Paragraph p = paragraph_with_text("a", CharProps{});
  ASSERT_TRUE(para_insert_object(p, 1, InlineObject::ControlStart{new_content_control(ControlRichText{})}, {}));
  ASSERT_TRUE(para_insert_text(p, 4, "bc", {}));
  ASSERT_TRUE(para_insert_object(p, 6, InlineObject::ControlEnd{}, {}));
  Table t = grid_table(1, 1);
  t.controls.open.push_back(new_content_control(ControlRichText{}));
  const Document d = doc_of({make_block(std::move(p)), make_block(std::move(t)),
                             make_block(para_with_object("x", InlineObject::ControlEnd{}))});

  const BlockFragment half = copy_range(d, at({0}, 0), at({0}, 6));
  ASSERT_EQ(half.blocks.size(), 1u);
  EXPECT_EQ(half.blocks[0].paragraph()->text, "abc");
  EXPECT_TRUE(half.blocks[0].paragraph()->objects.empty());

  const BlockFragment whole = copy_range(d, at({0}, 0), at({2}, 1));
  ASSERT_EQ(whole.blocks.size(), 3u);
  EXPECT_EQ(whole.blocks[0].paragraph()->objects.size(), 2u);
  EXPECT_TRUE(whole.blocks[1].table()->controls.open.empty());
  EXPECT_EQ(whole.blocks[2].paragraph()->text, "x");

  const BlockFragment both = copy_range(d, at({0}, 0), at({2}, 4));
  EXPECT_EQ(both.blocks[1].table()->controls.open.size(), 1u);
  EXPECT_EQ(both.blocks[2].paragraph()->objects.size(), 1u);
}

TEST(Fragments, TextBoxesTravelAndArePastedAsNewStories) {
  Document d = doc_of({para_block("intro")});
  // Box 5 holds a shape pointing to box 6; 7 is a header, never carried.
  const std::uint32_t inner = 6, outer = 5;
  d.parts.emplace(inner, Part{PartKind::TextBox, {para_block("inner text")}, {}});
  TextBody body;
  body.vert = 1;
  body.next = 6;
  d.parts.emplace(outer, Part{PartKind::TextBox, {make_block(para_with_object("outer ", shape_with_story(inner)))}, body});
  d.parts.emplace(7, Part{PartKind::Header, {para_block("hdr")}, {}});
  d.body.push_back(make_block(para_with_object("see ", shape_with_story(outer))));
  d.body.push_back(make_block(para_with_object("hdr ", shape_with_story(7))));

  const BlockFragment f = copy_range(d, at({1}, 0), at({2}, 7));
  EXPECT_EQ(f.parts.size(), 2u);
  EXPECT_TRUE(f.parts.contains(inner) && f.parts.contains(outer));
  // Parts share their blocks with the source.
  EXPECT_EQ(f.parts.at(inner).blocks[0], d.parts.at(inner).blocks[0]);

  const std::size_t parts_before = d.parts.size();
  std::set<std::uint32_t> pasted;
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    auto r = insert_blocks_at(d, at({0}, 5), f);
    ASSERT_TRUE(r) << r.error().message();
    const Paragraph& p = *d.body[0]->paragraph();
    const auto box = first_shape_story(p);
    ASSERT_TRUE(box);
    EXPECT_NE(*box, outer);
    EXPECT_TRUE(pasted.insert(*box).second);
    const Part& copy = d.parts.at(*box);
    EXPECT_EQ(copy.kind, PartKind::TextBox);
    EXPECT_EQ(copy.body.vert, 1);
    EXPECT_FALSE(copy.body.next);
    const auto nested = first_shape_story(*copy.blocks[0]->paragraph());
    ASSERT_TRUE(nested);
    EXPECT_NE(*nested, inner);
    EXPECT_EQ(d.parts.at(*nested).blocks[0]->paragraph()->text, "inner text");
    // A header is not a text box: the pasted shape loses the reference.
    EXPECT_FALSE(first_shape_story(*d.body[1]->paragraph()));
  }
  EXPECT_EQ(d.parts.size(), parts_before + 4);
}

TEST(Fragments, PastedStoriesAreBounded) {
  // A box that contains itself stops after the depth limit.
  Document d = doc_of({para_block("x")});
  d.parts.emplace(1, Part{PartKind::TextBox, {make_block(para_with_object("loop", shape_with_story(1)))}, {}});
  BlockFragment f;
  f.blocks.emplace_back(para_with_object("", shape_with_story(1)));
  ASSERT_TRUE(insert_blocks_at(d, at({0}, 0), f));
  EXPECT_EQ(d.parts.size(), 1u + kMaxPastedStoryDepth);

  // Many shapes: at most 4096 stories per paste.
  Document many = doc_of({para_block("x")});
  many.parts.emplace(1, Part{PartKind::TextBox, {para_block("box")}, {}});
  Paragraph shapes = paragraph_new();
  for (int i = 0; i < 4100; ++i) ASSERT_TRUE(para_insert_object(shapes, shapes.text.size(), shape_with_story(1), {}));
  BlockFragment g;
  g.blocks.emplace_back(std::move(shapes));
  ASSERT_TRUE(insert_blocks_at(many, at({0}, 0), g));
  EXPECT_EQ(many.parts.size(), 1u + kMaxPastedStories);
  const Paragraph& p = *many.body[0]->paragraph();
  EXPECT_TRUE(p.objects[4095].get<InlineObject::Shape>()->story);
  EXPECT_FALSE(p.objects[4096].get<InlineObject::Shape>()->story);
}

TEST(InsertBlocksAt, SingleParagraphJoinsInPlace) {
  Paragraph x = paragraph_with_text("Hello world", CharProps{});
  x.props.style = "Body";
  x.section = SectionProps{};
  Document d = doc_of({make_block(std::move(x))});
  BlockFragment f;
  Paragraph item = paragraph_with_text("big ", testing::bold());
  item.props.style = "Other";
  item.section = SectionProps{};
  f.blocks.emplace_back(std::move(item));
  auto r = insert_blocks_at(d, at({0}, 6), f);
  ASSERT_TRUE(r);
  EXPECT_EQ(*r, at({0}, 10));
  ASSERT_EQ(d.body.size(), 1u);
  const Paragraph& p = *d.body[0]->paragraph();
  EXPECT_EQ(p.text, "Hello big world");
  EXPECT_EQ(p.props.style, std::optional<std::string>("Body"));
  EXPECT_TRUE(p.section);
  EXPECT_EQ(f.blocks[0].paragraph()->text, "big ");
}

TEST(InsertBlocksAt, SeveralItems) {
  struct Case {
    const char* name;
    bool x_has_props;
    std::vector<std::string> want;
    Pos result;
    std::optional<std::string> first_style;
  };
  const Case cases[] = {
      {"X without props", false, {"XXA", "B", "CYY"}, at({2}, 1), "StyleA"},
      {"X with props", true, {"XXA", "B", "CYY"}, at({2}, 1), "Mine"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Paragraph x = paragraph_with_text("XXYY", CharProps{});
    if (c.x_has_props) x.props.style = "Mine";
    x.section = SectionProps{};
    Document d = doc_of({make_block(std::move(x)), para_block("after")});
    BlockFragment f;
    for (const char* s : {"A", "B", "C"}) {
      Paragraph p = paragraph_with_text(s, CharProps{});
      p.props.style = std::string("Style") + s;
      f.blocks.emplace_back(std::move(p));
    }
    auto r = insert_blocks_at(d, at({0}, 2), f);
    ASSERT_TRUE(r) << r.error().message();
    EXPECT_EQ(*r, c.result);
    EXPECT_EQ(texts(d.body), (std::vector<std::string>{c.want[0], c.want[1], c.want[2], "after"}));
    EXPECT_EQ(d.body[0]->paragraph()->props.style, c.first_style);
    EXPECT_EQ(d.body[2]->paragraph()->props.style, std::optional<std::string>("StyleC"));
    EXPECT_FALSE(d.body[0]->paragraph()->section);
    EXPECT_TRUE(d.body[2]->paragraph()->section);
  }
}

TEST(InsertBlocksAt, UntouchedBlocksStayShared) {
  Document d = doc_of({para_block("p0"), make_block(grid_table(2, 2)), para_block("p2"), para_block("p3")});
  const Document snapshot = d;
  BlockFragment f;
  f.blocks.emplace_back(paragraph_with_text("A", CharProps{}));
  f.blocks.emplace_back(paragraph_with_text("B", CharProps{}));
  ASSERT_TRUE(insert_blocks_at(d, at({2}, 1), f));
  EXPECT_EQ(texts(d.body), (std::vector<std::string>{"p0", "<table>", "pA", "B2", "p3"}));
  EXPECT_EQ(d.body[0], snapshot.body[0]);
  EXPECT_EQ(d.body[1], snapshot.body[1]);
  EXPECT_EQ(d.body[4], snapshot.body[3]);
  EXPECT_EQ(snapshot.body[2]->paragraph()->text, "p2");
}

TEST(InsertBlocksAt, TablesAndEdges) {
  // A single table goes between the head and the tail.
  Document d = doc_of({para_block("headtail")});
  BlockFragment t;
  t.blocks.emplace_back(grid_table(1, 1));
  auto r = insert_blocks_at(d, at({0}, 4), t);
  ASSERT_TRUE(r);
  EXPECT_EQ(*r, at({2}, 0));
  EXPECT_EQ(texts(d.body), (std::vector<std::string>{"head", "<table>", "tail"}));

  // Empty fragment: nothing happens, even at a position that does not resolve.
  auto e = insert_blocks_at(d, at({42}, 0), BlockFragment{});
  ASSERT_TRUE(e);
  EXPECT_EQ(*e, at({42}, 0));
  auto missing = insert_blocks_at(d, at({42}, 0), t);
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error().message(), "no paragraph at 42");
  // A bad offset fails at the split.
  auto bad = insert_blocks_at(d, at({0}, 9), t);
  ASSERT_FALSE(bad);
}

TEST(InsertBlocksAt, DeepTablesAreFlattened) {
  struct Case {
    std::size_t levels;  // tables around the position
    std::uint64_t want_depth;
  };
  const Case cases[] = {{0, 3}, {22, 24}, {24, 24}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.levels);
    Document d = c.levels == 0 ? doc_of({para_block("p")}) : doc_of({make_block(nested_table(c.levels))});
    // The innermost cell's paragraph.
    Path probe;
    for (std::size_t i = 0; i < c.levels; ++i) probe.insert(probe.end(), {0, 0, 0});
    probe.push_back(0);
    ASSERT_TRUE(paragraph_at(d, StoryRef::body(), probe));
    BlockFragment f;
    f.blocks.emplace_back(nested_table(3));
    f.blocks.emplace_back(paragraph_with_text("end", CharProps{}));
    auto r = insert_blocks_at(d, Pos{StoryRef::body(), probe, 0}, f);
    ASSERT_TRUE(r) << r.error().message();
    const std::uint64_t depth = d.body[0]->table() ? table_nesting_depth(*d.body[0]->table()) : 0;
    if (c.levels == 0) {
      ASSERT_TRUE(d.body[1]->table());
      EXPECT_EQ(table_nesting_depth(*d.body[1]->table()), c.want_depth);
    } else {
      EXPECT_EQ(depth, c.want_depth);
    }
  }
}

TEST(Fragments, CopyAndPasteRoundTrip) {
  Document src = doc_of({para_block("one"), make_block(grid_table(2, 2)), para_block("two"), para_block("three")});
  const BlockFragment f = copy_range(src, at({0}, 0), at({3}, 5));
  Document dst = document_new();
  auto r = insert_blocks_at(dst, at({0}, 0), f);
  ASSERT_TRUE(r) << r.error().message();
  EXPECT_EQ(plain_text_of_blocks(body_fragment(dst).blocks), plain_text_of_blocks(body_fragment(src).blocks));
  EXPECT_EQ(*r, at({3}, 5));
}

TEST(FragmentText, FromPlainText) {
  struct Case {
    std::string_view text;
    std::vector<std::string> want;
  };
  const Case cases[] = {
      {"a\r\nb\r\n", {"a", "b", ""}},
      {"x\r\r", {"x"}},
      {"", {""}},
      {"p\xEF\xBF\xBCq\nr", {"pq", "r"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const Fragment f = blocks_from_plain_text(c.text);
    EXPECT_EQ(texts(f.blocks), c.want);
    EXPECT_TRUE(f.parts.empty());
  }
  EXPECT_EQ(plain_text_of_blocks(blocks_from_plain_text("a\nb").blocks), "a\nb");
}

TEST(FragmentText, SingleEquation) {
  auto equation_para = [](std::string before, std::string after) {
    Paragraph p = paragraph_with_text(before, CharProps{});
    InlineObject::Equation eq;
    eq.linear = "x^2";
    eq.display = true;
    EXPECT_TRUE(para_insert_object(p, p.text.size(), eq, {}));
    EXPECT_TRUE(para_insert_text(p, p.text.size(), after, {}));
    return p;
  };
  std::vector<Block> ok;
  ok.emplace_back(equation_para("  ", "\xC2\xA0"));
  ok.emplace_back(paragraph_with_text("   ", CharProps{}));
  EXPECT_EQ(single_equation_of_fragment(ok), (std::optional<std::pair<std::string, bool>>{{"x^2", true}}));

  std::vector<Block> table_first = ok;
  table_first.insert(table_first.begin(), Block(grid_table(1, 1)));
  std::vector<Block> letter;
  letter.emplace_back(equation_para(" ", "a"));
  std::vector<Block> two = ok;
  two.emplace_back(equation_para("", ""));
  std::vector<Block> not_equation;
  not_equation.emplace_back(para_with_object(" ", shape_with_story(1)));
  for (const auto* blocks : {&table_first, &letter, &two, &not_equation}) EXPECT_FALSE(single_equation_of_fragment(*blocks));
}

TEST(FragmentText, AppendRenumbersParts) {
  Fragment target;
  target.blocks.emplace_back(paragraph_with_text("t", CharProps{}));
  target.blocks.emplace_back(paragraph_new());
  target.parts.emplace(7, Part{PartKind::TextBox, {para_block("seven")}, {}});
  Fragment source;
  InlineObject::Group group;
  InlineObject::Group inner_group;
  inner_group.children.push_back(GroupChild{0, 0, shape_with_story(5)});
  group.children.push_back(GroupChild{0, 0, InlineObject(inner_group)});
  Paragraph p = para_with_object("s", shape_with_story(5));
  ASSERT_TRUE(para_insert_object(p, p.text.size(), group, {}));
  source.blocks.emplace_back(std::move(p));
  source.parts.emplace(1, Part{PartKind::Footnote, {para_block("one")}, {}});
  source.parts.emplace(5, Part{PartKind::TextBox, {make_block(para_with_object("", shape_with_story(1)))}, {}});
  const BlockPtr shared_block = source.parts.at(5).blocks[0];

  append_fragment(target, std::move(source));
  EXPECT_EQ(texts(target.blocks), (std::vector<std::string>{"t", "s\xEF\xBF\xBC\xEF\xBF\xBC", ""}));
  EXPECT_EQ((std::vector<std::uint32_t>{7, 8, 9}), [&] {
    std::vector<std::uint32_t> ids;
    for (const auto& [id, part] : target.parts) ids.push_back(id);
    return ids;
  }());
  const Paragraph& got = *target.blocks[1].paragraph();
  EXPECT_EQ(first_shape_story(got), std::optional<std::uint32_t>(9));
  const auto& nested = got.objects[1].get<InlineObject::Group>()->children[0].obj.get<InlineObject::Group>()->children[0];
  EXPECT_EQ(nested.obj.get<InlineObject::Shape>()->story, std::optional<std::uint32_t>(9));
  EXPECT_EQ(first_shape_story(*target.parts.at(9).blocks[0]->paragraph()), std::optional<std::uint32_t>(8));
  // The source part's block was shared: the renumbering copied it.
  EXPECT_EQ(first_shape_story(*shared_block->paragraph()), std::optional<std::uint32_t>(1));

  std::set<std::uint32_t> notes;
  note_part_ids(target.parts, true, false, notes);
  EXPECT_EQ(notes, (std::set<std::uint32_t>{8}));
}

TEST(FragmentText, AppendEdgeCases) {
  Fragment only_empty;
  only_empty.blocks.emplace_back(paragraph_new());
  Fragment one;
  one.blocks.emplace_back(paragraph_with_text("x", CharProps{}));
  append_fragment(only_empty, std::move(one));
  // The target's only block is kept; the source gains an empty paragraph.
  EXPECT_EQ(texts(only_empty.blocks), (std::vector<std::string>{"", "x", ""}));
  append_fragment(only_empty, Fragment{});
  EXPECT_EQ(only_empty.blocks.size(), 3u);

  Fragment full;
  full.parts.emplace(std::numeric_limits<std::uint32_t>::max(), Part{});
  Fragment src;
  src.blocks.emplace_back(paragraph_new());
  src.parts.emplace(3, Part{PartKind::Endnote, {}, {}});
  append_fragment(full, std::move(src));
  EXPECT_EQ(full.parts.size(), 1u);
  EXPECT_EQ(full.parts.begin()->second.kind, PartKind::Endnote);
}

}  // namespace
}  // namespace inkwright::doc
