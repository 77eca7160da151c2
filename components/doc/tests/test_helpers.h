// Small builders shared by the document-model tests.
#pragma once

#include <string_view>

#include <doc/block.h>
#include <doc/document.h>

namespace inkwright::doc::testing {

inline CharProps bold() {
  CharProps p;
  p.bold = true;
  return p;
}

inline BlockPtr para_block(std::string_view text) { return make_block(paragraph_with_text(text, CharProps{})); }

/// A rows x cols table whose every cell holds one paragraph "r,c".
inline Table grid_table(std::size_t rows, std::size_t cols) {
  Table t;
  for (std::size_t r = 0; r < rows; ++r) {
    Row row;
    for (std::size_t c = 0; c < cols; ++c) {
      Cell cell;
      cell.blocks.push_back(para_block(std::to_string(r) + "," + std::to_string(c)));
      row.cells.push_back(std::move(cell));
    }
    t.rows.push_back(std::move(row));
  }
  return t;
}

}  // namespace inkwright::doc::testing
