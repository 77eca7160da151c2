// Table structure records: a table has properties, a column grid, rows and
// control wraps; a row has cells; a cell holds a list of shared blocks.
#pragma once

#include <vector>

#include <doc/block_list.h>
#include <doc/content_control.h>
#include <doc/table_props.h>
#include <doc/out_of_line.h>

namespace inkwright::doc {

struct Cell {
  INKWRIGHT_RECORD_OUT_OF_LINE(Cell);
  CellProps props;
  BlockList blocks;  ///< never empty once fixed up
  ControlWrap controls;
  /// Blocks compare by content, not by identity.
  friend bool operator==(const Cell& a, const Cell& b);
};

struct Row {
  INKWRIGHT_RECORD_OUT_OF_LINE(Row);
  RowProps props;
  std::vector<Cell> cells;
  ControlWrap controls;
  friend bool operator==(const Row&, const Row&) = default;
};

struct Table {
  INKWRIGHT_RECORD_OUT_OF_LINE(Table);
  TableProps props;
  std::vector<float> grid;  ///< column widths in points
  std::vector<Row> rows;
  ControlWrap controls;
  friend bool operator==(const Table&, const Table&) = default;
};

}  // namespace inkwright::doc
