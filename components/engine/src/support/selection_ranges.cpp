// Ranges of column and cell-block selections and table cell walks.
#include <engine/selection_ranges.h>

#include <algorithm>

#include <base/unicode.h>
#include <doc/story.h>

namespace inkwright::engine {

namespace {

constexpr std::uint32_t kMaxGrid = 63;

bool path_starts_with(const doc::Path& path, const doc::Path& prefix) {
  return path.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), path.begin());
}

}  // namespace

std::uint32_t cell_grid_width(std::uint32_t span) {
  if (span == 0) return 1;
  return std::min(span, kMaxGrid);
}

const std::vector<doc::Selection>* multi_selection_ranges(const Session& session) {
  const auto& multi = session.multi_selection;
  if (!multi || multi->primary != session.selection) return nullptr;
  if (multi->cell_block && multi->cell_block->full_rows) return nullptr;
  return &multi->ranges;
}

const CellBlock* matching_cell_block(const Session& session) {
  const auto& multi = session.multi_selection;
  if (!multi || multi->primary != session.selection || !multi->cell_block) return nullptr;
  return &*multi->cell_block;
}

doc::Selection extension_base_selection(const Session& session) {
  if (session.selection_extension && session.selection_extension->shown == session.selection)
    return session.selection_extension->raw;
  return session.selection;
}

std::vector<std::pair<std::uint32_t, std::uint32_t>> table_cells_in_range(const CellBlock& block,
                                                                         const doc::Table& table) {
  std::vector<std::pair<std::uint32_t, std::uint32_t>> cells;
  for (std::uint32_t r = block.first_row; r < table.rows.size() && r <= block.last_row; ++r) {
    const doc::Row& row = table.rows[r];
    std::uint64_t g = std::min(row.props.grid_before, kMaxGrid);
    for (std::uint32_t c = 0; c < row.cells.size(); ++c) {
      std::uint64_t w = cell_grid_width(row.cells[c].props.span);
      if (g <= block.last_col && g + w > block.first_col) cells.emplace_back(r, c);
      g += w;
    }
  }
  return cells;
}

std::string range_text_in_paragraph(const Session& session, const doc::Pos& a, const doc::Pos& b) {
  doc::Pos x = doc::clamp_position(session.document, a);
  doc::Pos y = doc::clamp_position(session.document, b);
  if (x.story != y.story || x.path != y.path) return {};
  const doc::Paragraph* para = doc::paragraph_at(session.document, x.story, x.path);
  if (!para) return {};
  auto lo = std::min(x.off, y.off);
  auto hi = std::max(x.off, y.off);
  if (hi > para->text.size() || !base::is_char_boundary(para->text, lo) || !base::is_char_boundary(para->text, hi))
    return {};
  return para->text.substr(lo, hi - lo);
}

std::optional<doc::Selection> cell_content_range(const doc::Document& document, const doc::StoryRef& story,
                                                 const std::vector<doc::Path>& paragraph_paths,
                                                 const doc::Path& cell_path) {
  const doc::Path* first = nullptr;
  const doc::Path* last = nullptr;
  for (const auto& path : paragraph_paths) {
    if (!path_starts_with(path, cell_path)) continue;
    if (!first) first = &path;
    last = &path;
  }
  if (!first) return std::nullopt;
  const doc::Paragraph* end_para = doc::paragraph_at(document, story, *last);
  std::uint64_t end_off = end_para ? end_para->text.size() : 0;
  return doc::Selection{doc::Pos{story, *first, 0}, doc::Pos{story, *last, end_off}};
}

std::optional<std::string> sibling_paragraph_text(const doc::Document& document, const doc::StoryRef& story,
                                                  const doc::Path& base, std::uint32_t index) {
  if (base.empty()) return std::nullopt;
  doc::Path path = base;
  path.back() = index;
  const doc::Paragraph* para = doc::paragraph_at(document, story, path);
  if (!para) return std::nullopt;
  return doc::para_plain_text(*para);
}

std::optional<doc::Paragraph> sibling_paragraph_clone(const doc::Document& document, const doc::StoryRef& story,
                                                      const doc::Path& base, std::uint32_t index) {
  if (base.empty()) return std::nullopt;
  doc::Path path = base;
  path.back() = index;
  const doc::Paragraph* para = doc::paragraph_at(document, story, path);
  if (!para) return std::nullopt;
  return *para;
}

bool same_cell_block(const CellBlock& block, const doc::StoryRef& story, const doc::Path& table_path,
                     std::uint32_t row, std::uint32_t first_col, std::uint32_t last_col) {
  return block.story == story && block.table_path == table_path && block.first_row == row && block.last_row == row &&
         block.first_col == first_col && block.last_col == last_col;
}

}  // namespace inkwright::engine
