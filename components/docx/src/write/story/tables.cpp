// w:tbl: the table properties, the column grid, and the rows and cells with
// the content controls wrapped around them; cell stories go back through the
// block writer one level deeper.
#include <algorithm>
#include <cmath>

#include <doc/table.h>

#include "docx/xml_writer.h"
#include "write/sdt/sdt_writer.h"
#include "write/story/story_internal.h"
#include "write/story/story_routines.h"

namespace inkwright::docx {

namespace {

constexpr std::uint32_t kMaxColumns = 63;

std::uint64_t row_width(const doc::Row& row) {
  std::uint64_t width = std::min<std::uint64_t>(row.props.grid_before, kMaxColumns) + row.props.grid_after;
  for (const doc::Cell& cell : row.cells)
    width += cell.props.span == 0 ? 1 : std::min<std::uint32_t>(cell.props.span, kMaxColumns);
  return width;
}

std::string grid_width_text(const std::vector<float>& grid, std::size_t i) {
  float w = 72.0f;
  if (i < grid.size()) w = std::isnan(grid[i]) || grid[i] < 0 ? 0.0f : grid[i];
  w = std::min(w, 14400.0f);
  return std::to_string(story::round_half_away(static_cast<double>(w) * 20.0));
}

template <typename Props>
std::optional<ChangeAttrList> change_attrs(WriterState& state, const Props& props) {
  if (!props.fmt_change) return std::nullopt;
  return revision_attrs(state, props.fmt_change->rev);
}

void close_controls(std::string& out, std::uint32_t& open, std::uint32_t count) {
  const std::uint32_t k = std::min(open, count);
  for (std::uint32_t i = 0; i < k; ++i) out += kSdtClose;
  open -= k;
}

}  // namespace

void write_table(WriterState& state, std::string& out, const doc::Table& table, RelationshipList& rels,
                 std::uint32_t depth) {
  const std::vector<const doc::Row*> rows = rows_with_cells(table.rows);
  if (rows.empty()) return;
  out += "<w:tbl>";
  auto table_change = change_attrs(state, table.props);
  write_table_props(out, table.props, table_change ? &*table_change : nullptr);

  std::uint64_t columns = table.grid.size();
  for (const doc::Row& row : table.rows) columns = std::max(columns, row_width(row));
  columns = std::clamp<std::uint64_t>(columns, 1, kMaxColumns);
  out += "<w:tblGrid>";
  for (std::size_t i = 0; i < columns; ++i) xml_write_empty(out, "w:gridCol", {{"w:w", grid_width_text(table.grid, i)}});
  out += "</w:tblGrid>";

  std::uint32_t row_controls = 0;
  for (const doc::Row* row : rows) {
    for (const doc::ContentControl& control : row->controls.open) {
      write_sdt_start(out, control);
      ++row_controls;
    }
    out += "<w:tr>";
    auto row_change = change_attrs(state, row->props);
    write_row_props(out, row->props, row_change ? &*row_change : nullptr);
    std::uint32_t cell_controls = 0;
    for (const doc::Cell& cell : row->cells) {
      for (const doc::ContentControl& control : cell.controls.open) {
        write_sdt_start(out, control);
        ++cell_controls;
      }
      out += "<w:tc>";
      auto cell_change = change_attrs(state, cell.props);
      write_cell_props(out, cell.props, cell_change ? &*cell_change : nullptr);
      write_blocks(state, out, cell.blocks, rels, false, depth + 1);
      out += "</w:tc>";
      close_controls(out, cell_controls, cell.controls.close);
    }
    close_controls(out, cell_controls, cell_controls);
    out += "</w:tr>";
    close_controls(out, row_controls, row->controls.close);
  }
  close_controls(out, row_controls, row_controls);
  out += "</w:tbl>";
}

}  // namespace inkwright::docx
