// Paragraph walks, nesting depth, flattening and style renaming.
#include <doc/block_tree.h>

#include <gtest/gtest.h>

#include "test_helpers.h"

namespace inkwright::doc {
namespace {

using testing::grid_table;
using testing::para_block;

// A table nested `levels` deep: each table's single cell holds the next.
Table nested_tables(int levels, std::string_view innermost_style = {}) {
  Table t = grid_table(1, 1);
  if (!innermost_style.empty()) t.rows[0].cells[0].blocks[0]->paragraph()->props.style = std::string(innermost_style);
  for (int i = 1; i < levels; ++i) {
    Table outer = grid_table(1, 1);
    outer.rows[0].cells[0].blocks.push_back(make_block(std::move(t)));
    t = std::move(outer);
  }
  return t;
}

std::vector<std::string> texts(const Block& b) {
  std::vector<std::string> out;
  for_each_paragraph_in_block(b, [&](const Paragraph& p) { out.push_back(p.text); });
  return out;
}

TEST(BlockTree, ParagraphOrder) {
  Table t = grid_table(2, 2);
  t.rows[0].cells[1].blocks.push_back(make_block(grid_table(1, 2)));
  t.rows[0].cells[1].blocks.push_back(para_block("after"));
  const Block b(std::move(t));
  EXPECT_EQ(texts(b), (std::vector<std::string>{"0,0", "0,1", "0,0", "0,1", "after", "1,0", "1,1"}));
}

TEST(BlockTree, MutatingWalkCopiesSharedBlocks) {
  BlockPtr table = make_block(grid_table(1, 2));
  const BlockPtr snapshot_cell = table->table()->rows[0].cells[0].blocks[0];
  Block copy = *table;  // cells share their blocks with `table`
  for_each_paragraph_in_block_mut(copy, [](Paragraph& p) { p.text += "!"; });
  EXPECT_EQ(snapshot_cell->paragraph()->text, "0,0");
  EXPECT_EQ(texts(copy), (std::vector<std::string>{"0,0!", "0,1!"}));
}

TEST(BlockTree, NestingDepth) {
  Table empty;
  empty.rows.push_back(Row{});
  empty.rows[0].cells.push_back(Cell{});
  EXPECT_EQ(table_nesting_depth(empty), 1u);
  EXPECT_EQ(table_nesting_depth(nested_tables(3)), 3u);
  EXPECT_EQ(table_nesting_depth(nested_tables(40)), 40u);
}

TEST(BlockTree, HasTableAtDepth) {
  EXPECT_FALSE(has_table_at_depth(Block(nested_tables(16)), 0));
  EXPECT_TRUE(has_table_at_depth(Block(nested_tables(17)), 0));
  EXPECT_FALSE(has_table_at_depth(*para_block("x"), 20));
  Table no_rows;
  EXPECT_FALSE(has_table_at_depth(Block(no_rows), 20));
}

TEST(BlockTree, FlattenDeepTables) {
  BlockList out;
  flatten_deep_tables(make_block(grid_table(2, 2)), 0, out);
  ASSERT_EQ(out.size(), 4u);
  EXPECT_EQ(out[1]->paragraph()->text, "0,1");
  EXPECT_EQ(out[2]->paragraph()->text, "1,0");

  // Allowed 1 keeps the outer table and flattens the inner one inside its cell.
  BlockPtr outer = make_block(nested_tables(2));
  const BlockPtr keep = outer;  // another holder: the flattening must copy
  BlockList one;
  flatten_deep_tables(outer, 1, one);
  ASSERT_EQ(one.size(), 1u);
  const auto& cell = one[0]->table()->rows[0].cells[0].blocks;
  ASSERT_EQ(cell.size(), 2u);
  EXPECT_NE(cell[1]->paragraph(), nullptr);
  EXPECT_NE(keep->table()->rows[0].cells[0].blocks[1]->table(), nullptr);

  // A table that fits is passed on unchanged.
  BlockPtr fits = make_block(nested_tables(2));
  BlockList two;
  flatten_deep_tables(fits, 2, two);
  EXPECT_EQ(two[0], fits);
}

TEST(BlockTree, StyleUseAndRename) {
  Paragraph p = paragraph_with_text("abc", CharProps{});
  ASSERT_TRUE(para_format_range_with(p, 0, 1, [](CharProps& c) { c.style = "Emph"; }).has_value());
  Table t = grid_table(1, 2);
  t.rows[0].cells[0].blocks.set(0, make_block(p));
  BlockPtr table = make_block(std::move(t));
  const BlockPtr untouched = table->table()->rows[0].cells[1].blocks[0];
  const auto untouched_rev = untouched->paragraph()->rev;
  const Block snapshot = *table;

  EXPECT_TRUE(block_uses_style(*table, "Emph", 0));
  EXPECT_FALSE(block_uses_style(*table, "emph", 0));
  Block& unique = make_block_unique(table);
  EXPECT_EQ(rename_style_in_block(unique, "Emph", std::nullopt, 0), 1u);
  const Paragraph& changed = *unique.table()->rows[0].cells[0].blocks[0]->paragraph();
  EXPECT_EQ(changed.runs.size(), 1u);  // merged with its neighbour
  EXPECT_GT(changed.rev, p.rev);
  // The cell that does not use the name stays shared and keeps its stamp.
  EXPECT_EQ(unique.table()->rows[0].cells[1].blocks[0], untouched);
  EXPECT_EQ(untouched->paragraph()->rev, untouched_rev);
  // The snapshot copy still has the style.
  EXPECT_TRUE(block_uses_style(snapshot, "Emph", 0));
}

TEST(BlockTree, StyleDeepInsideIsNotReached) {
  Block deep(nested_tables(17, "Deep"));
  EXPECT_FALSE(block_uses_style(deep, "Deep", 0));
  EXPECT_EQ(rename_style_in_block(deep, "Deep", std::string("Other"), 0), 0u);
  Block shallow(nested_tables(3, "Deep"));
  EXPECT_TRUE(block_uses_style(shallow, "Deep", 0));
  EXPECT_EQ(rename_style_in_block(shallow, "Deep", std::string("Other"), 0), 1u);
  EXPECT_TRUE(block_uses_style(shallow, "Other", 0));
}

TEST(BlockTree, DropEmptyParagraphs) {
  Table empty_cells;
  empty_cells.rows.emplace_back();
  empty_cells.rows[0].cells.emplace_back();
  const BlockList in = {para_block(""), make_block(grid_table(1, 1)), para_block("x"), para_block(""),
                        make_block(std::move(empty_cells))};
  const BlockList out = drop_empty_paragraphs(in);
  ASSERT_EQ(out.size(), 3u);
  EXPECT_EQ(out[0], in[1]);
  EXPECT_EQ(out[1], in[2]);
  EXPECT_EQ(out[2], in[4]);
}

}  // namespace
}  // namespace inkwright::doc
