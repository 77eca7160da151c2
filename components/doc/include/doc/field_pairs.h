// What a writer asks of a whole document before writing it out: whether some
// field mark lacks its partner, removing such marks from a working copy, and
// the first drawing id nothing uses yet.
#pragma once

#include <cstddef>
#include <cstdint>

namespace inkwright::doc {

struct Document;

/// True when a story (the body or any part) holds a field start still open at
/// the end of its block list or a field end without an open start. Each
/// table cell pairs on its own; separators play no part.
[[nodiscard]] bool has_unpaired_fields(const Document& document);
/// Deletes the placeholder of every unpaired field start and end in every
/// story; paragraphs shared with another document are copied first. Returns
/// the number of placeholders removed.
std::size_t strip_unpaired_fields(Document& document);
/// One more than the largest drawing id of the shapes (group members
/// included) of every story, tables included; 1 when there is none;
/// 4294967295 stays 4294967295.
[[nodiscard]] std::uint32_t first_free_drawing_id(const Document& document);

}  // namespace inkwright::doc
