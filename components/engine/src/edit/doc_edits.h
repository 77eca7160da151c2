// Document-level edits built on the paragraph and story operations of the
// model: inserting at a position, splitting, deleting a range, removing a
// block. Every change goes through the model's copy-on-write lookups.
#pragma once

#include <string_view>

#include <doc/block.h>
#include <doc/char_props.h>
#include <doc/document.h>
#include <doc/paragraph.h>
#include <doc/pos.h>

namespace inkwright::engine {

/// Inserts text with the properties at the position; the position after it.
[[nodiscard]] doc::EditResult<doc::Pos> insert_text_at(doc::Document& document, const doc::Pos& pos,
                                                       std::string_view text, const doc::CharProps& props);
/// Splits the paragraph at the position; offset 0 of the new paragraph.
[[nodiscard]] doc::EditResult<doc::Pos> split_paragraph(doc::Document& document, const doc::Pos& pos);
/// Deletes everything between two positions of one story, joining the end
/// paragraphs; the start position.
[[nodiscard]] doc::EditResult<doc::Pos> delete_range(doc::Document& document, const doc::Pos& a, const doc::Pos& b);
/// Removes the block at the path; an empty paragraph keeps the list well formed.
[[nodiscard]] doc::EditResult<doc::BlockPtr> remove_block(doc::Document& document, const doc::StoryRef& story,
                                                          const doc::Path& path);

}  // namespace inkwright::engine
