// Range editing: deletion across paragraphs, tables, cells and section
// breaks, content-control marks, formatting, splitting and sharing.
#include <doc/range_edit.h>

#include <gtest/gtest.h>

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

const Paragraph& para(const Document& d, const Path& path) {
  const Paragraph* p = paragraph_at(d, StoryRef::body(), path);
  if (!p) throw std::runtime_error("no paragraph");
  return *p;
}

std::vector<std::string> body_texts(const Document& d) {
  std::vector<std::string> out;
  for (const BlockPtr& b : d.body) out.push_back(b->paragraph() ? b->paragraph()->text : "<table>");
  return out;
}

InlineObject control_start() { return InlineObject::ControlStart{new_content_control(ControlRichText{})}; }
InlineObject control_end() { return InlineObject::ControlEnd{}; }

/// A paragraph built from pieces where "[" is a control start and "]" an end.
BlockPtr marked_para(std::string_view spec) {
  Paragraph p = paragraph_new();
  for (char ch : spec) {
    if (ch == '[' || ch == ']') {
      EXPECT_TRUE(para_insert_object(p, p.text.size(), ch == '[' ? control_start() : control_end(), CharProps{}));
    } else {
      EXPECT_TRUE(para_insert_text(p, p.text.size(), std::string(1, ch), CharProps{}));
    }
  }
  return make_block(std::move(p));
}

/// The text with placeholders shown as [ and ].
std::string shown(const Paragraph& p) {
  std::string out;
  std::size_t obj = 0;
  for (std::size_t i = 0; i < p.text.size();) {
    if (p.text.compare(i, 3, kObjectChar) == 0) {
      out += p.objects.at(obj++).is<InlineObject::ControlStart>() ? '[' : ']';
      i += 3;
    } else {
      out += p.text[i++];
    }
  }
  return out;
}

TEST(RangeDelete, WithinOneParagraph) {
  struct Case {
    std::uint64_t a, b;
    std::string want;
  };
  const Case cases[] = {{2, 5, "he world"}, {5, 2, "he world"}, {0, 11, ""}, {4, 4, "hello world"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.a) + "-" + std::to_string(c.b));
    Document d = doc_of({para_block("hello world")});
    auto r = delete_range(d, at({0}, c.a), at({0}, c.b));
    ASSERT_TRUE(r) << r.error().message();
    EXPECT_EQ(*r, at({0}, std::min(c.a, c.b)));
    EXPECT_EQ(para(d, {0}).text, c.want);
  }
}

TEST(RangeDelete, Errors) {
  Document d = doc_of({para_block("h\xC3\xA9llo"), make_block(grid_table(1, 1))});
  d.parts.emplace(3, Part{PartKind::Header, {para_block("x")}, {}});
  struct Case {
    const char* name;
    Pos a, b;
    std::string message;
  };
  const Case cases[] = {
      {"stories", at({0}, 0), Pos{StoryRef::of_part(3), {0}, 0}, "range spans stories"},
      {"inside a character", at({0}, 2), at({0}, 4), "offset 2 is not a character boundary in the paragraph"},
      {"past the end", at({0}, 0), at({0}, 7), "offset 7 is not a character boundary in the paragraph"},
      {"a table", at({0}, 0), at({1}, 0), "no paragraph at 1"},
      {"missing", at({0}, 0), at({5, 0, 0, 0}, 0), "no paragraph at 5/0/0/0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Document copy = d;
    auto r = delete_range(copy, c.a, c.b);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().message(), c.message);
    EXPECT_TRUE(blocks_equal(copy.body, d.body));
  }
}

TEST(RangeDelete, JoinsSiblingsOverATable) {
  Paragraph first = paragraph_with_text("Hello world", CharProps{});
  first.props.style = "Heading1";
  Paragraph last = paragraph_with_text("Good night", testing::bold());
  last.section = SectionProps{};
  last.section->headers.default_ = 4;
  Document d = doc_of({make_block(std::move(first)), make_block(grid_table(2, 2)), make_block(std::move(last)),
                       para_block("after")});
  auto r = delete_range(d, at({2}, 5), at({0}, 6));  // reversed ends
  ASSERT_TRUE(r) << r.error().message();
  EXPECT_EQ(*r, at({0}, 6));
  EXPECT_EQ(body_texts(d), (std::vector<std::string>{"Hello night", "after"}));
  const Paragraph& p = para(d, {0});
  EXPECT_EQ(p.props.style, std::optional<std::string>("Heading1"));
  ASSERT_TRUE(p.section);
  EXPECT_EQ(p.section->headers.default_, std::optional<std::uint32_t>(4));
  ASSERT_EQ(p.runs.size(), 2u);
  EXPECT_EQ(p.runs[1].props.bold, std::optional<bool>(true));
}

