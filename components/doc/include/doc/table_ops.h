// Table structure primitives: creating tables, inserting and deleting rows and
// grid columns, merging and splitting cells, and the grid-coordinate queries
// they share. They work on a table the caller has already made unique; bad
// indices and requests beyond the limits do nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include <doc/table.h>

namespace inkwright::doc {

/// Most grid columns a table may have.
inline constexpr std::size_t kMaxGridColumns = 63;
/// Most rows a table may have.
inline constexpr std::size_t kMaxTableRows = 32767;
/// Width of a grid column added without a template, in points.
inline constexpr float kDefaultColumnWidth = 72.0f;

/// The span a cell really covers: 0 reads as 1, above 63 as 63.
[[nodiscard]] std::size_t effective_span(const CellProps& props);
/// The grid column where a row's first cell starts (grid_before, at most 63).
[[nodiscard]] std::size_t row_grid_start(const Row& row);
/// A cell with default properties (span 1) holding one new empty paragraph.
[[nodiscard]] Cell cell_new();

/// A rows x columns table (0 reads as 1; at most 63 columns and 32,767 rows)
/// with equal columns of max(width / columns, 6) points.
[[nodiscard]] Table table_new(std::size_t rows, std::size_t columns, float width);
/// Appends rows of new cells, each with its width set to `column_width`.
void push_new_rows(Table& table, std::size_t rows, std::size_t columns, float column_width);

/// Inserts a row shaped like row `template_row` at `position` (clamped).
void insert_table_row(Table& table, std::size_t position, std::size_t template_row);
/// Deletes a row, handing vertical merges that start in it down to the next row.
void delete_table_row(Table& table, std::size_t row);
/// Inserts a grid column before `position` (clamped); rows gain a cell or a
/// cell straddling the position widens.
void insert_grid_column(Table& table, std::size_t position);
/// Deletes one grid column; cells covering only it go, and so do emptied rows.
void delete_grid_column(Table& table, std::size_t column);
/// Merges cells first..last of one row into the first.
void merge_cells_in_row(Table& table, std::size_t row, std::size_t first, std::size_t last);
/// Merges the rectangle of rows top..bottom and grid columns left..right.
void merge_cell_range(Table& table, std::size_t top, std::size_t bottom, std::size_t left, std::size_t right);
/// Splits a cell (with its vertical merge group) into columns x rows; false,
/// with nothing changed, when the cell is missing, the rows would pass the
/// limit or a merged height is not a multiple of the row count.
bool split_cell(Table& table, std::size_t row, std::size_t cell, std::size_t columns, std::size_t rows);
/// Splits a cell into equal-width parts, reusing grid boundaries and adding
/// grid columns where needed; returns the spans of the resulting cells.
std::vector<std::size_t> split_cell_columns(Table& table, std::size_t row, std::size_t cell, std::size_t parts);

/// (top row, row count) of the vertical merge group holding the cell.
[[nodiscard]] std::optional<std::pair<std::size_t, std::size_t>> vmerge_extent(const Table& table, std::size_t row,
                                                                               std::size_t cell);
/// Index of the cell covering a grid column, or none.
[[nodiscard]] std::optional<std::size_t> cell_at_grid_column(const Table& table, std::size_t row,
                                                             std::size_t column);
/// Start grid column of a cell (0 for a missing row).
[[nodiscard]] std::size_t cell_grid_start(const Table& table, std::size_t row, std::size_t cell);
/// Grid columns in use: the grid length or the widest row, whichever is more.
[[nodiscard]] std::size_t grid_column_count(const Table& table);

}  // namespace inkwright::doc
