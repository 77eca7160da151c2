// Table structure operations: creation limits, row and column insertion and
// deletion, merges and splits with horizontal and vertical merges.
#include <doc/table_ops.h>

#include <gtest/gtest.h>

#include <doc/block.h>

#include "test_helpers.h"

namespace inkwright::doc {
namespace {

using testing::grid_table;

std::vector<std::uint32_t> spans_of(const Row& r) {
  std::vector<std::uint32_t> out;
  for (const Cell& c : r.cells) out.push_back(c.props.span);
  return out;
}

std::vector<VMerge> vmerges_at(const Table& t, std::size_t column) {
  std::vector<VMerge> out;
  for (std::size_t r = 0; r < t.rows.size(); ++r) {
    const auto i = cell_at_grid_column(t, r, column);
    out.push_back(i ? t.rows[r].cells[*i].props.vmerge : VMerge::None);
  }
  return out;
}

std::string cell_text(const Cell& c) {
  std::string out;
  for (const BlockPtr& b : c.blocks) {
    if (!out.empty()) out += "|";
    if (const Paragraph* p = b->paragraph()) out += p->text;
  }
  return out;
}

Table table_with_grid(std::size_t rows, std::vector<float> grid) {
  Table t = grid_table(rows, grid.size());
  t.grid = std::move(grid);
  return t;
}

void set_vmerge(Table& t, std::size_t column, std::vector<VMerge> marks) {
  for (std::size_t r = 0; r < marks.size(); ++r) t.rows[r].cells[column].props.vmerge = marks[r];
}

TEST(TableNew, ClampsCountsAndWidths) {
  struct Case {
    std::size_t rows, cols;
    float width;
    std::size_t want_rows, want_cols;
    float want_w;
  };
  const Case cases[] = {
      {0, 0, 100, 1, 1, 100},
      {0, 0, 3, 1, 1, 6},
      {3, 100, 468, 3, 63, 468.0f / 63},
      {2, 200, 300, 2, 63, 6},
      {40000, 1, 72, 32767, 1, 72},
      {1, 2, std::numeric_limits<float>::quiet_NaN(), 1, 2, 6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.rows) + "x" + std::to_string(c.cols));
    const Table t = table_new(c.rows, c.cols, c.width);
    ASSERT_EQ(t.rows.size(), c.want_rows);
    ASSERT_EQ(t.grid.size(), c.want_cols);
    EXPECT_FLOAT_EQ(t.grid.front(), c.want_w);
    EXPECT_EQ(t.rows.back().cells.size(), c.want_cols);
    EXPECT_FLOAT_EQ(*t.rows.back().cells.back().props.width, c.want_w);
    ASSERT_EQ(t.rows.back().cells.back().blocks.size(), 1u);
    EXPECT_EQ(t.props.style, std::optional<std::string>("TableGrid"));
    EXPECT_TRUE(t.props.look.header_row && t.props.look.banded_rows && t.props.look.first_column);
    EXPECT_FALSE(t.props.look.total_row || t.props.look.last_column || t.props.look.banded_columns);
  }
}

TEST(TableRows, InsertCopiesShapeNotContent) {
  Table t = grid_table(2, 2);
  t.rows[0].props.header = true;
  t.rows[0].cells[0].props.vmerge = VMerge::Restart;
  t.rows[1].cells[0].props.vmerge = VMerge::Continue;
  t.rows[0].cells[1].props.span = 3;
  insert_table_row(t, 1, 0);
  ASSERT_EQ(t.rows.size(), 3u);
  const Row& r = t.rows[1];
  EXPECT_FALSE(r.props.header);
  EXPECT_EQ(r.cells[0].props.vmerge, VMerge::None);
  EXPECT_EQ(r.cells[1].props.span, 3u);
  EXPECT_EQ(cell_text(r.cells[0]), "");
  // Position and template past the end are clamped.
  insert_table_row(t, 99, 99);
  EXPECT_EQ(t.rows.size(), 4u);
  EXPECT_EQ(t.rows[3].cells[0].props.vmerge, VMerge::Continue);

  Table full = table_new(kMaxTableRows, 1, 72);
  insert_table_row(full, 0, 0);
  EXPECT_EQ(full.rows.size(), kMaxTableRows);
}

TEST(TableRows, DeleteHandsMergeDown) {
  struct Case {
    const char* name;
    std::vector<VMerge> before;
    std::size_t row;
    std::vector<VMerge> after;
  };
  const Case cases[] = {
      {"top of three", {VMerge::Restart, VMerge::Continue, VMerge::Continue}, 0, {VMerge::Restart, VMerge::Continue}},
      {"top of two", {VMerge::Restart, VMerge::Continue, VMerge::None}, 0, {VMerge::None, VMerge::None}},
      {"middle", {VMerge::Restart, VMerge::Continue, VMerge::Continue}, 1, {VMerge::Restart, VMerge::Continue}},
      {"out of range", {VMerge::Restart, VMerge::Continue, VMerge::None}, 3,
       {VMerge::Restart, VMerge::Continue, VMerge::None}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Table t = grid_table(3, 2);
    set_vmerge(t, 0, c.before);
    delete_table_row(t, c.row);
    std::vector<VMerge> got;
    for (const Row& r : t.rows) got.push_back(r.cells[0].props.vmerge);
    EXPECT_EQ(got, c.after);
  }
}

TEST(TableColumns, InsertAndDelete) {
  Table t = table_with_grid(2, {50, 100});
  t.rows[1].cells[0].props.span = 2;
  t.rows[1].cells.pop_back();
  insert_grid_column(t, 1);
  EXPECT_EQ(t.grid, (std::vector<float>{50, 100, 100}));
  EXPECT_EQ(spans_of(t.rows[0]), (std::vector<std::uint32_t>{1, 1, 1}));
  EXPECT_FLOAT_EQ(*t.rows[0].cells[1].props.width, 100);
  EXPECT_EQ(spans_of(t.rows[1]), (std::vector<std::uint32_t>{3}));  // straddling cell widens
  insert_grid_column(t, 99);  // append: width of the last column
  EXPECT_EQ(t.grid.size(), 4u);
  EXPECT_EQ(spans_of(t.rows[1]), (std::vector<std::uint32_t>{3, 1}));

  delete_grid_column(t, 0);
  EXPECT_EQ(t.grid, (std::vector<float>{100, 100, 100}));
  EXPECT_EQ(spans_of(t.rows[0]), (std::vector<std::uint32_t>{1, 1, 1}));
  EXPECT_EQ(spans_of(t.rows[1]), (std::vector<std::uint32_t>{2, 1}));
}

TEST(TableColumns, Limits) {
  Table full = table_new(1, 63, 630);
  insert_grid_column(full, 0);
  EXPECT_EQ(full.grid.size(), 63u);
  EXPECT_EQ(full.rows[0].cells.size(), 63u);

  Table empty_grid = grid_table(1, 1);
  insert_grid_column(empty_grid, 0);
  EXPECT_EQ(empty_grid.grid, (std::vector<float>{72}));

  for (std::uint32_t span : {62u, 63u, 200u}) {
    SCOPED_TRACE(span);
    Table wide = table_new(1, 2, 100);
    wide.rows[0].cells[0].props.span = span;
    insert_grid_column(wide, 1);
    EXPECT_EQ(wide.rows[0].cells[0].props.span, 63u);
  }

  Table one = table_new(2, 1, 100);
  delete_grid_column(one, 0);
  EXPECT_EQ(one.grid.size(), 1u);
  EXPECT_EQ(one.rows.size(), 2u);

  // A row whose only cell covers only the deleted column disappears.
  Table t = table_new(2, 2, 100);
  t.rows[1].cells.pop_back();
  t.rows[1].props.grid_after = 1;
  delete_grid_column(t, 0);
  ASSERT_EQ(t.rows.size(), 1u);
  EXPECT_EQ(t.rows[0].cells.size(), 1u);
}

TEST(TableMerge, CellsInRow) {
  Table t = grid_table(1, 3);
  t.rows[0].cells[0].blocks = {make_block(paragraph_new())};
  t.rows[0].cells[2].blocks.push_back(make_block(paragraph_new()));
  merge_cells_in_row(t, 0, 0, 2);
  ASSERT_EQ(t.rows[0].cells.size(), 1u);
  EXPECT_EQ(t.rows[0].cells[0].props.span, 3u);
  EXPECT_EQ(cell_text(t.rows[0].cells[0]), "0,1|0,2");

  Table wide = grid_table(1, 2);
  wide.rows[0].cells[0].props.span = 40;
  wide.rows[0].cells[1].props.span = 40;
  merge_cells_in_row(wide, 0, 0, 1);
  EXPECT_EQ(wide.rows[0].cells[0].props.span, 63u);

  for (auto [first, last] : {std::pair{1, 1}, {2, 1}, {0, 9}}) {
    Table same = grid_table(1, 3);
    merge_cells_in_row(same, 0, first, last);
    EXPECT_EQ(same.rows[0].cells.size(), 3u);
  }
}

TEST(TableMerge, Rectangle) {
  Table t = grid_table(3, 3);
  merge_cell_range(t, 0, 2, 0, 1);
  EXPECT_EQ(vmerges_at(t, 0), (std::vector<VMerge>{VMerge::Restart, VMerge::Continue, VMerge::Continue}));
  for (const Row& r : t.rows) EXPECT_EQ(spans_of(r), (std::vector<std::uint32_t>{2, 1}));
  EXPECT_EQ(cell_text(t.rows[0].cells[0]), "0,0|0,1|1,0|1,1|2,0|2,1");
  EXPECT_EQ(cell_text(t.rows[1].cells[0]), "");
  EXPECT_EQ(t.rows[2].cells[0].blocks.size(), 1u);
  EXPECT_EQ(vmerge_extent(t, 2, 0), (std::optional<std::pair<std::size_t, std::size_t>>{{0, 3}}));

  Table one = grid_table(2, 3);
  merge_cell_range(one, 1, 1, 1, 2);
  EXPECT_EQ(spans_of(one.rows[1]), (std::vector<std::uint32_t>{1, 2}));
  EXPECT_EQ(one.rows[1].cells[1].props.vmerge, VMerge::None);
}

TEST(TableSplit, Rows) {
  struct Case {
    const char* name;
    std::size_t group;  // rows merged vertically at column 0, from row 0
    std::size_t split_rows;
    bool ok;
    std::vector<VMerge> want;
  };
  const Case cases[] = {
      {"4 into 3", 4, 3, false, {VMerge::Restart, VMerge::Continue, VMerge::Continue, VMerge::Continue}},
      {"4 into 2", 4, 2, true, {VMerge::Restart, VMerge::Continue, VMerge::Restart, VMerge::Continue}},
      {"4 into 4", 4, 4, true, {VMerge::None, VMerge::None, VMerge::None, VMerge::None}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Table t = grid_table(c.group, 2);
    std::vector<VMerge> marks(c.group, VMerge::Continue);
    marks[0] = VMerge::Restart;
    set_vmerge(t, 0, marks);
    EXPECT_EQ(split_cell(t, 2, 0, 1, c.split_rows), c.ok);
    EXPECT_EQ(vmerges_at(t, 0), c.want);
  }
}

TEST(TableSplit, PlainCellIntoRowsMergesNeighbours) {
  Table t = grid_table(2, 3);
  ASSERT_TRUE(split_cell(t, 0, 1, 1, 3));
  ASSERT_EQ(t.rows.size(), 4u);
  EXPECT_EQ(vmerges_at(t, 1), (std::vector<VMerge>{VMerge::None, VMerge::None, VMerge::None, VMerge::None}));
  EXPECT_EQ(vmerges_at(t, 0), (std::vector<VMerge>{VMerge::Restart, VMerge::Continue, VMerge::Continue, VMerge::None}));
  EXPECT_EQ(cell_text(t.rows[3].cells[1]), "1,1");

  Table full = table_new(kMaxTableRows - 1, 2, 100);
  EXPECT_FALSE(split_cell(full, 0, 0, 1, 3));
  EXPECT_EQ(full.rows.size(), kMaxTableRows - 1);
  EXPECT_FALSE(split_cell(full, kMaxTableRows, 0, 2, 2));
}

TEST(TableSplit, Columns) {
  struct Case {
    const char* name;
    std::vector<float> grid;
    std::uint32_t span;
    std::size_t parts;
    std::vector<std::size_t> spans;
    std::vector<float> want_grid;
  };
  const Case cases[] = {
      {"equal columns reuse boundary", {50, 50}, 2, 2, {1, 1}, {50, 50}},
      {"30 and 70 split the 70", {30, 70}, 2, 2, {2, 1}, {30, 20, 50}},
      {"one column into three", {72}, 1, 3, {1, 1, 1}, {24, 24, 24}},
      {"zero width read as 72", {0}, 1, 2, {1, 1}, {36, 36}},
      {"negative width read as 72", {-5}, 1, 2, {1, 1}, {36, 36}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Table t = table_with_grid(2, c.grid);
    for (Row& r : t.rows) {
      r.cells.resize(1);
      r.cells[0].props.span = c.span;
    }
    EXPECT_EQ(split_cell_columns(t, 0, 0, c.parts), c.spans);
    ASSERT_EQ(t.grid.size(), c.want_grid.size());
    for (std::size_t i = 0; i < t.grid.size(); ++i) EXPECT_NEAR(t.grid[i], c.want_grid[i], 0.001);
    // The other row's cell covers the new columns too.
    EXPECT_EQ(t.rows[1].cells[0].props.span, c.want_grid.size());
    EXPECT_EQ(t.rows[0].cells.size(), c.spans.size());
  }
}

TEST(TableSplit, FullGridSplitsAtExistingBoundariesOnly) {
  Table t = table_new(1, 63, 630);
  merge_cells_in_row(t, 0, 0, 1);  // one cell over two columns
  EXPECT_EQ(split_cell_columns(t, 0, 0, 4), (std::vector<std::size_t>{1, 1}));
  EXPECT_EQ(t.grid.size(), 63u);
}

TEST(TableSplit, MergedGroupIntoColumns) {
  Table t = table_with_grid(2, {40, 40});
  for (Row& r : t.rows) r.cells.pop_back();
  set_vmerge(t, 0, {VMerge::Restart, VMerge::Continue});
  ASSERT_TRUE(split_cell(t, 1, 0, 2, 1));
  EXPECT_EQ(spans_of(t.rows[0]), (std::vector<std::uint32_t>{1, 1}));
  EXPECT_EQ(spans_of(t.rows[1]), (std::vector<std::uint32_t>{1, 1}));
  EXPECT_EQ(t.rows[0].cells[1].props.vmerge, VMerge::Restart);
  EXPECT_EQ(t.rows[1].cells[1].props.vmerge, VMerge::Continue);
  EXPECT_EQ(cell_text(t.rows[0].cells[0]), "0,0");
  EXPECT_EQ(cell_text(t.rows[1].cells[0]), "1,0");
}

TEST(TableQueries, GridCoordinates) {
  Table t = grid_table(2, 3);
  t.rows[0].props.grid_before = 2;
  t.rows[0].cells[1].props.span = 0;  // read as 1
  t.rows[1].cells[0].props.span = 100;  // read as 63
  t.rows[1].props.grid_after = 4;
  EXPECT_EQ(cell_at_grid_column(t, 0, 1), std::nullopt);
  EXPECT_EQ(cell_at_grid_column(t, 0, 2), std::optional<std::size_t>(0));
  EXPECT_EQ(cell_at_grid_column(t, 0, 4), std::optional<std::size_t>(2));
  EXPECT_EQ(cell_at_grid_column(t, 0, 5), std::nullopt);
  EXPECT_EQ(cell_at_grid_column(t, 9, 0), std::nullopt);
  EXPECT_EQ(cell_grid_start(t, 0, 2), 4u);
  EXPECT_EQ(cell_grid_start(t, 9, 2), 0u);
  EXPECT_EQ(grid_column_count(t), 63u + 2 + 4);
  EXPECT_EQ(vmerge_extent(t, 0, 9), std::nullopt);
}

}  // namespace
}  // namespace inkwright::doc