TEST(RangeDelete, SectionBreaksFillHeaderReferences) {
  // Removed sections later in the document win over earlier ones and over
  // the first paragraph's own; references already set stay.
  Paragraph a = paragraph_with_text("aaa", CharProps{});
  a.section = SectionProps{};
  a.section->headers.default_ = 10;
  a.section->footers.even = 30;
  Paragraph b = paragraph_with_text("bbb", CharProps{});
  b.section = SectionProps{};
  b.section->headers.default_ = 11;
  b.section->footers.first = 20;
  Document d = doc_of({make_block(std::move(a)), make_block(std::move(b)), para_block("ccc")});
  d.lastSection.headers.first = 5;
  d.lastSection.footers.first = 6;
  auto r = delete_range(d, at({0}, 1), at({2}, 1));
  ASSERT_TRUE(r);
  EXPECT_EQ(body_texts(d), (std::vector<std::string>{"acc"}));
  EXPECT_FALSE(para(d, {0}).section);
  EXPECT_EQ(d.lastSection.headers.default_, std::optional<std::uint32_t>(11));
  EXPECT_EQ(d.lastSection.headers.first, std::optional<std::uint32_t>(5));
  EXPECT_EQ(d.lastSection.footers.first, std::optional<std::uint32_t>(6));
  EXPECT_EQ(d.lastSection.footers.even, std::optional<std::uint32_t>(30));
}

