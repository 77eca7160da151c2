// Story addressing: turning a story reference and a cell path into the list,
// paragraph or table it names, clamping stale positions, the well-formedness
// fix-up, and the guard against runaway text-box nesting.
#pragma once

#include <cstdint>
#include <expected>
#include <span>
#include <vector>

#include <doc/document.h>
#include <doc/pos.h>

namespace inkwright::doc {

/// The story's block list for reading, or null when the part is missing.
[[nodiscard]] const BlockList* story_blocks(const Document& doc, const StoryRef& story);

// Mutable lookups: every table on the path (and the final block) is made
// unique first, so the change never reaches another copy of the document.
[[nodiscard]] std::expected<BlockList*, EditError> locate_blocks(Document& doc, const StoryRef& story,
                                                                 std::span<const std::uint32_t> path);
[[nodiscard]] std::expected<Paragraph*, EditError> locate_paragraph(Document& doc, const StoryRef& story,
                                                                    std::span<const std::uint32_t> path);
[[nodiscard]] std::expected<Table*, EditError> locate_table(Document& doc, const StoryRef& story,
                                                            std::span<const std::uint32_t> path);

// Read-only lookups: never copy; null in place of an error.
[[nodiscard]] const BlockList* blocks_at_path(const Document& doc, const StoryRef& story,
                                              std::span<const std::uint32_t> path);
[[nodiscard]] const Block* block_at(const Document& doc, const StoryRef& story, std::span<const std::uint32_t> path);
[[nodiscard]] const Paragraph* paragraph_at(const Document& doc, const StoryRef& story,
                                            std::span<const std::uint32_t> path);
[[nodiscard]] const Table* table_at(const Document& doc, const StoryRef& story, std::span<const std::uint32_t> path);

/// A valid position near the given one (same paragraph when it still exists).
[[nodiscard]] Pos clamp_position(const Document& doc, const Pos& pos);
[[nodiscard]] Pos story_start_pos(const Document& doc, const StoryRef& story);
[[nodiscard]] Pos story_end_pos(const Document& doc, const StoryRef& story);

/// Makes the document well formed: the body ends with a paragraph, top-level
/// table cells end with a paragraph, no part is empty.
void fix_up_blocks(Document& doc);

/// Brings the runs of every paragraph of the body and of every part, inside
/// tables too, into normal form (a document read from outside may carry runs
/// that split characters, overrun the text or repeat their neighbour).
void normalize_all_runs(Document& doc);

/// Guards every descent from an object into a text-box story: at most 4
/// nested boxes, never the same box twice, at most 64 nested entries below one
/// outermost entry.
struct StoryGuard {
  std::vector<std::uint32_t> entered;
  std::uint64_t nested = 0;
};
[[nodiscard]] bool story_guard_enter(StoryGuard& guard, std::uint32_t part);
void story_guard_exit(StoryGuard& guard);

/// Appends the path of every paragraph of `blocks` (nested tables included,
/// at most 16 deep) with `prefix` before it.
void collect_paragraph_paths(const BlockList& blocks, Path& prefix, std::vector<Path>& out, std::uint32_t depth);
/// Paragraph paths of a story in document order; empty for a missing part.
[[nodiscard]] std::vector<Path> story_paragraph_paths(const Document& doc, const StoryRef& story);

}  // namespace inkwright::doc
