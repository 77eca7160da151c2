// Table-of-contents clean-ups after the body is read: a TOC field that opens
// the first entry paragraph moves to the heading before it, hyperlink styles
// inside TOC fields are dropped, and a wrapping gallery control is removed.
#pragma once

#include <cstddef>
#include <string_view>

#include <doc/document.h>

namespace inkwright::docx {

/// First word of an instruction is "toc" in any case.
[[nodiscard]] bool is_toc_instruction(std::string_view instr);

/// Moves a TOC field starting the paragraph at `index` into the heading at
/// `index` - 1 as one simple field; changes nothing when any check fails.
void normalize_toc_field(doc::BlockList& blocks, std::size_t index);

/// normalize_toc_field after every "TOCHeading" paragraph of the list.
void normalize_toc_headings(doc::BlockList& blocks);

/// Step 17 of the reader entry on the document's body.
void fix_up_toc(doc::Document& doc);

}  // namespace inkwright::docx
