// Paragraph walks, table nesting limits and style renaming over block trees.
#include <doc/block_tree.h>

#include <limits>
#include <utility>
#include <vector>

namespace inkwright::doc {
namespace {

// Pushes the cell blocks of a table so that the first comes off first.
template <typename Ptr, typename TableT>
void push_cells_reversed(std::vector<Ptr>& stack, TableT& table) {
  for (auto row = table.rows.rbegin(); row != table.rows.rend(); ++row)
    for (auto cell = row->cells.rbegin(); cell != row->cells.rend(); ++cell)
      for (auto b = cell->blocks.rbegin(); b != cell->blocks.rend(); ++b) stack.push_back(&*b);
}

bool paragraph_uses_style(const Paragraph& p, std::string_view style) {
  if (p.props.style == style || p.mark.style == style) return true;
  for (const auto& run : p.runs)
    if (run.props.style == style) return true;
  return false;
}

void set_style(std::optional<std::string>& field, const std::optional<std::string>& value) { field = value; }

}  // namespace

void for_each_paragraph_in_block(const Block& block, const std::function<void(const Paragraph&)>& visit) {
  if (const Paragraph* p = block.paragraph()) {
    visit(*p);
    return;
  }
  std::vector<const BlockPtr*> stack;
  push_cells_reversed(stack, *block.table());
  while (!stack.empty()) {
    const BlockPtr& b = *stack.back();
    stack.pop_back();
    if (!b) continue;
    if (const Paragraph* p = b->paragraph()) visit(*p);
    else push_cells_reversed(stack, *b->table());
  }
}

void for_each_paragraph_in_block_mut(Block& block, const std::function<void(Paragraph&)>& visit) {
  if (Paragraph* p = block.paragraph()) {
    visit(*p);
    return;
  }
  // (list, index) pairs: an element is changed only through its list.
  std::vector<std::pair<BlockList*, std::size_t>> stack;
  auto push_cells = [&stack](Table& table) {
    for (auto row = table.rows.rbegin(); row != table.rows.rend(); ++row)
      for (auto cell = row->cells.rbegin(); cell != row->cells.rend(); ++cell)
        for (std::size_t i = cell->blocks.size(); i-- > 0;) stack.emplace_back(&cell->blocks, i);
  };
  push_cells(*block.table());
  while (!stack.empty()) {
    auto [list, index] = stack.back();
    stack.pop_back();
    if (!(*list)[index]) continue;
    Block& unique = list->mut_block(index);
    if (Paragraph* p = unique.paragraph()) visit(*p);
    else push_cells(*unique.table());
  }
}

std::uint64_t table_nesting_depth(const Table& table) {
  std::uint64_t result = 1;
  std::vector<std::pair<const BlockPtr*, std::uint64_t>> stack;
  auto push_cells = [&](const Table& t, std::uint64_t depth) {
    for (const auto& row : t.rows)
      for (const auto& cell : row.cells)
        for (const auto& b : cell.blocks) stack.emplace_back(&b, depth);
  };
  push_cells(table, 1);
  while (!stack.empty()) {
    const auto [ptr, depth] = stack.back();
    stack.pop_back();
    if (!*ptr || !(*ptr)->table()) continue;
    const std::uint64_t d = depth == std::numeric_limits<std::uint64_t>::max() ? depth : depth + 1;
    result = std::max(result, d);
    push_cells(*(*ptr)->table(), d);
  }
  return result;
}

bool has_table_at_depth(const Block& block, std::uint32_t depth) {
  const Table* t = block.table();
  if (!t || t->rows.empty()) return false;
  if (depth >= 16) {
    for (const auto& row : t->rows)
      if (!row.cells.empty()) return true;
    return false;
  }
  for (const auto& row : t->rows)
    for (const auto& cell : row.cells)
      for (const auto& b : cell.blocks)
        if (b && has_table_at_depth(*b, depth + 1)) return true;
  return false;
}

void flatten_deep_tables(BlockPtr block, std::uint64_t allowed, BlockList& out) {
  if (!block) return;
  const Table* view = block->table();
  if (!view) {
    out.push_back(std::move(block));
    return;
  }
  if (allowed == 0) {
    for_each_paragraph_in_block(*block, [&](const Paragraph& p) { out.push_back(make_block(p)); });
    return;
  }
  if (allowed < table_nesting_depth(*view)) {
    Table& table = *make_block_unique(block).table();
    for (auto& row : table.rows) {
      for (auto& cell : row.cells) {
        BlockList flat;
        for (auto& b : std::move(cell.blocks).into_vector()) flatten_deep_tables(std::move(b), allowed - 1, flat);
        cell.blocks = std::move(flat);
      }
    }
  }
  out.push_back(std::move(block));
}

bool block_uses_style(const Block& block, std::string_view style, std::uint32_t depth) {
  if (const Paragraph* p = block.paragraph()) return paragraph_uses_style(*p, style);
  if (depth >= 16) return false;
  for (const auto& row : block.table()->rows)
    for (const auto& cell : row.cells)
      for (const auto& b : cell.blocks)
        if (b && block_uses_style(*b, style, depth + 1)) return true;
  return false;
}

std::size_t rename_style_in_block(Block& block, std::string_view old_style,
                                  const std::optional<std::string>& new_style, std::uint32_t depth) {
  if (Paragraph* p = block.paragraph()) {
    bool changed = false;
    if (p->props.style == old_style) set_style(p->props.style, new_style), changed = true;
    if (p->mark.style == old_style) set_style(p->mark.style, new_style), changed = true;
    for (auto& run : p->runs)
      if (run.props.style == old_style) set_style(run.props.style, new_style), changed = true;
    if (!changed) return 0;
    para_normalize_runs(*p);
    p->rev = next_rev();
    return 1;
  }
  if (depth > 15) return 0;
  std::size_t count = 0;
  for (auto& row : block.table()->rows) {
    for (auto& cell : row.cells) {
      for (std::size_t i = 0; i < cell.blocks.size(); ++i) {
        const BlockPtr& b = cell.blocks[i];
        if (!b) continue;
        const bool uses = b->paragraph() ? paragraph_uses_style(*b->paragraph(), old_style)
                                         : depth < 15 && block_uses_style(*b, old_style, depth + 1);
        if (uses) count += rename_style_in_block(cell.blocks.mut_block(i), old_style, new_style, depth + 1);
      }
    }
  }
  return count;
}

BlockList drop_empty_paragraphs(BlockList blocks) {
  BlockList out;
  for (auto& b : std::move(blocks).into_vector()) {
    if (!b) continue;
    const Paragraph* p = b->paragraph();
    if (!p || !p->text.empty()) out.push_back(std::move(b));
  }
  return out;
}

}  // namespace inkwright::doc
