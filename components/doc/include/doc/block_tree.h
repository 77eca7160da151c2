// Walks and rewrites over the block tree: visiting paragraphs, measuring and
// limiting table nesting, and finding or replacing style names.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include <doc/block.h>

namespace inkwright::doc {

/// Calls `visit` for the block if it is a paragraph, or for every paragraph of
/// a table at any depth, in document order (explicit stack, no depth limit).
void for_each_paragraph_in_block(const Block& block, const std::function<void(const Paragraph&)>& visit);
/// The same with a changing visitor; every nested block it reaches is made
/// unique first, so shared blocks are never changed in place.
void for_each_paragraph_in_block_mut(Block& block, const std::function<void(Paragraph&)>& visit);

/// Table levels inside the table, counting itself (1 without nested tables).
[[nodiscard]] std::uint64_t table_nesting_depth(const Table& table);
/// True when the block is a table reaching depth 16 with a non-empty row.
[[nodiscard]] bool has_table_at_depth(const Block& block, std::uint32_t depth);
/// Appends the block, or what replaces it, to `out`: tables nested deeper than
/// `allowed` more levels are flattened (allowed 0: only their paragraphs).
void flatten_deep_tables(BlockPtr block, std::uint64_t allowed, BlockList& out);

/// True when a paragraph of the block names the style (paragraph, mark or run
/// style); tables are searched while depth is below 16.
[[nodiscard]] bool block_uses_style(const Block& block, std::string_view style, std::uint32_t depth);
/// Replaces (or with none, removes) every use of `old_style`; returns the
/// number of paragraphs changed. Each changed paragraph gets a new stamp;
/// blocks that do not use the name stay shared.
std::size_t rename_style_in_block(Block& block, std::string_view old_style,
                                  const std::optional<std::string>& new_style, std::uint32_t depth);
/// The tables and non-empty paragraphs of the list, in order.
[[nodiscard]] BlockList drop_empty_paragraphs(BlockList blocks);

// The names some callers know these walks by.
inline void for_each_paragraph(const Block& block, const std::function<void(const Paragraph&)>& visit) {
  for_each_paragraph_in_block(block, visit);
}
inline void flatten_block(BlockPtr block, std::uint64_t allowed, BlockList& out) {
  flatten_deep_tables(std::move(block), allowed, out);
}
inline std::size_t replace_style_in_block(Block& block, std::string_view old_style,
                                          const std::optional<std::string>& new_style, std::uint32_t depth) {
  return rename_style_in_block(block, old_style, new_style, depth);
}

}  // namespace inkwright::doc
