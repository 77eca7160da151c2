// Tables from paragraph marks, and fields into paragraph content.
#include <gtest/gtest.h>

#include "../src/internal.h"

using namespace inkwright;
using namespace inkwright::docbin::detail;

namespace {

TableItem item(std::string text, bool cell_end, bool row_end, std::vector<float> bounds = {}) {
  TableItem t;
  t.para = doc::paragraph_new();
  t.para.text = std::move(text);
  if (!t.para.text.empty()) t.para.runs.push_back(doc::Run{t.para.text.size(), {}});
  t.row.in_table = true;
  t.row.cell_end = cell_end;
  t.row.row_end = row_end;
  t.row.bounds = std::move(bounds);
  return t;
}
TableItem plain(std::string text) {
  TableItem t = item(std::move(text), false, false);
  t.row = RowFormat{};
  return t;
}

std::vector<std::string> cell_texts(const doc::Row& row) {
  std::vector<std::string> out;
  for (const doc::Cell& c : row.cells) {
    std::string s;
    for (std::size_t i = 0; i < c.blocks.size(); ++i) s += c.blocks[i]->paragraph()->text + "|";
    out.push_back(s);
  }
  return out;
}

}  // namespace

TEST(BuildTables, RowsCellsAndMarks) {
  {
    std::vector<TableItem> items;
    items.push_back(item("A", true, false));
    items.push_back(item("B", true, false));
    items.push_back(item("", true, true, {0, 100, 90}));
    const doc::BlockList blocks = build_tables(std::move(items));
    ASSERT_EQ(blocks.size(), 1u);
    const doc::Table& t = *blocks[0]->table();
    ASSERT_EQ(t.rows.size(), 1u);
    EXPECT_EQ(cell_texts(t.rows[0]), (std::vector<std::string>{"A|", "B|"}));
    EXPECT_EQ(t.grid, (std::vector<float>{100, 0}));
  }
  {
    // A row mark after one closed cell with three bounds adds an empty cell.
    std::vector<TableItem> items;
    items.push_back(item("A", true, false));
    items.push_back(item("", true, true, {0, 10, 20}));
    const doc::BlockList blocks = build_tables(std::move(items));
    EXPECT_EQ(cell_texts(blocks[0]->table()->rows[0]), (std::vector<std::string>{"A|", "|"}));
  }
  {
    // Two tables apart; a paragraph between them stays.
    std::vector<TableItem> items;
    items.push_back(item("A", true, false));
    items.push_back(item("", true, true, {0, 10}));
    items.push_back(plain("between"));
    items.push_back(item("B", true, false));
    const doc::BlockList blocks = build_tables(std::move(items));
    ASSERT_EQ(blocks.size(), 3u);
    EXPECT_TRUE(blocks[0]->table());
    EXPECT_EQ(blocks[1]->paragraph()->text, "between");
    ASSERT_TRUE(blocks[2]->table());
    EXPECT_EQ(blocks[2]->table()->rows.size(), 1u);
  }
  {
    // Nested paragraphs lay the table out flat.
    std::vector<TableItem> items;
    items.push_back(item("A", true, false));
    items.back().row.depth = 2;
    items.push_back(item("", true, true, {0, 10, 20}));
    const doc::BlockList blocks = build_tables(std::move(items));
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_EQ(blocks[0]->paragraph()->text, "A");
  }
}

TEST(BuildTables, HorizontalMerges) {
  struct Case {
    std::uint8_t first, limit;
    std::vector<std::string> cells;
    std::uint32_t span;
  };
  const Case cases[] = {
      {0, 3, {"a|b|c|", "d|"}, 3},
      {2, 9, {"a|", "b|", "c|d|"}, 2},
      {3, 4, {"a|", "b|", "c|", "d|"}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.first));
    std::vector<TableItem> items;
    for (const char* t : {"a", "b", "c", "d"}) items.push_back(item(t, true, false));
    items.push_back(item("", true, true, {0, 1, 2, 3, 4}));
    items.back().row.merges.emplace_back(c.first, c.limit);
    const doc::BlockList blocks = build_tables(std::move(items));
    const doc::Row& row = blocks[0]->table()->rows[0];
    EXPECT_EQ(cell_texts(row), c.cells);
    EXPECT_EQ(row.cells[std::min<std::size_t>(c.first, row.cells.size() - 1)].props.span, c.span);
  }
}
