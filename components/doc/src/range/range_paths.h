// Paragraph listings of a range, shared by the range edits and the copy
// primitive.
#pragma once

#include <vector>

#include <doc/document.h>
#include <doc/pos.h>

namespace inkwright::doc::detail {

/// Paths of the paragraphs from the first end's paragraph to the second's, in
/// document order (ends in either order). Empty when the stories differ or
/// the part is missing; lists nested inside more than 16 tables are skipped.
/// The walk starts at the first end, so its cost follows the range, not the
/// story.
[[nodiscard]] std::vector<Path> range_paragraph_paths(const Document& doc, const Pos& a, const Pos& b);
/// As above, less a last paragraph that the range only touches at offset 0.
[[nodiscard]] std::vector<Path> range_selected_paragraph_paths(const Document& doc, const Pos& a, const Pos& b);

}  // namespace inkwright::doc::detail
