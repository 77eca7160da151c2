// The intermediate model turned into the engine's document: the end of every
// reader that goes through the intermediate model. Never fails; every value is
// clamped or dropped instead of rejected.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <doc/block_list.h>
#include <doc/document.h>
#include <doc/section_props.h>
#include <doc/table.h>

#include <formats/im_model.h>

namespace inkwright::formats {

/// The whole document; `page_setup` becomes its last section.
[[nodiscard]] doc::Document im_to_document(ImDocument im, doc::SectionProps page_setup);

/// Blocks for a secondary story (header, footer, note, comment) of an existing
/// document; never empty.
[[nodiscard]] doc::BlockList im_blocks_to_story(doc::Document& document, const std::vector<ImBlock>& blocks);

/// Inserts the covered cells that vertical spans imply.
void normalize_row_spans(ImTable& table);

/// Drops U+FFFC, control characters other than TAB, LF, U+000C and U+000E,
/// and U+007F-U+009F.
[[nodiscard]] std::string sanitize_text(std::string_view text);

/// Ruby with base size `size` (10.5 pt when not finite).
[[nodiscard]] doc::InlineObject make_ruby(std::string base, std::string text, float size);

}  // namespace inkwright::formats
