// The body reader: stories of block elements (paragraphs, tables, block-level
// content controls) turned into the model's blocks, with the notes, section,
// revision and range-marker readers they rely on.
#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <span>
#include <string_view>

#include <doc/block.h>
#include <doc/inline_object.h>
#include <doc/section_props.h>

#include "docx/read_context.h"
#include "docx/relationships.h"
#include "docx/xml.h"

namespace inkwright::docx {

/// Reads the element children of a story container into `blocks`.
void read_story_blocks(ReadContext& ctx, StoryReadState& state, const XmlElement& container,
                       std::span<const Relationship> rels, doc::BlockList& blocks, std::uint32_t depth);
/// Places the markers still pending at the end of the story's last paragraph,
/// or drops them when there is none.
void flush_pending_markers(StoryReadState& state, doc::BlockList& blocks);

/// Reads one whole story (a fresh state, depth 0, pending markers flushed).
[[nodiscard]] doc::BlockList read_story(ReadContext& ctx, const XmlElement& container,
                                        std::span<const Relationship> rels, StoryReadState state = {});

[[nodiscard]] doc::Paragraph read_paragraph(ReadContext& ctx, StoryReadState& state, const XmlElement& element,
                                            std::span<const Relationship> rels, std::uint32_t depth);
[[nodiscard]] std::optional<doc::Table> read_table(ReadContext& ctx, StoryReadState& state,
                                                   const XmlElement& element, std::span<const Relationship> rels,
                                                   std::uint32_t depth);

/// Reads a footnotes or endnotes part; an absent part is no error.
[[nodiscard]] std::expected<void, DocxError> read_notes_part(ReadContext& ctx, std::string_view part,
                                                             bool footnotes);
/// Reads a w:sectPr with the header and footer stories it refers to.
[[nodiscard]] doc::SectionProps read_section(ReadContext& ctx, const XmlElement& sect_pr,
                                             std::span<const Relationship> rels);

/// The index of the revision of that attribution, added when new.
[[nodiscard]] std::uint32_t intern_revision(ReadContext& ctx, doc::RevisionKind kind, const XmlElement& element,
                                            std::optional<std::string> move_name);
void track_move_range(ReadContext& ctx, const XmlElement& element);
[[nodiscard]] std::uint32_t move_revision(ReadContext& ctx, MoveDirection direction, const XmlElement& element);

/// A bookmark, comment-range or permission-range marker, or none.
[[nodiscard]] std::optional<doc::InlineObject> read_range_marker(ReadContext& ctx, const XmlElement& element);

/// Stores the picture a relationship names in the document media (once per
/// part) and returns its media key; none when it cannot be loaded.
[[nodiscard]] std::optional<std::string> load_picture_by_rel(ReadContext& ctx, std::span<const Relationship> rels,
                                                             std::string_view rel_id);
/// The page background of the main part's w:background element.
void read_page_background(ReadContext& ctx, const XmlElement& background, std::span<const Relationship> rels);

/// The branch of an mc:AlternateContent to read: the first choice whose
/// required prefixes are all understood, else the fallback, else the first choice.
[[nodiscard]] const XmlElement* choose_alternate_content(const XmlElement& element);

/// Tab kept; CR and LF become spaces; U+FFFC and other controls removed.
[[nodiscard]] std::string text_flatten_breaks(std::string_view text);
/// An on/off attribute: false when absent or "0", "off", "false".
[[nodiscard]] bool xml_attr_on(const XmlElement& element, std::string_view name);

}  // namespace inkwright::docx
