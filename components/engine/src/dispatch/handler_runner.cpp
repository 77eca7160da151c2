// Runs a command's handler with the behaviour that depends on how the user
// selected: column selections, cell blocks, column mode and Shift extension.
#include <algorithm>

#include <doc/range_edit.h>
#include <doc/story.h>
#include <engine/dispatch.h>
#include <engine/edit_primitives.h>
#include <engine/selection_ranges.h>

#include "neighbour_services.h"

namespace inkwright::engine {

namespace {

bool starts_with(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

bool is_one_of(std::string_view id, std::initializer_list<std::string_view> ids) {
  for (auto candidate : ids)
    if (id == candidate) return true;
  return false;
}

bool extend_requested(const base::JsonValue& args) {
  const base::JsonValue* extend = args.find("extend");
  return extend && extend->as_bool() == true;
}

base::JsonValue with_extend(const base::JsonValue& args) {
  base::JsonValue copy = args.is_object() ? args : base::JsonValue::object();
  copy.set("extend", true);
  return copy;
}

// The cell path of a paragraph path: everything but the paragraph index.
doc::Path cell_path_of(const doc::Path& path) {
  return path.empty() ? doc::Path{} : doc::Path(path.begin(), path.end() - 1);
}

bool path_starts_with(const doc::Path& path, const doc::Path& prefix) {
  return path.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), path.begin());
}

// The grid columns a cell covers.
std::pair<std::uint32_t, std::uint32_t> cell_columns(const doc::Table& table, std::uint32_t row, std::uint32_t cell) {
  std::uint32_t g = std::min<std::uint32_t>(table.rows[row].props.grid_before, 63);
  for (std::uint32_t c = 0; c < cell; ++c) g += cell_grid_width(table.rows[row].cells[c].props.span);
  return {g, g + cell_grid_width(table.rows[row].cells[cell].props.span) - 1};
}

CommandResult run_column_mode_caret(Session& session, HandlerFn run, const base::JsonValue& args) {
  auto ran = run(session, with_extend(args));
  if (!ran) return ran;
  if (session.multi_selection) {
    const MultiSelection& multi = *session.multi_selection;
    doc::Pos anchor = multi.primary.anchor;
    float anchor_x = multi.point[0];
    float focus_x = multi.point[1];
    if (session.goal_x)
      focus_x = *session.goal_x;
    else if (auto x = layout_caret_x(session, session.selection.focus))
      focus_x = *x;
    column_select_corners(session, anchor, session.selection.focus, anchor_x, focus_x);
  }
  return column_selection_result(session);
}

// Widens the selection when its ends lie in different cells or one end lies
// in a table the other is outside of.
void widen_to_cells(Session& session) {
  doc::Selection sel = session.selection;
  if (sel.anchor.story != sel.focus.story) return;
  const doc::Path& a = sel.anchor.path;
  const doc::Path& b = sel.focus.path;
  std::size_t level = 0;
  while (true) {
    std::size_t i = level * 3;
    const bool a_in_table = a.size() > i + 1;
    const bool b_in_table = b.size() > i + 1;
    if (i >= a.size() || i >= b.size()) return;
    if (a[i] == b[i] && a_in_table && b_in_table) {
      if (a[i + 1] == b[i + 1] && a[i + 2] == b[i + 2]) {
        ++level;
        continue;
      }
      // Same table, different cells: the block of cells between them.
      doc::Path table_path(a.begin(), a.begin() + static_cast<std::ptrdiff_t>(i) + 1);
      const doc::Table* table = doc::table_at(session.document, sel.anchor.story, table_path);
      if (!table || a[i + 1] >= table->rows.size() || b[i + 1] >= table->rows.size() ||
          a[i + 2] >= table->rows[a[i + 1]].cells.size() || b[i + 2] >= table->rows[b[i + 1]].cells.size())
        return;
      auto ca = cell_columns(*table, a[i + 1], a[i + 2]);
      auto cb = cell_columns(*table, b[i + 1], b[i + 2]);
      (void)select_cell_block(session, sel.anchor.story, table_path, std::min(a[i + 1], b[i + 1]),
                              std::max(a[i + 1], b[i + 1]), std::min(ca.first, cb.first),
                              std::max(ca.second, cb.second));
      return;
    }
    if (a[i] == b[i]) return;  // one paragraph, or the same block without cells
    if (!a_in_table && !b_in_table) return;
    // Different blocks: an end inside a table takes its whole row.
    const bool anchor_first = sel.anchor < sel.focus;
    auto widen = [&](doc::Pos& end, bool earlier) {
      if (end.path.size() <= i + 1) return;
      doc::Path table_path(end.path.begin(), end.path.begin() + static_cast<std::ptrdiff_t>(i) + 1);
      if (auto span = table_row_span(session.document, end.story, table_path, end.path[i + 1]))
        end = earlier ? span->first : span->second;
    };
    widen(sel.anchor, anchor_first);
    widen(sel.focus, !anchor_first);
    session.selection = sel;
    return;
  }
}

CommandResult run_extension(Session& session, std::string_view id, HandlerFn run, const base::JsonValue& args) {
  const doc::Selection before = session.selection;
  const CellBlock* stored = matching_cell_block(session);
  const std::optional<CellBlock> stored_block = stored ? std::optional(*stored) : std::nullopt;
  const doc::Selection base_selection = extension_base_selection(session);
  session.selection = base_selection;
  auto ran = run(session, args);
  if (!ran) {
    session.selection = before;
    return ran;
  }
  const std::optional<float> goal_x = session.goal_x;
  const doc::Selection raw{base_selection.anchor, session.selection.focus};
  session.selection = raw;

  bool single_cell = false;
  if (is_one_of(id, {"caret.left", "caret.right"})) {
    const doc::Pos& new_focus = raw.focus;
    const doc::Path cell = cell_path_of(before.focus.path);
    if (before.anchor.story == before.focus.story && before.focus.story == new_focus.story && before.focus < new_focus &&
        before.focus.path.size() >= 4 && cell_path_of(before.anchor.path) == cell && !path_starts_with(new_focus.path, cell)) {
      doc::Path table_path(cell.begin(), cell.end() - 2);
      std::uint32_t row = cell[cell.size() - 2];
      std::uint32_t index = cell.back();
      const doc::Table* table = doc::table_at(session.document, new_focus.story, table_path);
      if (table && row < table->rows.size() && index < table->rows[row].cells.size()) {
        auto cols = cell_columns(*table, row, index);
        // A block that already is this cell widens further instead.
        if (!(stored_block && same_cell_block(*stored_block, new_focus.story, table_path, row, cols.first, cols.second))) {
          single_cell = true;
          (void)select_cell_block(session, new_focus.story, table_path, row, row, cols.first, cols.second);
        }
      }
    }
  }
  if (!single_cell) {
    session.multi_selection.reset();
    widen_to_cells(session);
  }
  if (session.selection == raw)
    session.selection_extension.reset();
  else
    session.selection_extension = SelectionExtension{session.selection, raw};
  session.goal_x = goal_x;
  return selection_result(session);
}

// Backspace over a block of whole rows or whole columns deletes them.
std::optional<CommandResult> try_delete_rows_or_columns(Session& session) {
  const CellBlock* block = matching_cell_block(session);
  if (!block || block->story != session.selection.focus.story) return std::nullopt;
  const doc::Path& focus = session.selection.focus.path;
  if (focus.size() < 4) return std::nullopt;
  if (doc::Path(focus.begin(), focus.end() - 3) != block->table_path) return std::nullopt;
  const doc::Table* table = doc::table_at(session.document, block->story, block->table_path);
  if (!table) return std::nullopt;
  std::size_t cells = 0;
  for (const auto& row : table->rows) cells += row.cells.size();
  if (cells > 1 && table_cells_in_range(*block, *table).size() < 2) return std::nullopt;
  const std::size_t grid = table->grid.size();
  std::string_view command;
  if (block->first_col == 0 && grid > 0 && block->last_col == grid - 1)
    command = "table.deleteRow";
  else if (block->first_row == 0 && !table->rows.empty() && block->last_row == table->rows.size() - 1)
    command = "table.deleteColumn";
  else
    return std::nullopt;
  const CommandSpec* spec = session.registry ? session.registry->find(command) : nullptr;
  if (!spec || !spec->run) return std::nullopt;
  session.multi_selection.reset();
  return spec->run(session, base::JsonValue::object());
}

// Clears the cells of a block, keeping each cell's first paragraph formatting.
std::optional<CommandResult> try_clear_cells(Session& session) {
  const CellBlock* stored = matching_cell_block(session);
  if (!stored || session.document.settings.trackChanges) return std::nullopt;
  const CellBlock block = *stored;
  const doc::Table* table = doc::table_at(session.document, block.story, block.table_path);
  if (!table) return std::nullopt;
  auto paths = doc::story_paragraph_paths(session.document, block.story);
  std::vector<std::pair<doc::Path, doc::Selection>> ranges;
  for (auto [r, c] : table_cells_in_range(block, *table)) {
    doc::Path cell = block.table_path;
    cell.push_back(r);
    cell.push_back(c);
    if (auto range = cell_content_range(session.document, block.story, paths, cell)) ranges.emplace_back(cell, *range);
  }
  for (const auto& [cell, range] : ranges)
    if (auto refused = check_control_locks(session, range.anchor, range.focus)) return std::unexpected(*refused);
  for (std::size_t i = ranges.size(); i-- > 0;) {
    const auto& [cell, range] = ranges[i];
    const doc::Paragraph* first = doc::paragraph_at(session.document, block.story, range.anchor.path);
    std::optional<std::pair<doc::ParaProps, doc::CharProps>> kept;
    if (first) kept.emplace(first->props, first->mark);
    auto deleted = doc::delete_range(session.document, range.anchor, range.focus);
    if (!deleted) return std::unexpected(cmd_error_from_edit(deleted.error()));
    const doc::Table* now = doc::table_at(session.document, block.story, block.table_path);
    const auto& r = cell[cell.size() - 2];
    const auto& c = cell.back();
    if (kept && now && r < now->rows.size() && c < now->rows[r].cells.size() && now->rows[r].cells[c].blocks.size() == 1) {
      doc::Path para_path = cell;
      para_path.push_back(0);
      auto para = doc::locate_paragraph(session.document, block.story, para_path);
      if (para) {
        (*para)->props = kept->first;
        (*para)->mark = kept->second;
      }
    }
  }
  doc::Pos caret = session.selection.focus;
  if (!ranges.empty()) {
    doc::Path first = ranges.front().first;
    first.push_back(0);
    caret = doc::clamp_position(session.document, doc::Pos{block.story, first, 0});
  }
  session.selection = doc::Selection::caret(caret);
  session.multi_selection.reset();
  session.column_select = false;
  session.goal_x.reset();
  session.pending_format.reset();
  if (auto error = restore_control_placeholders(session)) return std::unexpected(*error);
  return CommandResult(selection_result(session));
}

CommandResult run_per_row(Session& session, HandlerFn run, const base::JsonValue& args,
                          const std::vector<doc::Selection>& rows) {
  std::optional<MultiSelection> multi = std::exchange(session.multi_selection, std::nullopt);
  for (std::size_t i = rows.size(); i-- > 0;) {
    doc::Pos a = doc::clamp_position(session.document, rows[i].anchor);
    doc::Pos b = doc::clamp_position(session.document, rows[i].focus);
    if (a.story != b.story || a.path != b.path || a.off == b.off) continue;
    session.selection = doc::Selection{a, b};
    auto ran = run(session, args);
    if (!ran) {
      session.multi_selection = std::move(multi);
      return ran;
    }
  }
  if (multi) session.selection = multi->primary;
  session.multi_selection = std::move(multi);
  return column_selection_result(session);
}

CommandResult run_with_ranges(Session& session, std::string_view id, bool edits, HandlerFn run,
                              const base::JsonValue& args, std::vector<doc::Selection> rows) {
  if (matching_cell_block(session) && (starts_with(id, "table.") || id == "text.tab" || id == "text.backTab"))
    return run(session, args);
  if (id == "edit.copy") return column_copy(session, rows);
  if (id == "edit.cut") {
    auto copied = column_copy(session, rows);
    if (!copied) return copied;
    if (auto deleted = column_delete(session, rows); !deleted) return std::unexpected(std::move(deleted.error()));
    return copied;
  }
  if (is_one_of(id, {"text.delete", "text.backspace", "text.deleteWordBack", "text.deleteWordForward"})) {
    if (auto deleted = column_delete(session, rows); !deleted) return std::unexpected(std::move(deleted.error()));
    return selection_result(session);
  }
  if (is_one_of(id, {"format.clear", "format.resetChar", "format.changeCase"})) return run_per_row(session, run, args, rows);
  if (starts_with(id, "format.") || starts_with(id, "para.") || id == "select.column" || !edits) return run(session, args);
  if (starts_with(id, "text.") || (starts_with(id, "edit.paste") && id != "edit.pasteFormat")) {
    if (auto deleted = column_delete(session, rows); !deleted) return std::unexpected(std::move(deleted.error()));
    return run(session, args);
  }
  doc::Pos caret = rows.empty() ? session.selection.focus : rows.front().anchor;
  session.selection = doc::Selection::caret(doc::clamp_position(session.document, caret));
  session.multi_selection.reset();
  return run(session, args);
}

}  // namespace

