// Table structure primitives over the grid-column coordinate system.
#include <doc/table_ops.h>

#include <algorithm>
#include <cmath>
#include <iterator>

#include <doc/block.h>

namespace inkwright::doc {
namespace {

bool is_empty_paragraph(const BlockPtr& b) {
  const Paragraph* p = b ? b->paragraph() : nullptr;
  return p && p->text.empty();
}

/// The cell's blocks without their empty paragraphs (which are released).
void append_non_empty(BlockList& into, BlockList&& from) {
  for (auto& b : from) {
    if (!is_empty_paragraph(b)) into.push_back(std::move(b));
  }
}

float grid_width_sum(const Table& t, std::size_t from, std::size_t to, bool& inside) {
  inside = to <= t.grid.size();
  float sum = 0;
  for (std::size_t c = from; c < to && c < t.grid.size(); ++c) sum += t.grid[c];
  return sum;
}

Cell cell_with_span(std::size_t span, std::optional<float> width) {
  Cell cell = cell_new();
  cell.props.span = static_cast<std::uint32_t>(span);
  cell.props.width = width;
  return cell;
}

}  // namespace

std::size_t effective_span(const CellProps& props) {
  if (props.span == 0) return 1;
  return std::min<std::size_t>(props.span, kMaxGridColumns);
}

std::size_t row_grid_start(const Row& row) { return std::min<std::size_t>(row.props.grid_before, kMaxGridColumns); }

Cell cell_new() {
  Cell cell;
  cell.blocks.push_back(make_block(paragraph_new()));
  return cell;
}

void push_new_rows(Table& table, std::size_t rows, std::size_t columns, float column_width) {
  for (std::size_t r = 0; r < rows; ++r) {
    Row row;
    row.cells.reserve(columns);
    for (std::size_t c = 0; c < columns; ++c) {
      Cell cell = cell_new();
      cell.props.width = column_width;
      row.cells.push_back(std::move(cell));
    }
    table.rows.push_back(std::move(row));
  }
}

Table table_new(std::size_t rows, std::size_t columns, float width) {
  const std::size_t ncols = columns == 0 ? 1 : std::min(columns, kMaxGridColumns);
  const std::size_t nrows = rows == 0 ? 1 : std::min(rows, kMaxTableRows);
  float col_w = std::isnan(width) ? 6.0f : std::max(width / static_cast<float>(ncols), 6.0f);
  if (std::isnan(col_w)) col_w = 6.0f;
  Table t;
  t.grid.assign(ncols, col_w);
  t.props.style = "TableGrid";
  t.props.look.header_row = true;
  t.props.look.banded_rows = true;
  t.props.look.first_column = true;
  push_new_rows(t, nrows, ncols, col_w);
  return t;
}

std::optional<std::size_t> cell_at_grid_column(const Table& table, std::size_t row, std::size_t column) {
  if (row >= table.rows.size()) return std::nullopt;
  const Row& r = table.rows[row];
  std::size_t s = row_grid_start(r);
  if (column < s) return std::nullopt;
  for (std::size_t i = 0; i < r.cells.size(); ++i) {
    s += effective_span(r.cells[i].props);
    if (column < s) return i;
  }
  return std::nullopt;
}

std::size_t cell_grid_start(const Table& table, std::size_t row, std::size_t cell) {
  if (row >= table.rows.size()) return 0;
  const Row& r = table.rows[row];
  std::size_t s = row_grid_start(r);
  for (std::size_t i = 0; i < cell && i < r.cells.size(); ++i) s += effective_span(r.cells[i].props);
  return s;
}

std::size_t grid_column_count(const Table& table) {
  std::uint64_t most = table.grid.size();
  for (const Row& r : table.rows) {
    std::uint64_t w = row_grid_start(r);
    for (const Cell& c : r.cells) w += effective_span(c.props);
    w += r.props.grid_after;
    most = std::max(most, w);
  }
  return static_cast<std::size_t>(most);
}

void insert_table_row(Table& table, std::size_t position, std::size_t template_row) {
  const std::size_t n = table.rows.size();
  if (n == 0 || n >= kMaxTableRows) return;
  const Row& tmpl = table.rows[std::min(template_row, n - 1)];
  Row row;
  row.props = tmpl.props;
  row.props.header = false;
  row.cells.reserve(tmpl.cells.size());
  for (const Cell& tc : tmpl.cells) {
    Cell cell = cell_new();
    cell.props = tc.props;
    if (cell.props.vmerge == VMerge::Restart) cell.props.vmerge = VMerge::None;
    row.cells.push_back(std::move(cell));
  }
  table.rows.insert(table.rows.begin() + static_cast<std::ptrdiff_t>(std::min(position, n)), std::move(row));
}

void delete_table_row(Table& table, std::size_t row) {
  if (row >= table.rows.size()) return;
  const Row& r = table.rows[row];
  std::size_t start = row_grid_start(r);
  for (const Cell& cell : r.cells) {
    const std::size_t c = start;
    start += effective_span(cell.props);
    if (cell.props.vmerge != VMerge::Restart) continue;
    const auto below = cell_at_grid_column(table, row + 1, c);
    if (!below) continue;
    Cell& b = table.rows[row + 1].cells[*below];
    if (b.props.vmerge != VMerge::Continue) continue;
    const auto after = cell_at_grid_column(table, row + 2, c);
    const bool continues = after && table.rows[row + 2].cells[*after].props.vmerge == VMerge::Continue;
    b.props.vmerge = continues ? VMerge::Restart : VMerge::None;
  }
  table.rows.erase(table.rows.begin() + static_cast<std::ptrdiff_t>(row));
}

void insert_grid_column(Table& table, std::size_t position) {
  const std::size_t n = table.grid.size();
  if (n >= kMaxGridColumns) return;
  const std::size_t p = std::min(position, n);
  const float width = n == 0 ? kDefaultColumnWidth : table.grid[std::min(p, n - 1)];
  table.grid.insert(table.grid.begin() + static_cast<std::ptrdiff_t>(p), width);
  for (Row& row : table.rows) {
    std::size_t s = row_grid_start(row);
    bool placed = false;
    for (std::size_t i = 0; i < row.cells.size(); ++i) {
      const std::size_t span = effective_span(row.cells[i].props);
      const std::size_t e = s + span;
      if (s >= p) {
        row.cells.insert(row.cells.begin() + static_cast<std::ptrdiff_t>(i), cell_with_span(1, width));
        placed = true;
        break;
      }
      if (p < e) {
        row.cells[i].props.span = static_cast<std::uint32_t>(std::min(span + 1, kMaxGridColumns));
        placed = true;
        break;
      }
      s = e;
    }
    if (!placed) row.cells.push_back(cell_with_span(1, width));
  }
}

void delete_grid_column(Table& table, std::size_t column) {
  if (table.grid.size() < 2 || column >= table.grid.size()) return;
  table.grid.erase(table.grid.begin() + static_cast<std::ptrdiff_t>(column));
  for (std::size_t r = 0; r < table.rows.size(); ++r) {
    const auto i = cell_at_grid_column(table, r, column);
    if (!i) continue;
    Row& row = table.rows[r];
    const std::size_t span = effective_span(row.cells[*i].props);
    if (span > 1) {
      row.cells[*i].props.span = static_cast<std::uint32_t>(span - 1);
    } else {
      row.cells.erase(row.cells.begin() + static_cast<std::ptrdiff_t>(*i));
    }
  }
  std::erase_if(table.rows, [](const Row& r) { return r.cells.empty(); });
}

void merge_cells_in_row(Table& table, std::size_t row, std::size_t first, std::size_t last) {
  if (row >= table.rows.size()) return;
  Row& r = table.rows[row];
  if (first >= last || last >= r.cells.size()) return;
  Cell& target = r.cells[first];
  for (std::size_t i = first + 1; i <= last; ++i) {
    Cell& gone = r.cells[i];
    target.props.span = static_cast<std::uint32_t>(
        std::min(effective_span(target.props) + effective_span(gone.props), kMaxGridColumns));
    append_non_empty(target.blocks, std::move(gone.blocks));
  }
  r.cells.erase(r.cells.begin() + static_cast<std::ptrdiff_t>(first + 1),
                r.cells.begin() + static_cast<std::ptrdiff_t>(last + 1));
  BlockList& blocks = r.cells[first].blocks;
  if (blocks.size() >= 2 && is_empty_paragraph(blocks.front())) blocks.erase(blocks.begin());
}

void merge_cell_range(Table& table, std::size_t top, std::size_t bottom, std::size_t left, std::size_t right) {
  if (table.rows.empty()) return;
  const std::size_t last = std::min(bottom, table.rows.size() - 1);
  for (std::size_t r = top; r <= last; ++r) {
    const auto i = cell_at_grid_column(table, r, left);
    const auto j = cell_at_grid_column(table, r, right);
    if (!i || !j) continue;
    merge_cells_in_row(table, r, *i, *j);
    VMerge vm = VMerge::Continue;
    if (top == bottom) {
      vm = VMerge::None;
    } else if (r == top) {
      vm = VMerge::Restart;
    }
    table.rows[r].cells[*i].props.vmerge = vm;
  }
  if (top >= bottom || top >= table.rows.size()) return;
  const auto anchor = cell_at_grid_column(table, top, left);
  if (!anchor) return;
  BlockList moved;
  for (std::size_t r = top + 1; r <= last; ++r) {
    const auto k = cell_at_grid_column(table, r, left);
    if (!k) continue;
    BlockList& blocks = table.rows[r].cells[*k].blocks;
    BlockList taken = std::move(blocks);
    blocks = BlockList{make_block(paragraph_new())};
    append_non_empty(moved, std::move(taken));
  }
  BlockList& into = table.rows[top].cells[*anchor].blocks;
  into.insert(into.end(), std::make_move_iterator(moved.begin()), std::make_move_iterator(moved.end()));
}

std::optional<std::pair<std::size_t, std::size_t>> vmerge_extent(const Table& table, std::size_t row,
                                                                 std::size_t cell) {
  if (row >= table.rows.size() || cell >= table.rows[row].cells.size()) return std::nullopt;
  const std::size_t c = cell_grid_start(table, row, cell);
  // The cell of row r that starts exactly at c, if any.
  auto aligned = [&](std::size_t r) -> const Cell* {
    const auto k = cell_at_grid_column(table, r, c);
    if (!k || cell_grid_start(table, r, *k) != c) return nullptr;
    return &table.rows[r].cells[*k];
  };
  std::size_t top = row;
  if (table.rows[row].cells[cell].props.vmerge == VMerge::Continue) {
    for (std::size_t r = row; r-- > 0;) {
      const Cell* above = aligned(r);
      if (!above || above->props.vmerge == VMerge::None) break;
      top = r;
      if (above->props.vmerge == VMerge::Restart) break;
    }
  }
  const Cell* head = aligned(top);
  if (head && head->props.vmerge == VMerge::None) return std::pair{top, std::size_t{1}};
  std::size_t count = 1;
  for (std::size_t r = top + 1; r < table.rows.size(); ++r) {
    const Cell* below = aligned(r);
    if (!below || below->props.vmerge != VMerge::Continue) break;
    ++count;
  }
  return std::pair{top, count};
}

std::vector<std::size_t> split_cell_columns(Table& table, std::size_t row, std::size_t cell, std::size_t parts) {
  const std::size_t nparts = parts == 0 ? 1 : std::min(parts, kMaxGridColumns);
  if (row >= table.rows.size() || cell >= table.rows[row].cells.size()) return {};
  const std::size_t span = effective_span(table.rows[row].cells[cell].props);
  if (nparts < 2) return {span};
  const std::size_t start = cell_grid_start(table, row, cell);
  std::size_t end = start + span;
  while (table.grid.size() < end && table.grid.size() < kMaxGridColumns) table.grid.push_back(kDefaultColumnWidth);
  if (table.grid.size() < end) return {span};
  double total = 0;
  for (std::size_t c = start; c < end; ++c) {
    float& w = table.grid[c];
    if (!std::isfinite(w) || w <= 0) w = kDefaultColumnWidth;
    total += w;
  }

  std::vector<std::size_t> bounds;
  for (std::size_t k = 1; k < nparts; ++k) {
    const double target = static_cast<double>(k) * total / static_cast<double>(nparts);
    double v = 0;
    for (std::size_t l = start; l < end; ++l) {
      const double w = table.grid[l];
      if (l > start && std::abs(target - v) <= 0.01) {
        bounds.push_back(l);
        break;
      }
      if (target < v + w - 0.01) {
        if (target > v + 0.01 && table.grid.size() < kMaxGridColumns) {
          // Every cell covering the column widens with it, so rows stay aligned.
          std::vector<std::pair<std::size_t, std::size_t>> covering;
          for (std::size_t r = 0; r < table.rows.size(); ++r) {
            if (const auto i = cell_at_grid_column(table, r, l)) covering.emplace_back(r, *i);
          }
          for (const auto& [r, i] : covering) {
            std::uint32_t& s = table.rows[r].cells[i].props.span;
            s = s == 0 ? 2 : (s == UINT32_MAX ? s : s + 1);
          }
          const float first = static_cast<float>(target - v);
          const float second = static_cast<float>(w - (target - v));
          table.grid[l] = first;
          table.grid.insert(table.grid.begin() + static_cast<std::ptrdiff_t>(l + 1), second);
          ++end;
          bounds.push_back(l + 1);
        }
        break;
      }
      v += w;
    }
  }
  bounds.erase(std::unique(bounds.begin(), bounds.end()), bounds.end());

  std::vector<std::pair<std::size_t, std::size_t>> segments;
  std::size_t prev = start;
  for (std::size_t b : bounds) {
    if (b > prev && b <= end) {
      segments.emplace_back(prev, b);
      prev = b;
    }
  }
  if (end > prev) segments.emplace_back(prev, end);

  std::vector<std::size_t> spans;
  Row& r = table.rows[row];
  bool inside = true;
  for (std::size_t k = 0; k < segments.size(); ++k) {
    const auto [a, b] = segments[k];
    const float width = grid_width_sum(table, a, b, inside);
    spans.push_back(b - a);
    if (k == 0) {
      r.cells[cell].props.span = static_cast<std::uint32_t>(b - a);
      r.cells[cell].props.width = width;
    } else {
      r.cells.insert(r.cells.begin() + static_cast<std::ptrdiff_t>(cell + k), cell_with_span(b - a, width));
    }
  }
  return spans;
}

bool split_cell(Table& table, std::size_t row, std::size_t cell, std::size_t columns, std::size_t rows) {
  const std::size_t ncols = columns == 0 ? 1 : std::min(columns, kMaxGridColumns);
  const std::size_t nrows = rows == 0 ? 1 : std::min(rows, kMaxTableRows);
  const auto extent = vmerge_extent(table, row, cell);
  if (!extent) return false;
  const std::size_t top = extent->first;
  std::size_t height = extent->second;
  const std::size_t c = cell_grid_start(table, row, cell);
  if (top >= table.rows.size()) return false;
  const auto anchor_opt = cell_at_grid_column(table, top, c);
  if (!anchor_opt) return false;
  const std::size_t anchor = *anchor_opt;

  if (height == 1) {
    if (table.rows.size() + nrows - 1 > kMaxTableRows) return false;
    if (nrows >= 2) {
      Row& top_row = table.rows[top];
      Row tmpl;
      tmpl.props = top_row.props;
      tmpl.props.header = false;
      for (std::size_t i = 0; i < top_row.cells.size(); ++i) {
        Cell copy = cell_new();
        copy.props = top_row.cells[i].props;
        if (i == anchor) {
          copy.props.vmerge = VMerge::None;
          top_row.cells[i].props.vmerge = VMerge::None;
        } else {
          copy.props.vmerge = VMerge::Continue;
          if (top_row.cells[i].props.vmerge == VMerge::None) top_row.cells[i].props.vmerge = VMerge::Restart;
        }
        tmpl.cells.push_back(std::move(copy));
      }
      // Each copy gets paragraphs of its own rather than sharing the template's.
      std::vector<Row> copies;
      copies.reserve(nrows - 1);
      for (std::size_t k = 0; k < nrows - 1; ++k) {
        Row copy = tmpl;
        for (Cell& cl : copy.cells) cl.blocks = BlockList{make_block(paragraph_new())};
        copies.push_back(std::move(copy));
      }
      table.rows.insert(table.rows.begin() + static_cast<std::ptrdiff_t>(top + 1),
                        std::make_move_iterator(copies.begin()), std::make_move_iterator(copies.end()));
      height = nrows;
    }
  } else {
    if (height % nrows != 0) return false;
    if (nrows >= 2) {
      const std::size_t q = height / nrows;
      for (std::size_t i = 0; i < height; ++i) {
        const auto k = cell_at_grid_column(table, top + i, c);
        if (!k) continue;
        VMerge vm = VMerge::Continue;
        if (q == 1) {
          vm = VMerge::None;
        } else if (i % q == 0) {
          vm = VMerge::Restart;
        }
        table.rows[top + i].cells[*k].props.vmerge = vm;
      }
    }
  }
  if (ncols <= 1) return true;

  const std::vector<std::size_t> spans = split_cell_columns(table, top, anchor, ncols);
  std::size_t total = 0;
  for (std::size_t s : spans) total += s;
  if (spans.size() >= 2) {
    Row& top_row = table.rows[top];
    const VMerge vm = top_row.cells[anchor].props.vmerge;
    for (std::size_t k = 1; k < spans.size() && anchor + k < top_row.cells.size(); ++k)
      top_row.cells[anchor + k].props.vmerge = vm;
  }
  for (std::size_t r = top + 1; r < top + height && r < table.rows.size(); ++r) {
    Row& rw = table.rows[r];
    const auto k = cell_at_grid_column(table, r, c);
    if (!k || cell_grid_start(table, r, *k) != c || effective_span(rw.cells[*k].props) != total) continue;
    const VMerge vm = rw.cells[*k].props.vmerge;
    std::size_t col = c;
    bool inside = true;
    for (std::size_t s = 0; s < spans.size(); ++s) {
      const float width = grid_width_sum(table, col, col + spans[s], inside);
      const std::optional<float> w = inside ? std::optional<float>(width) : std::nullopt;
      if (s == 0) {
        rw.cells[*k].props.span = static_cast<std::uint32_t>(spans[s]);
        rw.cells[*k].props.width = w;
      } else {
        Cell extra = cell_with_span(spans[s], w);
        extra.props.vmerge = vm;
        rw.cells.insert(rw.cells.begin() + static_cast<std::ptrdiff_t>(*k + s), std::move(extra));
      }
      col += spans[s];
    }
  }
  return true;
}

}  // namespace inkwright::doc
