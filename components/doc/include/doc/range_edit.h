// Editing between positions of one story: inserting text and objects,
// deleting ranges (across paragraphs, cells, tables and section breaks, with
// content-control marks kept consistent), formatting ranges and paragraphs,
// and splitting a paragraph. A failure after the first change is returned with
// the changes made so far; the command layer restores its copy.
#pragma once

#include <cstdint>
#include <functional>
#include <span>

#include <doc/document.h>
#include <doc/pos.h>

namespace inkwright::doc {

/// A change applied to one property record; may be called many times.
using CharChange = std::function<void(CharProps&)>;
using ParaChange = std::function<void(ParaProps&)>;

/// Inserts text (U+FFFC removed) at the position; returns the position just
/// after what was inserted.
[[nodiscard]] EditResult<Pos> insert_text_at(Document& doc, const Pos& pos, std::string_view text,
                                             const CharProps& props);
/// Inserts an object at the position; returns offset + 3. On failure the
/// object is dropped.
[[nodiscard]] EditResult<Pos> insert_object_at(Document& doc, const Pos& pos, InlineObject obj,
                                               const CharProps& props);
/// Deletes everything between the two positions; returns the caret position.
/// Fails with "range spans stories" for ends in different stories.
[[nodiscard]] EditResult<Pos> delete_range(Document& doc, const Pos& a, const Pos& b);
/// Applies the change to the text between the positions, and to the mark of
/// every paragraph covered whole (a mark never takes a hyperlink).
[[nodiscard]] EditResult<void> format_range(Document& doc, const Pos& a, const Pos& b, const CharChange& change);
/// Applies the change to the properties of every selected paragraph.
[[nodiscard]] EditResult<void> format_selected_paragraphs(Document& doc, const Pos& a, const Pos& b,
                                                          const ParaChange& change);
/// Splits the paragraph at the position (Enter); returns the start of the new
/// paragraph.
[[nodiscard]] EditResult<Pos> split_paragraph(Document& doc, const Pos& pos);

/// Deletes min(a,b)..max(a,b) of one paragraph except the placeholders at the
/// offsets in `keep` that lie inside it.
[[nodiscard]] EditResult<void> para_delete_range_keeping(Paragraph& p, std::uint64_t a, std::uint64_t b,
                                                         std::span<const std::uint64_t> keep);
/// Fills the unset header and footer references of `target` from `other`.
void fill_missing_from(SectionProps& target, const SectionProps& other);

}  // namespace inkwright::doc
