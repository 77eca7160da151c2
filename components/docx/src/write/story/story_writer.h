// The story writer: block lists (body, headers, footers, notes, comments,
// glossary entries, text boxes, table cells) turned into WordprocessingML
// block content appended to the part being written.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "write/props/prop_writers.h"

namespace inkwright::doc {
struct Paragraph;
struct Table;
struct InlineObject;
class BlockList;
}  // namespace inkwright::doc

namespace inkwright::docx {

struct WriterState;
struct RelationshipList;

/// Writes one story's blocks. `is_body` only for the document body's
/// top-level list; `depth` 0 for a part's own story, one more per cell level.
void write_blocks(WriterState& state, std::string& out, const doc::BlockList& blocks, RelationshipList& rels,
                  bool is_body, std::uint32_t depth);
/// One paragraph block, split in two when it carries a drop cap.
void write_paragraph_block(WriterState& state, std::string& out, const doc::Paragraph& paragraph,
                           RelationshipList& rels, bool is_body, std::uint32_t depth);
/// One w:p element.
void write_paragraph(WriterState& state, std::string& out, const doc::Paragraph& paragraph, RelationshipList& rels,
                     bool is_body, std::uint32_t depth, bool drop_cap_part);
/// w:id (a fresh revision id), w:author and, when known, w:date.
[[nodiscard]] ChangeAttrList revision_attrs(WriterState& state, std::uint32_t revision);

/// One w:sectPr: header and footer references (registering their parts and
/// relationships in `rels`), the page and layout properties, the tracked change.
void write_sect_pr(WriterState& state, std::string& out, const doc::SectionProps& section, RelationshipList& rels);

/// One w:tbl element, or nothing for a table without cells.
void write_table(WriterState& state, std::string& out, const doc::Table& table, RelationshipList& rels,
                 std::uint32_t depth);

/// The runs, hyperlinks, inline controls and objects of one paragraph.
void write_paragraph_content(WriterState& state, std::string& out, const doc::Paragraph& paragraph,
                             RelationshipList& rels, std::uint32_t depth, const std::vector<std::uint64_t>& marks);

/// A move-range reference: revision index and whether it is the move's
/// destination (true) or its source (false).
struct MoveRef {
  std::uint32_t revision = 0;
  bool to = false;
  friend bool operator==(const MoveRef&, const MoveRef&) = default;
};
/// Closes the open move ranges not referenced and opens the new ones; an
/// empty list closes every open range.
void write_move_ranges(WriterState& state, std::string& out, const std::vector<MoveRef>& refs);

/// One inline object at its place, with the place's run properties.
void write_inline_object(WriterState& state, std::string& out, const doc::InlineObject& object,
                         const doc::CharProps& props, RelationshipList& rels, std::uint32_t depth);
/// The decimal number of a bookmark name, stable over the whole package.
[[nodiscard]] std::string bookmark_id(WriterState& state, std::string_view name);

/// Revision id text, author and date (empty: no w:date).
struct RevisionStamp {
  std::string id;
  std::string author;
  std::string date;
};
[[nodiscard]] RevisionStamp revision_id_author_date(WriterState& state, std::uint32_t revision);
void open_revision_wrappers(WriterState& state, std::string& out, const doc::CharProps& props);
void close_revision_wrappers(const WriterState& state, std::string& out, const doc::CharProps& props);
/// The run's w:rPr, with w:rPrChange when it holds a formatting change.
void write_rpr_tracked(WriterState& state, std::string& out, const doc::CharProps& props);
/// The w:rPrChange of a formatting change: fresh id, author, date, old properties.
void write_rpr_change(WriterState& state, std::string& out, const doc::PropChange<doc::CharProps>& change);

/// Begin, instruction and separate runs of a complex field.
void write_field_begin(const WriterState& state, std::string& out, std::string_view instr, bool locked, bool dirty,
                       std::string_view form, const doc::CharProps& props);

}  // namespace inkwright::docx
