// Equality of block lists and document-level records, the free identifier
// search for new comments, and the copy of a sheet's own styles.
#include <gtest/gtest.h>

#include <limits>

#include <doc/style_sheet.h>
#include <native/native_records.h>

namespace inkwright::native {
namespace {

doc::BlockPtr para(std::string text, std::uint64_t rev = 0) {
  doc::Paragraph p;
  p.text = std::move(text);
  p.rev = rev;
  return doc::make_block(std::move(p));
}

doc::BlockPtr table_with(float width, std::uint32_t close = 0) {
  doc::Table t;
  t.grid = {width};
  t.controls.close = close;
  return doc::make_block(std::move(t));
}

TEST(NativeEquality, BlockLists) {
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  auto nan_table = table_with(kNaN);
  struct Case {
    std::string_view name;
    doc::BlockList a, b;
    bool equal;
  };
  const Case cases[] = {
      {"two empty lists", {}, {}, true},
      {"one empty paragraph against none", {para("")}, {}, false},
      {"paragraph against table", {para("")}, {table_with(1)}, false},
      {"change stamps take no part", {para("x", 1)}, {para("x", 2)}, true},
      {"text differs", {para("x")}, {para("y")}, false},
      {"signed zero widths are equal", {table_with(0.0f)}, {table_with(-0.0f)}, true},
      {"a NaN width is unequal even to itself", {nan_table}, {nan_table}, false},
      {"controls differ only in the close count", {table_with(1, 1)}, {table_with(1, 2)}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(block_list_eq(c.a, c.b), c.equal);
  }
}

TEST(NativeEquality, NestedCellsAndRunFormatting) {
  auto make = [](bool bold) {
    doc::Paragraph p;
    p.text = "ab";
    doc::CharProps c;
    c.bold = bold;
    p.runs = {doc::Run{2, c}};
    doc::Cell cell;
    cell.blocks.push_back(doc::make_block(p));
    doc::Row row;
    row.cells.push_back(cell);
    doc::Table t;
    t.rows.push_back(row);
    return doc::BlockList{doc::make_block(t)};
  };
  EXPECT_TRUE(block_list_eq(make(true), make(true)));
  EXPECT_FALSE(block_list_eq(make(true), make(false)));
  std::vector<doc::Block> a{*make(true)[0]}, b{*make(false)[0]};
  EXPECT_FALSE(block_values_eq(a, b));
  EXPECT_TRUE(block_values_eq(a, a));
}

TEST(NativeEquality, DocumentLevelRecords) {
  doc::Revision r1{doc::RevisionKind::Insert, "A", "d", std::nullopt};
  doc::Revision r2 = r1;
  r2.move_name = "";
  EXPECT_FALSE(revision_list_eq({r1}, {r2}));
  EXPECT_TRUE(revision_list_eq({r2}, {r2}));

  doc::Source s1;
  s1.title = "Moby Dick";
  doc::Source s2 = s1;
  s2.title = "Moby dick";
  EXPECT_FALSE(source_eq(s1, s2));
  EXPECT_TRUE(source_eq(s1, s1));

  doc::CustomProp p{"a", "lpwstr", "1"}, q{"b", "lpwstr", "2"};
  EXPECT_FALSE(custom_props_eq({p, q}, {q, p}));
  EXPECT_TRUE(custom_props_eq({p, q}, {p, q}));

  doc::BuildingBlock bb;
  bb.name = "n";
  bb.blocks = {para("x")};
  doc::BuildingBlock other = bb;
  other.blocks = {para("y")};
  EXPECT_FALSE(building_blocks_eq({bb}, {other}));
  other.blocks = {para("x", 9)};
  EXPECT_TRUE(building_blocks_eq({bb}, {other}));
}

TEST(NativeFreeId, Cases) {
  constexpr std::uint32_t kMax = 0xFFFFFFFFu;
  struct Case {
    std::string_view name;
    std::vector<std::uint32_t> ids;
    std::uint32_t lower;
    std::optional<std::uint32_t> expected;
  };
  const Case cases[] = {
      {"no comments", {}, 0, 0u},
      {"0, 1, 2", {0, 1, 2}, 0, 3u},
      {"gaps below the largest are not reused", {7}, 0, 8u},
      {"only the largest possible", {kMax}, 0, 0u},
      {"0, 1 and the largest possible", {0, 1, kMax}, 0, 2u},
      {"lower bound above the largest", {2}, 5, 5u},
      {"ids below the bound take no part", {3, kMax}, 5, 5u},
      {"duplicates in the sequence", {5, 5, 6, kMax}, 5, 7u},
      {"every id from the bound up in use", {kMax - 1, kMax}, kMax - 1, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::optional<std::uint32_t> largest;
    for (auto id : c.ids) largest = largest ? std::max(*largest, id) : id;
    EXPECT_EQ(next_free_id(largest, c.ids, c.lower), c.expected);
  }
}

TEST(NativeCustomStyles, KeepsOnlyOwnStylesInOrder) {
  const doc::StyleSheet builtin = doc::default_style_sheet();
  ASSERT_FALSE(builtin.styles.empty());
  EXPECT_TRUE(copy_custom_styles(builtin.styles).empty());
  EXPECT_TRUE(copy_custom_styles({}).empty());

  doc::Style quote;
  quote.id = "MyQuote";
  quote.name = "My Quote";
  quote.basedOn = "Normal";
  quote.chr.italic = true;
  doc::Style note = quote;
  note.id = "MyNote";
  note.name = "My Note";
  // A changed built-in style is still built in: the style set restores it.
  doc::Style changed = builtin.styles.front();
  changed.chr.bold = true;

  const std::vector<doc::Style> sheet = {builtin.styles.front(), quote, changed, note, builtin.styles.back()};
  const std::vector<doc::Style> own = copy_custom_styles(sheet);
  ASSERT_EQ(own.size(), 2u);
  EXPECT_EQ(own[0], quote);
  EXPECT_EQ(own[1], note);
}

}  // namespace
}  // namespace inkwright::native
