// Story lookups by cell path, position clamping, fix-up and the text-box
// nesting guard.
#include <doc/story.h>

#include <doc/block_tree.h>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "model/text_util.h"

namespace inkwright::doc {
namespace {

BlockList* story_blocks_mut(Document& doc, const StoryRef& story) {
  if (story.is_body()) return &doc.body;
  auto it = doc.parts.find(*story.part);
  return it == doc.parts.end() ? nullptr : &it->second.blocks;
}

bool path_shape_ok(std::span<const std::uint32_t> path) {
  return path.size() <= 1 || (path.size() - 1) % 3 == 0;
}

std::uint32_t last_index(std::span<const std::uint32_t> path) { return path.empty() ? 0 : path.back(); }

std::uint64_t clamp_offset(std::string_view text, std::uint64_t off) { return detail::floor_boundary(text, off); }

}  // namespace

const BlockList* story_blocks(const Document& doc, const StoryRef& story) {
  if (story.is_body()) return &doc.body;
  auto it = doc.parts.find(*story.part);
  return it == doc.parts.end() ? nullptr : &it->second.blocks;
}

std::expected<BlockList*, EditError> locate_blocks(Document& doc, const StoryRef& story,
                                                   std::span<const std::uint32_t> path) {
  if (!path_shape_ok(path)) return std::unexpected(EditError::no_paragraph(path));
  BlockList* list = story_blocks_mut(doc, story);
  if (!list) return std::unexpected(EditError::no_story(story));
  const std::size_t triples = path.empty() ? 0 : (path.size() - 1) / 3;
  for (std::size_t k = 0; k < triples; ++k) {
    const std::uint32_t t = path[3 * k], r = path[3 * k + 1], c = path[3 * k + 2];
    if (t >= list->size() || !(*list)[t]) return std::unexpected(EditError::no_paragraph(path));
    Table* table = list->mut_block(t).table();
    if (!table || r >= table->rows.size() || c >= table->rows[r].cells.size())
      return std::unexpected(EditError::no_paragraph(path));
    list = &table->rows[r].cells[c].blocks;
  }
  return list;
}

namespace {

template <typename T>
std::expected<T*, EditError> locate_final(Document& doc, const StoryRef& story, std::span<const std::uint32_t> path) {
  auto list = locate_blocks(doc, story, path);
  if (!list) return std::unexpected(std::move(list.error()));
  const std::uint32_t i = last_index(path);
  if (i < (*list)->size() && (**list)[i]) {
    // Only a block of the wanted kind is made unique.
    if (std::holds_alternative<T>((**list)[i]->v))
      return &std::get<T>((*list)->mut_block(i).v);
  }
  return std::unexpected(EditError::no_paragraph(path));
}

}  // namespace

std::expected<Paragraph*, EditError> locate_paragraph(Document& doc, const StoryRef& story,
                                                      std::span<const std::uint32_t> path) {
  return locate_final<Paragraph>(doc, story, path);
}

std::expected<Table*, EditError> locate_table(Document& doc, const StoryRef& story,
                                              std::span<const std::uint32_t> path) {
  return locate_final<Table>(doc, story, path);
}

const BlockList* blocks_at_path(const Document& doc, const StoryRef& story, std::span<const std::uint32_t> path) {
  if (!path_shape_ok(path)) return nullptr;
  const BlockList* list = story_blocks(doc, story);
  if (!list) return nullptr;
  const std::size_t triples = path.empty() ? 0 : (path.size() - 1) / 3;
  for (std::size_t k = 0; k < triples; ++k) {
    const std::uint32_t t = path[3 * k], r = path[3 * k + 1], c = path[3 * k + 2];
    if (t >= list->size() || !(*list)[t]) return nullptr;
    const Table* table = (*list)[t]->table();
    if (!table || r >= table->rows.size() || c >= table->rows[r].cells.size()) return nullptr;
    list = &table->rows[r].cells[c].blocks;
  }
  return list;
}

const Block* block_at(const Document& doc, const StoryRef& story, std::span<const std::uint32_t> path) {
  const BlockList* list = blocks_at_path(doc, story, path);
  if (!list) return nullptr;
  const std::uint32_t i = last_index(path);
  return i < list->size() ? (*list)[i].get() : nullptr;
}

const Paragraph* paragraph_at(const Document& doc, const StoryRef& story, std::span<const std::uint32_t> path) {
  const Block* b = block_at(doc, story, path);
  return b ? b->paragraph() : nullptr;
}

const Table* table_at(const Document& doc, const StoryRef& story, std::span<const std::uint32_t> path) {
  const Block* b = block_at(doc, story, path);
  return b ? b->table() : nullptr;
}

void collect_paragraph_paths(const BlockList& blocks, Path& prefix, std::vector<Path>& out, std::uint32_t depth) {
  if (depth > 16) return;
  for (std::size_t k = 0; k < blocks.size(); ++k) {
    if (!blocks[k]) continue;
    prefix.push_back(static_cast<std::uint32_t>(k));
    if (blocks[k]->paragraph()) {
      out.push_back(prefix);
    } else if (const Table* t = blocks[k]->table()) {
      for (std::size_t r = 0; r < t->rows.size(); ++r) {
        for (std::size_t c = 0; c < t->rows[r].cells.size(); ++c) {
          prefix.push_back(static_cast<std::uint32_t>(r));
          prefix.push_back(static_cast<std::uint32_t>(c));
          collect_paragraph_paths(t->rows[r].cells[c].blocks, prefix, out, depth + 1);
          prefix.resize(prefix.size() - 2);
        }
      }
    }
    prefix.pop_back();
  }
}

std::vector<Path> story_paragraph_paths(const Document& doc, const StoryRef& story) {
  std::vector<Path> out;
  const BlockList* list = story_blocks(doc, story);
  if (!list) return out;
  Path prefix;
  collect_paragraph_paths(*list, prefix, out, 0);
  return out;
}

Pos clamp_position(const Document& doc, const Pos& pos) {
  if (const Paragraph* p = paragraph_at(doc, pos.story, pos.path))
    return Pos{pos.story, pos.path, clamp_offset(p->text, pos.off)};
  StoryRef story = pos.story;
  if (!story.is_body() && !doc.parts.contains(*story.part)) story = StoryRef::body();
  const auto paths = story_paragraph_paths(doc, story);
  Path chosen{0};
  if (!paths.empty()) {
    chosen = paths.front();
    for (const auto& path : paths) {
      if (compare_paths(path, pos.path) <= 0) chosen = path;
    }
  }
  const Paragraph* p = paragraph_at(doc, story, chosen);
  return Pos{story, chosen, p ? clamp_offset(p->text, pos.off) : 0};
}

namespace {

// The first (or last) path that collect_paragraph_paths would give, found
// without listing the others: commands ask for story ends on long stories.
bool edge_paragraph_path(const BlockList& blocks, Path& prefix, std::uint32_t depth, bool last) {
  if (depth > 16) return false;
  const std::size_t n = blocks.size();
  for (std::size_t step = 0; step < n; ++step) {
    const std::size_t k = last ? n - 1 - step : step;
    if (!blocks[k]) continue;
    prefix.push_back(static_cast<std::uint32_t>(k));
    if (blocks[k]->paragraph()) return true;
    if (const Table* t = blocks[k]->table()) {
      const std::size_t rows = t->rows.size();
      for (std::size_t rs = 0; rs < rows; ++rs) {
        const std::size_t r = last ? rows - 1 - rs : rs;
        const std::size_t cells = t->rows[r].cells.size();
        for (std::size_t cs = 0; cs < cells; ++cs) {
          const std::size_t c = last ? cells - 1 - cs : cs;
          prefix.push_back(static_cast<std::uint32_t>(r));
          prefix.push_back(static_cast<std::uint32_t>(c));
          if (edge_paragraph_path(t->rows[r].cells[c].blocks, prefix, depth + 1, last)) return true;
          prefix.resize(prefix.size() - 2);
        }
      }
    }
    prefix.pop_back();
  }
  return false;
}

std::optional<Path> story_edge_path(const Document& doc, const StoryRef& story, bool last) {
  const BlockList* blocks = story_blocks(doc, story);
  if (!blocks) return std::nullopt;
  Path path;
  if (!edge_paragraph_path(*blocks, path, 0, last)) return std::nullopt;
  return path;
}

}  // namespace

Pos story_start_pos(const Document& doc, const StoryRef& story) {
  auto path = story_edge_path(doc, story, false);
  if (!path) return Pos{story, Path{0}, 0};
  return Pos{story, std::move(*path), 0};
}

Pos story_end_pos(const Document& doc, const StoryRef& story) {
  auto path = story_edge_path(doc, story, true);
  if (!path) return Pos{story, Path{0}, 0};
  const Paragraph* p = paragraph_at(doc, story, *path);
  return Pos{story, std::move(*path), p ? p->text.size() : 0};
}

void fix_up_blocks(Document& doc) {
  // Runs after every command: the chunk summaries keep it from visiting the
  // blocks of chunks that hold no table needing a paragraph.
  BlockList& body = doc.body;
  auto cell_needs_paragraph = [](const Cell& cell) {
    return cell.blocks.empty() || !cell.blocks.back() || cell.blocks.back()->table();
  };
  bool has_paragraph = false;
  for (std::size_t c = 0; c < body.chunk_count(); ++c) {
    const std::uint32_t bits = body.chunk_summary(c);
    has_paragraph = has_paragraph || (bits & kHoldsParagraph) != 0;
    if ((bits & kHoldsCellToFix) == 0) continue;
    // Changing blocks in place keeps the chunk layout, so c stays valid.
    for (std::size_t i = body.chunk_begin(c); i < body.chunk_end(c); ++i) {
      const Table* view = body[i] ? body[i]->table() : nullptr;
      if (!view) continue;
      bool needed = false;
      for (const auto& row : view->rows)
        for (const auto& cell : row.cells) needed = needed || cell_needs_paragraph(cell);
      if (!needed) continue;
      for (auto& row : body.mut_block(i).table()->rows)
        for (auto& cell : row.cells)
          if (cell_needs_paragraph(cell)) cell.blocks.push_back(make_block(paragraph_new()));
    }
  }
  if (!has_paragraph || !body.back() || body.back()->table()) body.push_back(make_block(paragraph_new()));
  // Looked at read-only first: the part table is shared with undo steps and
  // backups, and writing access would copy it after every command.
  std::vector<std::uint32_t> empty_parts;
  for (const auto& [id, part] : std::as_const(doc.parts))
    if (part.blocks.empty()) empty_parts.push_back(id);
  for (std::uint32_t id : empty_parts) doc.parts.at(id).blocks.push_back(make_block(paragraph_new()));
}

bool story_guard_enter(StoryGuard& guard, std::uint32_t part) {
  if (std::find(guard.entered.begin(), guard.entered.end(), part) != guard.entered.end()) return false;
  if (guard.entered.size() >= 4) return false;
  if (!guard.entered.empty()) {
    if (guard.nested >= 64) return false;
    ++guard.nested;
  } else {
    guard.nested = 0;
  }
  guard.entered.push_back(part);
  return true;
}

void story_guard_exit(StoryGuard& guard) {
  if (!guard.entered.empty()) guard.entered.pop_back();
}

namespace {
void normalize_list(BlockList& blocks) {
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    if (!blocks[i]) continue;
    for_each_paragraph_in_block_mut(blocks.mut_block(i), [](Paragraph& p) { para_normalize_runs(p); });
  }
}
}  // namespace

void normalize_all_runs(Document& doc) {
  normalize_list(doc.body);
  for (auto& [id, part] : doc.parts) normalize_list(part.blocks);
}

}  // namespace inkwright::doc
