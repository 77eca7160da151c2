// Routines the DrawingML and VML object readers share: kept markup of objects
// the model does not interpret, text-box stories, pictures by relationship.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include <doc/drawing.h>
#include <doc/shared.h>

#include "docx/read_context.h"
#include "docx/relationships.h"
#include "docx/xml.h"

namespace inkwright::docx::drawing {

/// Text boxes inside text boxes are read this deep; deeper text is dropped.
inline constexpr std::uint64_t kMaxTextBoxNesting = 4;

/// The markup of an element with the relationships it refers to; the parts
/// those relationships reach are kept so that a save can write them back.
[[nodiscard]] doc::Shared<doc::Embedded> capture_embedded(ReadContext& ctx, const XmlElement& element,
                                                          std::span<const Relationship> rels,
                                                          std::span<const std::string> extra_ids = {});
/// Reads the children of a text-box content element as a new text-box part;
/// returns its id (0 when no part could be added).
[[nodiscard]] std::uint32_t read_textbox_story(ReadContext& ctx, std::uint64_t nesting, const XmlElement& content,
                                               std::span<const Relationship> rels);
/// The media key of a picture relationship; none when it names no stored picture.
[[nodiscard]] std::optional<std::string> media_key_for_rel(ReadContext& ctx, std::span<const Relationship> rels,
                                                           std::string_view id);
/// An unsigned 32-bit decimal with an optional "+"; none for anything else.
[[nodiscard]] std::optional<std::uint32_t> parse_u32(std::string_view text);

}  // namespace inkwright::docx::drawing