CommandResult run_command_handler(Session& session, std::string_view id, bool edits, HandlerFn run,
                                  const base::JsonValue& args) {
  if (!run) return std::unexpected(CommandError::failed("not implemented yet"));
  if (session.multi_selection && session.multi_selection->primary != session.selection) {
    session.multi_selection.reset();
    session.column_select = false;
  }
  if (id == "select.collapse" || id == "caret.set") session.multi_selection.reset();
  const bool caret_command = starts_with(id, "caret.");
  if (session.column_select && caret_command && id != "caret.set") return run_column_mode_caret(session, run, args);
  if (id == "caret.set" || id == "select.collapse" ||
      (edits && !starts_with(id, "format.") && !starts_with(id, "para.")))
    session.column_select = false;
  if (caret_command && extend_requested(args)) return run_extension(session, id, run, args);
  if (id == "text.backspace") {
    if (auto done = try_delete_rows_or_columns(session)) return std::move(*done);
  }
  if (is_one_of(id, {"text.delete", "text.deleteWordBack", "text.deleteWordForward", "text.backspace"})) {
    if (auto done = try_clear_cells(session)) return std::move(*done);
  }
  if (const auto* ranges = multi_selection_ranges(session)) return run_with_ranges(session, id, edits, run, args, *ranges);
  return run(session, args);
}

}  // namespace inkwright::engine
