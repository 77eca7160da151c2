// Story lookups by cell path, position clamping, fix-up and the text-box
// nesting guard.
#include <doc/story.h>

#include <algorithm>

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
    Table* table = make_block_unique((*list)[t]).table();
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
      return &std::get<T>(make_block_unique((**list)[i]).v);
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

Pos story_start_pos(const Document& doc, const StoryRef& story) {
  const auto paths = story_paragraph_paths(doc, story);
  if (paths.empty()) return Pos{story, Path{0}, 0};
  return Pos{story, paths.front(), 0};
}

Pos story_end_pos(const Document& doc, const StoryRef& story) {
  const auto paths = story_paragraph_paths(doc, story);
  if (paths.empty()) return Pos{story, Path{0}, 0};
  const Paragraph* p = paragraph_at(doc, story, paths.back());
  return Pos{story, paths.back(), p ? p->text.size() : 0};
}

void fix_up_blocks(Document& doc) {
  const bool has_paragraph =
      std::any_of(doc.body.begin(), doc.body.end(), [](const BlockPtr& b) { return b && b->paragraph(); });
  if (!has_paragraph || !doc.body.back() || doc.body.back()->table())
    doc.body.push_back(make_block(paragraph_new()));

  auto cell_needs_paragraph = [](const Cell& cell) {
    return cell.blocks.empty() || !cell.blocks.back() || cell.blocks.back()->table();
  };
  for (auto& block : doc.body) {
    if (!block || !block->table()) continue;
    bool needed = false;
    for (const auto& row : block->table()->rows)
      for (const auto& cell : row.cells) needed = needed || cell_needs_paragraph(cell);
    if (!needed) continue;
    for (auto& row : make_block_unique(block).table()->rows)
      for (auto& cell : row.cells)
        if (cell_needs_paragraph(cell)) cell.blocks.push_back(make_block(paragraph_new()));
  }
  for (auto& [id, part] : doc.parts) {
    if (part.blocks.empty()) part.blocks.push_back(make_block(paragraph_new()));
  }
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

}  // namespace inkwright::doc
