// Moving whole blocks in and out of stories, and carrying content between
// places: a fragment holds copied blocks with the text-box stories they refer
// to, and is pasted by splitting and joining paragraphs around the caret.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <doc/controls.h>
#include <doc/document.h>
#include <doc/pos.h>
#include <doc/out_of_line.h>

namespace inkwright::doc {

/// Deepest table nesting that block insertion allows.
inline constexpr std::uint64_t kMaxTableNesting = 24;
/// Text-box stories one paste may bring along, and how deeply nested.
inline constexpr std::size_t kMaxPastedStories = 4096;
inline constexpr std::uint32_t kMaxPastedStoryDepth = 8;

/// Blocks lifted out of a document, owned by whoever holds them. `parts` are
/// the text-box stories the blocks refer to, under their source ids; their
/// block lists stay shared with the source.
struct BlockFragment {
  INKWRIGHT_RECORD_OUT_OF_LINE(BlockFragment);
  std::vector<Block> blocks;
  std::map<std::uint32_t, Part> parts;
};
/// The name the clipboard code uses.
using Fragment = BlockFragment;

/// Inserts a block at the path's last index (length appends). A table that
/// would nest more than 24 deep fails with "tables can't nest more than 24 deep".
[[nodiscard]] EditResult<void> insert_block(Document& doc, const StoryRef& story, const Path& path, Block block);
/// Removes the block at the path and returns it (moved out when nothing else
/// holds it, else copied); a list left empty or ending with a table gets a new
/// empty paragraph.
[[nodiscard]] EditResult<Block> remove_block(Document& doc, const StoryRef& story, const Path& path);
/// Replaces every block of a story; an empty list becomes one empty paragraph.
[[nodiscard]] EditResult<void> replace_story_blocks(Document& doc, const StoryRef& story, BlockList blocks);

/// Pastes the fragment at the position (the fragment is left as it was);
/// returns the position at the end of the inserted content. Tables nested too
/// deep for the position are dissolved; text-box stories are copied into new
/// parts. A failure after the first change is returned with the changes kept.
[[nodiscard]] EditResult<Pos> insert_blocks_at(Document& doc, const Pos& pos, const BlockFragment& fragment);
/// The content between two positions (either order), without half content
/// controls; empty when the ends are in different stories or do not resolve.
[[nodiscard]] BlockFragment copy_range(const Document& doc, const Pos& a, const Pos& b);
/// A copy of every body block with the text-box stories they refer to.
[[nodiscard]] BlockFragment body_fragment(const Document& doc);
/// Removes content-control marks whose partner is not among the blocks.
void strip_unpaired_control_marks(std::vector<Block>& blocks);
/// The text-box parts the blocks refer to, directly or through other boxes.
[[nodiscard]] std::map<std::uint32_t, Part> collect_text_box_parts(const Document& doc,
                                                                   const std::vector<Block>& blocks);
/// Deletes the given control placeholders and table-level control entries of
/// a story; returns how many were removed (what does not resolve is skipped).
std::size_t remove_placeholders_at(Document& doc, const StoryRef& story, std::vector<InlineStray> inline_marks,
                                   std::vector<BlockStray> table_marks);

/// One paragraph per line (line feeds split, trailing carriage returns
/// dropped), no parts.
[[nodiscard]] Fragment blocks_from_plain_text(std::string_view text);
/// Paragraphs joined by line feeds, table rows as tab-separated lines.
[[nodiscard]] std::string plain_text_of_blocks(const std::vector<Block>& blocks);
/// The linear text and display flag of the one equation the blocks hold when
/// nothing but white space surrounds it.
[[nodiscard]] std::optional<std::pair<std::string, bool>> single_equation_of_fragment(const std::vector<Block>& blocks);
/// Appends the source to the target, renumbering the source's parts after the
/// target's largest id.
void append_fragment(Fragment& target, Fragment source);
/// Adds the ids of the footnote and/or endnote parts, ascending.
void note_part_ids(const std::map<std::uint32_t, Part>& parts, bool footnotes, bool endnotes,
                   std::set<std::uint32_t>& ids);

}  // namespace inkwright::doc
