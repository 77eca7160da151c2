// Content controls seen from a position: the control around it, the caret next
// to block-level controls, changing a control in place, and a control's text.
#pragma once

#include <optional>
#include <string>

#include <doc/controls.h>
#include <doc/document.h>
#include <doc/fields.h>
#include <doc/pos.h>

namespace inkwright::doc {

/// The innermost control containing the position, or none.
[[nodiscard]] std::optional<ControlSpan> control_at(const Document& doc, const Pos& pos);
/// The position moved inside the block-level controls that begin or end at it.
[[nodiscard]] Pos caret_inside_block_controls(const Document& doc, const Pos& pos);
/// The control whose start placeholder is at the position, ready for change
/// (its paragraph made unique and restamped); null when there is none.
[[nodiscard]] ContentControl* control_at_mut(Document& doc, const Pos& pos);
using TableControlMark = BlockStray;
/// Appends the control marks of the list and its nested tables (at most 16
/// deep) that have no partner: inline marks to the first list, table-level
/// marks to the second.
void collect_unbalanced_control_marks(const BlockList& blocks, const Path& prefix, std::uint32_t depth,
                                      std::vector<UnbalancedMark>& inline_out,
                                      std::vector<TableControlMark>& table_out);
/// The text between the span's placeholders, paragraphs joined by newlines.
[[nodiscard]] std::string control_text(const Document& doc, const ControlSpan& span);

}  // namespace inkwright::doc