TEST(RangeDelete, TablesAndCells) {
  struct Case {
    const char* name;
    Pos a, b;
    std::vector<std::string> body;
    Pos result;
  };
  const Case cases[] = {
      // From the very start of a table into the paragraph after it.
      {"table start to after", at({1, 0, 0, 0}, 0), at({2}, 2), {"before", "ter"}, at({1}, 0)},
      // Before the table to the end of its last paragraph: the table goes and
      // the paragraph after it is joined.
      {"before to table end", at({0}, 3), at({1, 1, 1, 0}, 3), {"befafter"}, at({0}, 3)},
      // Inside the table (not its start): emptied, nothing removed or joined.
      {"table middle to after", at({1, 0, 1, 0}, 1), at({2}, 2), {"before", "<table>", "ter"}, at({1, 0, 1, 0}, 1)},
      {"two cells", at({1, 0, 0, 0}, 1), at({1, 1, 0, 0}, 2), {"before", "<table>", "after"}, at({1, 0, 0, 0}, 1)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Document d = doc_of({para_block("before"), make_block(grid_table(2, 2)), para_block("after")});
    auto r = delete_range(d, c.a, c.b);
    ASSERT_TRUE(r) << r.error().message();
    EXPECT_EQ(body_texts(d), c.body);
    EXPECT_EQ(*r, c.result);
  }
  // Two cells: both emptied as far as the range goes, no cell merged.
  Document d = doc_of({para_block("before"), make_block(grid_table(2, 2)), para_block("after")});
  ASSERT_TRUE(delete_range(d, at({1, 0, 0, 0}, 1), at({1, 1, 0, 0}, 2)));
  EXPECT_EQ(para(d, {1, 0, 0, 0}).text, "0");
  EXPECT_EQ(para(d, {1, 0, 1, 0}).text, "");
  EXPECT_EQ(para(d, {1, 1, 0, 0}).text, "0");
  EXPECT_EQ(para(d, {1, 1, 1, 0}).text, "1,1");
}

TEST(RangeDelete, RemovingCoveredTables) {
  // Both tables go; the caret lands on an existing paragraph.
  Document d = doc_of({para_block("x"), make_block(grid_table(1, 1)), make_block(grid_table(1, 1))});
  auto r = delete_range(d, at({1, 0, 0, 0}, 0), at({2, 0, 0, 0}, 3));
  ASSERT_TRUE(r) << r.error().message();
  EXPECT_EQ(body_texts(d), (std::vector<std::string>{"x"}));
  EXPECT_TRUE(paragraph_at(d, StoryRef::body(), r->path));

  // A list left ending with a table gets an empty paragraph.
  Document t = doc_of({make_block(grid_table(1, 1)), make_block(grid_table(1, 1)), make_block(grid_table(1, 1))});
  auto q = delete_range(t, at({1, 0, 0, 0}, 0), at({2, 0, 0, 0}, 3));
  ASSERT_TRUE(q) << q.error().message();
  EXPECT_EQ(body_texts(t), (std::vector<std::string>{"<table>", ""}));
  EXPECT_EQ(*q, at({1}, 0));
}

TEST(RangeDelete, ContentControlMarks) {
  struct Case {
    const char* name;
    std::vector<std::string> paras;
    Pos a, b;
    std::vector<std::string> want;
  };
  const Case cases[] = {
      {"start only kept", {"a[bc]d"}, at({0}, 0), at({0}, 5), {"[c]d"}},
      {"end only kept", {"a[bc]d"}, at({0}, 5), at({0}, 10), {"a[b]"}},
      {"whole control goes", {"a[bc]d"}, at({0}, 1), at({0}, 9), {"ad"}},
      {"moved to join point", {"xx", "[yy", "zz", "ww]"}, at({0}, 1), at({2}, 1), {"x[z", "ww]"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    BlockList blocks;
    for (const auto& s : c.paras) blocks.push_back(marked_para(s));
    Document d = doc_of(std::move(blocks));
    auto r = delete_range(d, c.a, c.b);
    ASSERT_TRUE(r) << r.error().message();
    std::vector<std::string> got;
    for (const BlockPtr& b : d.body) got.push_back(shown(*b->paragraph()));
    EXPECT_EQ(got, c.want);
  }
}

TEST(RangeDelete, MarkPairedWithTableControlStays) {
  // A control opened by the table wrap and closed inline after it.
  Table t = grid_table(1, 1);
  t.controls.open.push_back(new_content_control(ControlRichText{}));
  Document d = doc_of({make_block(std::move(t)), marked_para("ab]cd")});
  auto r = delete_range(d, at({1}, 0), at({1}, 6));
  ASSERT_TRUE(r) << r.error().message();
  EXPECT_EQ(shown(para(d, {1})), "]d");
}

TEST(RangeDelete, UntouchedBlocksStayShared) {
  BlockList blocks;
  for (int i = 0; i < 8; ++i) blocks.push_back(para_block("para " + std::to_string(i)));
  blocks.insert(blocks.begin() + 4, make_block(grid_table(2, 2)));
  Document d = doc_of(std::move(blocks));
  const Document snapshot = d;
  ASSERT_TRUE(delete_range(d, at({4, 1, 1, 0}, 0), at({4, 1, 1, 0}, 2)));
  ASSERT_TRUE(delete_range(d, at({6}, 1), at({7}, 2)));
  for (std::size_t i : {0u, 1u, 2u, 3u, 5u}) EXPECT_EQ(d.body[i], snapshot.body[i]) << i;
  EXPECT_NE(d.body[4], snapshot.body[4]);
  const Table& now = *d.body[4]->table();
  const Table& then = *snapshot.body[4]->table();
  EXPECT_EQ(now.rows[0].cells[0].blocks[0], then.rows[0].cells[0].blocks[0]);
  EXPECT_NE(now.rows[1].cells[1].blocks[0], then.rows[1].cells[1].blocks[0]);
  EXPECT_EQ(then.rows[1].cells[1].blocks[0]->paragraph()->text, "1,1");
  EXPECT_EQ(snapshot.body.size(), 9u);
  EXPECT_EQ(para(snapshot, {6}).text, "para 5");
}

TEST(RangeFormat, SkipsListsNestedTooDeep) {
  // 17 nested tables: the innermost cell list is level 17 and never listed.
  Table t = grid_table(1, 1);
  for (int i = 1; i < 17; ++i) {
    Table outer = grid_table(1, 1);
    outer.rows[0].cells[0].blocks.insert(outer.rows[0].cells[0].blocks.begin(), make_block(std::move(t)));
    t = std::move(outer);
  }
  Document d = doc_of({para_block("a"), make_block(std::move(t)), para_block("b")});
  ASSERT_TRUE(format_range(d, at({0}, 0), at({2}, 1), [](CharProps& p) { p.italic = true; }));
  Path deepest;
  for (int i = 0; i < 17; ++i) deepest.insert(deepest.end(), {i == 0 ? 1u : 0u, 0, 0});
  deepest.push_back(0);
  EXPECT_FALSE(para(d, deepest).mark.italic);
  deepest.resize(deepest.size() - 4);
  deepest.push_back(1);  // level 16: still reached
  EXPECT_EQ(para(d, deepest).mark.italic, std::optional<bool>(true));
}

TEST(RangeDeleteKeeping, CutsAroundKeptPlaceholders) {
  Paragraph p = marked_para("ab[cd]ef")->paragraph() ? *marked_para("ab[cd]ef")->paragraph() : paragraph_new();
  // Offsets: a0 b1 [2 c5 d6 ]7 e10 f11; keep 2 and an offset that is no placeholder.
  const std::uint64_t keep[] = {2, 5, 2};
  ASSERT_TRUE(para_delete_range_keeping(p, 12, 1, keep));
  EXPECT_EQ(shown(p), "a[");
}

TEST(RangeFormat, MarksOfWholeParagraphsOnly) {
  Paragraph linked = paragraph_with_text("cc", CharProps{});
  linked.mark.style = "Hyperlink";
  Document d = doc_of({para_block("aaaa"), para_block("bb"), make_block(std::move(linked))});
  auto r = format_range(d, at({0}, 2), at({2}, 2), [](CharProps& p) {
    p.bold = true;
    p.link = "https://example.com";
    p.style = "Hyperlink";
  });
  ASSERT_TRUE(r);
  EXPECT_FALSE(para(d, {0}).mark.bold);
  EXPECT_EQ(para(d, {1}).mark.bold, std::optional<bool>(true));
  for (const Path& p : {Path{1}, Path{2}}) {
    EXPECT_FALSE(para(d, p).mark.link);
    EXPECT_FALSE(para(d, p).mark.style);
  }
  EXPECT_EQ(para(d, {0}).runs.back().props.link, std::optional<std::string>("https://example.com"));
}

TEST(RangeFormatParagraphs, EndAtStartOfParagraphIsNotSelected) {
  Document d = doc_of({para_block("a"), para_block("b"), para_block("c")});
  ASSERT_TRUE(format_selected_paragraphs(d, at({2}, 0), at({0}, 0), [](ParaProps& p) { p.style = "Quote"; }));
  EXPECT_EQ(para(d, {0}).props.style, std::optional<std::string>("Quote"));
  EXPECT_EQ(para(d, {1}).props.style, std::optional<std::string>("Quote"));
  EXPECT_FALSE(para(d, {2}).props.style);
}

TEST(RangeSplitParagraph, Cases) {
  struct Case {
    std::uint64_t off;
    std::string head, tail;
  };
  const Case cases[] = {{0, "", "abc"}, {1, "a", "bc"}, {3, "abc", ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.off);
    Paragraph p = paragraph_with_text("abc", testing::bold());
    p.section = SectionProps{};
    Document d = doc_of({make_block(std::move(p)), para_block("z")});
    auto r = split_paragraph(d, at({0}, c.off));
    ASSERT_TRUE(r);
    EXPECT_EQ(*r, at({1}, 0));
    EXPECT_EQ(body_texts(d), (std::vector<std::string>{c.head, c.tail, "z"}));
    EXPECT_FALSE(para(d, {0}).section);
    EXPECT_TRUE(para(d, {1}).section);
    EXPECT_EQ(para(d, {1}).mark.bold, std::optional<bool>(true));
  }
  Document d = doc_of({para_block("abc")});
  EXPECT_FALSE(split_paragraph(d, at({0}, 4)));
  EXPECT_EQ(d.body.size(), 1u);
}

TEST(RangeInsertAt, TextAndObjects) {
  Document d = doc_of({para_block("ab")});
  auto r = insert_text_at(d, at({0}, 1), "x\xEF\xBF\xBCy", CharProps{});
  ASSERT_TRUE(r);
  EXPECT_EQ(*r, at({0}, 3));
  EXPECT_EQ(para(d, {0}).text, "axyb");
  auto o = insert_object_at(d, at({0}, 4), control_end(), CharProps{});
  ASSERT_TRUE(o);
  EXPECT_EQ(o->off, 7u);
  EXPECT_FALSE(insert_text_at(d, at({3}, 0), "q", CharProps{}));
}

}  // namespace
}  // namespace inkwright::doc
